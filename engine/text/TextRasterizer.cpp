/*
 * Turns UTF-8 text into SDL surfaces and measures it, through one process-wide store of open
 * SDL_ttf fonts. Rendering and measuring both cap the text first, then hold the store's mutex
 * until they return, because the font they get is shared and its alignment is state another call
 * could change. Closing the fonts takes the same mutex; the next call starts SDL_ttf and opens
 * fonts again.
 */
#include "engine/text/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/DocumentLimits.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Opened fonts, by file and size. Labels of one size share one font.
struct FontStore {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    // Keyed by file alone: once one size fails to open, no further size of that file is tried or
    // logged until closeAll.
    std::set<std::string> failed;
    bool initialised = false;

    // The caller must already hold the mutex, and the store keeps ownership of the returned font.
    // A failed TTF_Init is not remembered, so the next call tries it again.
    TTF_Font* get(const std::string& file, int size)
    {
        if (!initialised) {
            if (TTF_Init() != 0) {
                log("LabelTTF: font engine not available: %s", TTF_GetError());
                return nullptr;
            }
            initialised = true;
        }
        auto key = std::make_pair(file, size);
        auto found = fonts.find(key);
        // Checked before the failed files, so a size already open keeps working after another size
        // of its file fails.
        if (found != fonts.end()) return found->second;
        if (failed.count(file)) return nullptr;
        TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
        if (!font) {
            log("LabelTTF: cannot open font %s", file.empty() ? "(none)" : file.c_str());
            failed.insert(file);
            return nullptr;
        }
        fonts.emplace(key, font);
        return font;
    }

    // Fonts have to be closed while SDL_ttf is still running, hence TTF_Quit last. A second call
    // finds nothing left to do.
    void closeAll()
    {
        for (auto& entry : fonts) TTF_CloseFont(entry.second);
        fonts.clear();
        failed.clear();
        if (initialised) TTF_Quit();
        initialised = false;
    }

    ~FontStore() { closeAll(); }
};

FontStore& store()
{
    static FontStore fonts;
    return fonts;
}

int clampSize(int size)
{
    // Clamped before the lookup, so sizes 600 and 900 share the font stored under 512, and 0
    // becomes 1.
    return std::clamp(size, 1, 512);
}

SDL_Surface* blankSurface(int w, int h)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) SDL_FillRect(surface, nullptr, 0);
    return surface;
}

// What is drawn or measured is held to a length no screen shows, so one label's cost stays
// bounded (the font engine's wrapping is not linear in the text's length).
// A label renders once per change, so the drawing says so; measuring may repeat and stays quiet.
const std::string& drawableText(const std::string& text, std::string& cut, bool report)
{
    if (text.size() <= kMaxContentTextBytes) return text;
    // The result refers either to the caller's text or to this buffer, so both must outlive its
    // use.
    cut = text;
    capUtf8Text(cut);
    if (report) log("LabelTTF: a text of %zu bytes is drawn as its first %zu", text.size(), cut.size());
    return cut;
}

}  // namespace

SDL_Surface* renderText(const std::string& fullText, const TextStyle& style)
{
    std::string cut;
    const std::string& text = drawableText(fullText, cut, true);
    std::lock_guard<std::mutex> lock(store().mutex);
    TTF_Font* font = store().get(style.fontFile, clampSize(style.pixelSize));
    if (!font) return nullptr;
    // Both sides must be positive: a width of 200 with a height of 0 means no box and no wrapping.
    bool boxed = style.boxWidth > 0 && style.boxHeight > 0;
    if (text.empty()) return blankSurface(boxed ? style.boxWidth : 1, boxed ? style.boxHeight : TTF_FontHeight(font));

    int align = style.hAlign == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                : style.hAlign == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT;
    // Set before each render, since the shared font keeps the last label's alignment. It lines up
    // the lines with each other; the block's place in the box is worked out below.
    TTF_SetFontWrappedAlign(font, align);
    const SDL_Color white{255, 255, 255, 255};
    // Wrapping at 0 still breaks lines at newlines only.
    Uint32 wrap = boxed ? static_cast<Uint32>(style.boxWidth) : 0;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrap);
    if (!rendered) {
        log("LabelTTF: cannot render text: %s", TTF_GetError());
        return blankSurface(boxed ? style.boxWidth : 1, boxed ? style.boxHeight : TTF_FontHeight(font));
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba || !boxed) return rgba;

    SDL_Surface* box = blankSurface(style.boxWidth, style.boxHeight);
    if (!box) {
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    // In a box 200 wide, text 120 wide gets x = 40 centred or 80 at the right. Text 70 tall
    // centred in a height of 50 gets y = -10 and loses 10 rows at each end.
    int x = 0, y = 0;
    if (style.hAlign == TextHAlignment::Center) x = (style.boxWidth - rgba->w) / 2;
    else if (style.hAlign == TextHAlignment::Right) x = style.boxWidth - rgba->w;
    if (style.vAlign == TextVAlignment::Center) y = (style.boxHeight - rgba->h) / 2;
    else if (style.vAlign == TextVAlignment::Bottom) y = style.boxHeight - rgba->h;
    SDL_Rect where{x, y, rgba->w, rgba->h};
    // Copies pixels with their alpha. Blending onto the transparent box would darken the white of
    // half-transparent edges to grey.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(rgba, nullptr, box, &where);  // clipped to the box
    SDL_FreeSurface(rgba);
    return box;
}

Size measureText(const std::string& fullText, const std::string& fontFile, int pixelSize)
{
    std::string cut;
    const std::string& text = drawableText(fullText, cut, false);
    std::lock_guard<std::mutex> lock(store().mutex);
    TTF_Font* font = store().get(fontFile, clampSize(pixelSize));
    if (!font) return {};
    int widest = 0, lines = 0;
    std::size_t start = 0;
    // The <= counts the empty line after a final newline: "a\n" makes two lines, and empty text
    // makes one.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        widest = std::max(widest, w);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return Size(static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font)));
}

void closeAllFonts()
{
    std::lock_guard<std::mutex> lock(store().mutex);
    store().closeAll();
}

}  // namespace engine
