/*
 * Turns strings into pixels: text is split at newlines, each line is rendered by SDL_ttf into a
 * coverage mask, and the masks are laid out, cropped to their ink, coloured and composited onto an
 * image. Measuring, fitting and drawing all go through renderTextMasks, so a measured size is the
 * size that gets drawn. Opened fonts are cached in file-level state behind one mutex, which is
 * held for a single line or query at a time. Font paths must be set before the first text call,
 * and shutdownText closes what was opened.
 */
#include "Text.h"

#include "Output.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

namespace assetgen {

namespace {

// Guards the state below and the use of the cached fonts. It is not recursive, so a function that
// takes it must not call another that does.
std::mutex g_lock;
// Indexed by the value of FontFace, so a new face needs a larger array here and in g_warned.
std::vector<std::string> g_candidates[3];
// Keyed by face, size and outline width. A null value records a lookup that failed.
std::map<std::tuple<int, int, int>, TTF_Font*> g_fonts;
bool g_initDone = false;
bool g_initOk = false;
bool g_warned[3] = {false, false, false};

// Needs g_lock held. The attempt is marked done before its result is known, so a failure is
// printed once and not retried until shutdownText resets the flags.
bool ensureInit()
{
    if (!g_initDone) {
        g_initDone = true;
        g_initOk = TTF_Init() == 0;
        if (!g_initOk)
            std::fprintf(stderr, "assetgen: text disabled, TTF_Init failed: %s\n", TTF_GetError());
    }
    return g_initOk;
}

// Called with the lock held.
TTF_Font* font(FontFace face, int size, int outline)
{
    if (!ensureInit())
        return nullptr;
    const int f = static_cast<int>(face);
    const auto key = std::make_tuple(f, size, outline);
    auto it = g_fonts.find(key);
    if (it != g_fonts.end())
        return it->second;
    TTF_Font* found = nullptr;
    for (const std::string& path : g_candidates[f]) {
        found = TTF_OpenFont(path.c_str(), size);
        if (found)
            break;
    }
    if (!found && face != FontFace::Regular) {
        // Another face of the family is better than no text.
        for (const std::string& path : g_candidates[static_cast<int>(FontFace::Regular)]) {
            found = TTF_OpenFont(path.c_str(), size);
            if (found)
                break;
        }
    }
    if (!found) {
        // The cache key includes size and outline, so the same missing face can get here many
        // times; the flag keeps it to one message per face.
        if (!g_warned[f]) {
            g_warned[f] = true;
            std::fprintf(stderr, "assetgen: no font found for face %d; text is left out\n", f);
        }
    } else {
        TTF_SetFontHinting(found, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(found, 1);
        // The outline width is a setting of the font object itself, which is why filled and
        // outlined text use separate cache entries.
        TTF_SetFontOutline(found, outline);
    }
    // Failures are stored too, so a missing font does not cost a round of file opens for every
    // line.
    g_fonts[key] = found;
    return found;
}

// Always gives at least one line: empty text yields one empty line, and "a\n" yields "a" and an
// empty line. Blank lines therefore still take up height in the layout.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    lines.push_back(cur);
    return lines;
}

// Renders one line as a white mask; returns an empty image for empty text.
Image renderLine(const std::string& line, FontFace face, int size, int outline)
{
    if (line.empty())
        return {};
    std::lock_guard<std::mutex> guard(g_lock);
    TTF_Font* f = font(face, size, outline);
    if (!f)
        return {};
    // Taken while g_lock is held; any code that needs both locks must take them in this order to
    // avoid a deadlock.
    std::lock_guard<std::mutex> surfaces(sdlSurfaceLock());
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s)
        return {};
    // RGBA32 fixes the byte order in memory, so alpha is byte 3 of each pixel on every platform.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv)
        return {};
    Image out(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel.
        const std::uint8_t* row = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch;
        for (int x = 0; x < conv->w; ++x) {
            const float a = static_cast<float>(row[x * 4 + 3]) / 255.f;
            float* d = out.at(x, y);
            // Coverage goes into all four channels, which makes the pixel white with premultiplied
            // alpha.
            d[0] = d[1] = d[2] = d[3] = a;
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return out;
}

// Without a font the size itself stands in as line spacing. The unoutlined font is used, so an
// outline does not spread the lines apart.
int lineSkip(FontFace face, int size)
{
    std::lock_guard<std::mutex> guard(g_lock);
    TTF_Font* f = font(face, size, 0);
    return f ? TTF_FontLineSkip(f) : size;
}

struct Layout {
    std::vector<Image> fills, outlines;
    int width = 0, height = 0, skip = 0, outline = 0;
};

// Renders each line with and without outline but places nothing. Must be called without g_lock,
// since lineSkip and renderLine take it. The outline is counted once on each side: a 60 pixel line
// with outline 3 needs a width of 66.
Layout layout(const std::string& text, const TextStyle& style)
{
    Layout l;
    const int size = std::max(4, static_cast<int>(std::lround(style.size)));
    l.outline = static_cast<int>(std::lround(style.outlineWidth));
    l.skip = lineSkip(style.face, size);
    const std::vector<std::string> lines = splitLines(text);
    for (const std::string& line : lines) {
        l.fills.push_back(renderLine(line, style.face, size, 0));
        l.outlines.push_back(l.outline > 0 ? renderLine(line, style.face, size, l.outline) : Image());
        l.width = std::max(l.width, l.fills.back().width() + 2 * l.outline);
    }
    l.height = l.skip * static_cast<int>(lines.size()) + 2 * l.outline;
    return l;
}

}  // namespace

struct TextMasks {
    Image fill, outline;  // same size, cropped to the ink
};
TextMasks renderTextMasks(const std::string& text, const TextStyle& style);

// Fonts already in the cache, failed lookups included, are not looked up again, so this has to
// come before the first use of the face.
void setFontCandidates(FontFace face, std::vector<std::string> paths)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_candidates[static_cast<int>(face)] = std::move(paths);
}

// Opens the regular face at size 12 and leaves it in the cache; it says nothing about the other
// faces.
bool fontsAvailable()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return font(FontFace::Regular, 12, 0) != nullptr;
}

// Fonts are closed before TTF_Quit, since they belong to the library being shut down. Clearing the
// flags lets a later call start it again; the candidate paths stay.
void shutdownText()
{
    std::lock_guard<std::mutex> guard(g_lock);
    for (auto& entry : g_fonts)
        if (entry.second)
            TTF_CloseFont(entry.second);
    g_fonts.clear();
    if (g_initOk)
        TTF_Quit();
    g_initDone = g_initOk = false;
}

// Renders the text in full to find its ink, so it costs about as much as drawing. Text without ink
// measures 0 x 0.
V2 measureText(const std::string& text, const TextStyle& style)
{
    const TextMasks m = renderTextMasks(text, style);
    return {static_cast<float>(m.fill.width()), static_cast<float>(m.fill.height())};
}

float fitTextSize(const std::string& text, TextStyle style, float maxW, float maxH)
{
    float size = style.size;
    for (int i = 0; i < 60 && size > 5.f; ++i) {
        style.size = size;
        const V2 m = measureText(text, style);
        if (m.x <= maxW && m.y <= maxH)
            return size;
        // The ratio gives a quick first guess and the one pixel step guarantees progress. At size
        // 40 with text 160 wide and room for 100, k is 0.625 and the next size is min(39, 25) =
        // 25. The lower bound of 0.5 stops one step from overshooting too far.
        const float k = std::min(maxW / std::max(m.x, 1.f), maxH / std::max(m.y, 1.f));
        size = std::min(size - 1.f, std::floor(size * std::max(k, 0.5f)));
    }
    return std::max(size, 5.f);
}

TextMasks renderTextMasks(const std::string& text, const TextStyle& style)
{
    const Layout l = layout(text, style);
    if (l.width <= 0)
        return {};
    // Two spare pixels on each side; the crop below removes whatever stays blank.
    Image fillMask(l.width + 4, l.height + 4), outlineMask(l.width + 4, l.height + 4);
    for (std::size_t i = 0; i < l.fills.size(); ++i) {
        const Image& f = l.fills[i];
        if (f.empty())
            continue;
        // Centres the line with its outline. With l.width 100, outline 3 and a fill 60 wide, lineX
        // is 2 + 34 / 2 = 19 and the fill starts at 22, leaving 20 pixels of the 100 on either
        // side.
        const int lineX = 2 + (l.width - f.width() - 2 * l.outline) / 2;
        const int lineY = 2 + static_cast<int>(i) * l.skip;
        if (l.outline > 0 && !l.outlines[i].empty())
            composite(outlineMask, l.outlines[i], static_cast<float>(lineX), static_cast<float>(lineY));
        composite(fillMask, f, static_cast<float>(lineX + l.outline), static_cast<float>(lineY + l.outline));
    }
    // Align on the ink, not on the line box, so capitals sit in the middle.
    int x0 = fillMask.width(), y0 = fillMask.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < fillMask.height(); ++y)
        for (int x = 0; x < fillMask.width(); ++x)
            if (fillMask.at(x, y)[3] > 0.02f || outlineMask.at(x, y)[3] > 0.02f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // Reached for text of spaces only, or when an outline made the width positive although no line
    // could be rendered.
    if (x1 < 0)
        return {};
    return {cropped(fillMask, x0, y0, x1 - x0 + 1, y1 - y0 + 1), cropped(outlineMask, x0, y0, x1 - x0 + 1, y1 - y0 + 1)};
}

// Needs both masks at the same size. The outline goes down first so the fill covers its inner
// part. The fill paint is sampled at pixel centres in the target image's coordinates, so a
// gradient is placed relative to that image and not to the text.
Image colourise(const TextMasks& m, const TextStyle& style, V2 origin)
{
    Image layer(m.fill.width(), m.fill.height());
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            float* d = layer.at(x, y);
            const float oa = m.outline.at(x, y)[3];
            if (oa > 0.f)
                blendPixel(d, style.outline, oa, Blend::Over);
            const float fa = m.fill.at(x, y)[3];
            if (fa > 0.f)
                blendPixel(d, style.fill.at({origin.x + static_cast<float>(x) + 0.5f, origin.y + static_cast<float>(y) + 0.5f}), fa, Blend::Over);
        }
    return layer;
}

void drawText(Image& img, const std::string& text, V2 at, float ax, float ay, const TextStyle& style)
{
    const TextMasks m = renderTextMasks(text, style);
    if (m.fill.empty())
        return;
    const float left = std::round(at.x - ax * static_cast<float>(m.fill.width()));
    const float top = std::round(at.y - ay * static_cast<float>(m.fill.height()));
    const Image layer = colourise(m, style, {left, top});
    if (style.shadow.a > 0.f) {
        // Room for the blur to spread without being cut off: a blur of 3 gives a pad of 8. The pad
        // is subtracted again when the shadow is placed.
        const int pad = static_cast<int>(std::ceil(style.shadowBlur * 2.f)) + 2;
        Image sh(layer.width() + 2 * pad, layer.height() + 2 * pad);
        composite(sh, silhouette(layer, style.shadow), static_cast<float>(pad), static_cast<float>(pad));
        blurImage(sh, style.shadowBlur);
        composite(img, sh, left - static_cast<float>(pad) + style.shadowOffset.x, top - static_cast<float>(pad) + style.shadowOffset.y);
    }
    composite(img, layer, left, top);
}

void drawTextInBox(Image& img, const std::string& text, Box box, TextStyle style)
{
    style.size = fitTextSize(text, style, box.x1 - box.x0, box.y1 - box.y0);
    drawText(img, text, {(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f}, 0.5f, 0.5f, style);
}

// With the outline width at zero the crop follows the letters alone. Colours do not affect the
// mask, as only coverage is returned.
Image textMask(const std::string& text, const TextStyle& style)
{
    TextStyle s = style;
    s.fill = Col{1, 1, 1, 1};
    s.outlineWidth = 0.f;
    s.shadow = {0, 0, 0, 0};
    return renderTextMasks(text, s).fill;
}

}  // namespace assetgen
