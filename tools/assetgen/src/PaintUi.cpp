// Interface pieces: panels, buttons, captions, bars, digit strips and icons.
#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace assetgen {

// Turns the options in `a` into drawing on `img`. Apart from the null painter, which leaves the
// image untouched, the painters work out their geometry as fractions of the image size or, for the
// digit strip, of a cell size given in the options. Shapes are laid down back to front, so the
// order of the draw calls is the stacking order. The painters keep no state between calls and do
// not call each other; they get a common look from shared helpers such as drawButton, drawCaption
// and drawIcon.
ASSETGEN_PAINTER(paintNull, "null") { (void)img; (void)a; }

ASSETGEN_PAINTER(paintPanel, "panel")
{
    // The preset supplies every value first; an option replaces one only when its key is present,
    // so an absent key keeps the preset's own number.
    PanelStyle s = panelPreset(a.str("style", "night"));
    if (a.has("radius"))
        s.radius = a.num("radius");
    if (a.has("rim"))
        s.rimWidth = a.num("rim");
    if (a.has("alpha"))
        s.alpha = a.num("alpha");
    if (a.has("shadow"))
        s.shadow = a.flag("shadow");
    Box b = fullBox(img);
    // A block that hangs from the screen's right edge: its right end runs on past the image, so
    // the edge cuts it flat instead of showing a rounded end cut short.
    Box body = b;
    // Only the drawn body is extended, by one panel height; `b` keeps the visible area, so the
    // title below is still centred on what can be seen.
    if (a.str("bleed") == "right")
        body.x1 += boxH(b);
    drawPanel(img, body, s);
    const std::string title = a.str("text");
    if (!title.empty()) {
        const float th = boxH(b) * a.num("textHeight", 0.5f);
        drawCaption(img, title, {b.x0 + boxW(b) * 0.1f, centre(b).y - th * 0.5f, b.x1 - boxW(b) * 0.1f, centre(b).y + th * 0.5f},
                    a.str("textStyle", "white"));
    }
}

// A banner ribbon for titles: a band with folded ends.
ASSETGEN_PAINTER(paintBanner, "banner")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const Col face = a.col("colour", pal::violet);
    const float fold = h * 0.45f;
    // The last point is the notch in the tail. With h = 100, fold is 45, the tail spans x 0 to 63
    // and y 22 to 92, and the notch tip sits at x 20.25, y 57, halfway down.
    const SP left = polygon({{0, h * 0.22f}, {fold * 1.4f, h * 0.22f}, {fold * 1.4f, h * 0.92f}, {0, h * 0.92f}, {fold * 0.45f, h * 0.57f}});
    const SP right = polygon({{w, h * 0.22f}, {w - fold * 1.4f, h * 0.22f}, {w - fold * 1.4f, h * 0.92f}, {w, h * 0.92f}, {w - fold * 0.45f, h * 0.57f}});
    fill(img, grow(unite(left, right), 2.f), pal::ink);
    fill(img, unite(left, right), shade(face, -0.35f));
    // Painted after the tails so that it hides their inner ends: with h = 100 it starts at x 40.5
    // while the left tail runs to 63. It ends at y 80, which leaves the tails showing below it.
    const SP band = rrect(fold * 0.9f, h * 0.06f, w - fold * 0.9f, h * 0.8f, h * 0.12f);
    fill(img, grow(band, 2.5f), pal::ink);
    fill(img, band, Paint::vertical(h * 0.06f, h * 0.8f, shade(face, 0.25f), shade(face, -0.15f)));
    stroke(img, grow(band, -h * 0.08f), withAlpha(pal::gold, 0.9f), std::max(1.5f, h * 0.04f));
    drawGloss(img, band, band->bounds, 0.3f);
}

ASSETGEN_PAINTER(paintButton, "button")
{
    ButtonStyle s = buttonPreset(a.str("colour", "orange"), a.flag("pressed"));
    s.round = a.flag("round");
    if (a.has("radius"))
        s.radius = a.num("radius");
    // The returned face box is the base for all the layout below, so icon, text and lock follow
    // the face rather than the image edges.
    const Box face = drawButton(img, fullBox(img), s);
    const std::string icon = a.str("icon");
    const std::string text = a.str("text");
    const float fh = boxH(face), fw = boxW(face);
    Box textBox = insetBox(face, std::min(fw, fh) * 0.14f);
    if (!icon.empty()) {
        // The width limit stops the icon from overflowing a narrow face. With text, a face 300 by
        // 100 gives an icon of 66, centred 65 from the left edge, and the text starts at 104.
        const float isz = std::min(fh * a.num("iconSize", text.empty() ? 0.62f : 0.66f), fw * 0.8f);
        V2 ic = centre(face);
        if (!text.empty()) {
            ic.x = face.x0 + fw * 0.08f + isz * 0.5f + fh * 0.08f;
            textBox.x0 = ic.x + isz * 0.5f + fh * 0.06f;
        }
        ic.y -= fh * 0.02f;
        drawIcon(img, icon, {ic.x - isz * 0.5f, ic.y - isz * 0.5f, ic.x + isz * 0.5f, ic.y + isz * 0.5f}, a.col("iconColour", pal::white));
    }
    if (!text.empty()) {
        // These replace the inset's vertical limits. The larger bottom margin puts the text centre
        // at 48% of the face height, matching the small lift given to the icon.
        textBox.y0 = face.y0 + fh * 0.2f;
        textBox.y1 = face.y1 - fh * 0.24f;
        drawCaption(img, text, textBox, s.text.r < 0.5f ? "ink" : "white");
    }
    // Drawn last, so the lock lies over any icon and text instead of replacing them.
    if (a.flag("locked")) {
        const float isz = fh * 0.6f;
        const V2 ic = centre(face);
        drawIcon(img, "lock", {ic.x - isz * 0.5f, ic.y - isz * 0.5f, ic.x + isz * 0.5f, ic.y + isz * 0.5f}, hex(0xe6e7ee));
    }
}

ASSETGEN_PAINTER(paintCaption, "caption")
{
    Box b = insetBox(fullBox(img), a.num("pad", 2.f));
    const std::string icon = a.str("icon");
    if (!icon.empty()) {
        const float isz = boxH(b);
        // The icon takes a square at the left as tall as the padded box, and the text box then
        // starts a tenth of that size further on.
        drawIcon(img, icon, {b.x0, b.y0, b.x0 + isz, b.y1}, a.col("iconColour", pal::gold));
        b.x0 += isz * 1.1f;
    }
    drawCaption(img, a.str("text"), b, a.str("style", "white"), a.num("maxSize", 200.f));
}

// Progress bars: a rounded track or a glossy fill, both spanning the whole image.
ASSETGEN_PAINTER(paintBar, "bar")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const std::string kind = a.str("kind", "fill");
    // The outline is 12% of the height, held between 1 and 2.5 pixels. At h = 40 it is 2.5, so the
    // body is 35 high and the radius of 17.5 makes fully round ends.
    const float ow = std::max(1.f, std::min(2.5f, h * 0.12f));
    const float r = h * 0.5f - ow;
    if (kind == "mark") {
        fill(img, rrect(0, 0, w, h, w * 0.3f), pal::ink);
        fill(img, rrect(w * 0.25f, h * 0.08f, w * 0.75f, h * 0.92f, w * 0.2f), withAlpha(pal::white, 0.8f));
        return;
    }
    const SP body = rrect(ow, ow, w - ow, h - ow, r);
    fill(img, grow(body, ow), pal::ink);
    if (kind == "track") {
        fill(img, body, Paint::vertical(0, h, hex(0x1b1c3d), hex(0x34386e)));
        fill(img, intersect(body, rect(0, h * 0.6f, w, h)), withAlpha(pal::white, 0.08f));
        return;
    }
    const Col c = a.col("colour", pal::keyGreen);
    fill(img, body, Paint::vertical(ow, h - ow, shade(c, 0.35f), shade(c, -0.2f)));
    fill(img, intersect(body, rrect(ow * 2.f, ow * 1.6f, w - ow * 2.f, h * 0.45f, r)), withAlpha(pal::white, 0.35f));
    // Light stripes give the bar some life.
    if (a.flag("stripes", true)) {
        std::vector<SP> stripes;
        // Starting at -h lets the slanted stripes cover the left end too. At h = 20 they begin at
        // x -20, 8, 36 and so on, each 10 wide; the intersection below trims them to the body.
        for (float x = -h; x < w + h; x += h * 1.4f)
            stripes.push_back(polygon({{x, h}, {x + h * 0.5f, h}, {x + h * 1.1f, 0}, {x + h * 0.6f, 0}}));
        fill(img, intersect(body, unite(stripes)), withAlpha(pal::white, 0.12f));
    }
}

ASSETGEN_PAINTER(paintDigits, "digits")
{
    const std::vector<float> cell = a.nums("cell");
    if (cell.size() != 2)
        return;
    const float cw = cell[0], ch = cell[1];
    const int first = a.integer("first", 48);
    const int count = a.integer("count", 10);
    const std::string style = a.str("style", "white");
    std::vector<std::string> glyphs;
    for (int i = 0; i < count; ++i) {
        std::string g(1, static_cast<char>(first + i));
        // The default character is both the lookup key and the fallback, so a map entry changes
        // what is drawn in a cell but not which cell it is.
        if (const Json* map = jfind(a.raw(), "glyphs"))
            g = jstr(*map, g.c_str(), g);
        glyphs.push_back(g);
    }
    // One size for the whole strip, set by the digits.
    TextStyle t = captionStyle(style == "gold" ? "title" : style, ch);
    t.outlineWidth = std::max(1.f, std::round(ch * 0.08f));
    t.shadow = {0, 0, 0, 0};
    float size = ch * 1.2f;
    // Each fit starts from the size found for the previous digit. All ten digits are tried
    // whatever the strip contains, so the size does not depend on `first`, `count` or the glyph
    // map.
    for (int d = 0; d < 10; ++d) {
        t.size = size;
        size = fitTextSize(std::to_string(d), t, cw * 0.96f, ch * 0.94f);
    }
    t.size = size;
    Col top = pal::white, bottom = hex(0xdfe6ff);
    if (style == "gold") {
        top = hex(0xfff3b0);
        bottom = hex(0xf08a16);
    } else if (style == "teal") {
        top = hex(0xd8fff9);
        bottom = pal::teal;
    } else if (style == "pink") {
        top = hex(0xffe0ec);
        bottom = pal::berry;
    } else if (style == "sky") {
        top = hex(0xe8f6ff);
        bottom = hex(0x6cc2ff);
    }
    t.fill = Paint::vertical(ch * 0.1f, ch * 0.9f, top, bottom);
    t.outline = pal::ink;
    for (int i = 0; i < count; ++i) {
        const std::string& g = glyphs[static_cast<std::size_t>(i)];
        // A space draws nothing but still uses up its cell, so later glyphs keep their positions.
        if (g == " ")
            continue;
        TextStyle gt = t;
        // Narrow punctuation keeps the size; wide symbols shrink to stay inside the cell.
        gt.size = std::min(size, fitTextSize(g, t, cw * 0.96f, ch * 0.94f));
        const float cx = cw * (static_cast<float>(i) + 0.5f);
        // Baseline alignment: every glyph sits on the same line as the digits.
        const V2 dm = measureText("0", t);
        const V2 gm = measureText(g, gt);
        // Glyphs are centred vertically unless they are one of the marks below. If "0" measures 40
        // high and "." 10 in a cell of 50, the point's centre moves to 40, so both end at 45; an
        // apostrophe is aligned to the top instead.
        float cy = ch * 0.5f;
        if (g == "." || g == ",")
            cy = ch * 0.5f + dm.y * 0.5f - gm.y * 0.5f;
        else if (g == "'")
            cy = ch * 0.5f - dm.y * 0.5f + gm.y * 0.5f;
        // Digits are widened to fill their cells, which reads better at small sizes.
        Image glyph(static_cast<int>(gm.x) + 4, static_cast<int>(gm.y) + 4);
        drawText(glyph, g, {static_cast<float>(glyph.width()) * 0.5f, static_cast<float>(glyph.height()) * 0.5f}, 0.5f, 0.5f, gt);
        // With a 30 wide cell, a glyph 24 wide is stretched by 27 / 24 = 1.125, and one 10 wide
        // stops at the 1.35 limit. The next line raises factors below 1 to 1, so nothing is
        // squeezed, and the height stays as it was.
        const float stretch = std::min(1.35f, cw * 0.9f / std::max(1.f, gm.x));
        const int gw = std::max(1, static_cast<int>(static_cast<float>(glyph.width()) * std::max(1.f, stretch)));
        const Image wide = resized(glyph, gw, glyph.height());
        composite(img, wide, cx - static_cast<float>(gw) * 0.5f, cy - static_cast<float>(glyph.height()) * 0.5f);
    }
}

ASSETGEN_PAINTER(paintIcon, "icon")
{
    const std::string name = a.str("icon", "star");
    Box b = insetBox(fullBox(img), std::min(img.width(), img.height()) * a.num("pad", 0.06f));
    // "area": the part of the image the glyph takes (fractions x0, y0, x1, y1 from the top left),
    // for an icon whose box is shared with a number drawn over the rest.
    const std::vector<float> area = a.nums("area");
    if (area.size() == 4)
        b = boxFrac(img, area[0], area[1], area[2], area[3]);
    const std::string back = a.str("badge");
    // A badge takes precedence over both `pad` and `area`, since the icon box is rebuilt from the
    // button face. The 18% inset on each side leaves the icon 64% of the face width.
    if (!back.empty()) {
        ButtonStyle s = buttonPreset(back, false);
        s.round = true;
        b = drawButton(img, fullBox(img), s);
        b = insetBox(b, boxW(b) * 0.18f);
    }
    drawIcon(img, name, b, a.col("colour", pal::gold));
    const std::string label = a.str("text");
    if (!label.empty()) {
        const Box full = fullBox(img);
        // The label uses the whole image rather than the icon box: full width and the middle 40%
        // of the height, drawn over the icon.
        drawCaption(img, label, {full.x0, full.y0 + boxH(full) * 0.3f, full.x1, full.y1 - boxH(full) * 0.3f}, "white");
    }
}

}  // namespace assetgen
