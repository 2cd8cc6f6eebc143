// The battle's controls: colour and intensity keys, the fire key, the console they sit on,
// palette cells, guide rings and bars, and the chaos arrows.
#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace assetgen {

namespace {

// What drawKey needs to know about one key. A filled letter is drawn alone; otherwise a filled
// label goes with the icon; with both empty the icon stands by itself. So a key with a letter
// never shows its icon.
struct KeyLook {
    Col face;
    Col faceDark;
    std::string letter;  // "R", "G", "B"
    std::string icon;    // sun, moon, reset
    std::string label;   // "LIGHT", "DARK"
    Col text = pal::white;
};

// Maps a key's name to its look. There is no error for an unknown name: it falls through to the
// grey reset key at the end.
KeyLook keyLook(const std::string& key)
{
    if (key == "red")
        return {pal::keyRed, hex(0xa3101c), "R", "", ""};
    if (key == "green")
        return {pal::keyGreen, hex(0x138a34), "G", "", ""};
    if (key == "blue")
        return {pal::keyBlue, hex(0x1538b0), "B", "", ""};
    if (key == "light")
        return {hex(0xfffbe0), hex(0xf5c842), "", "sun", "LIGHT", hex(0x8a5a00)};
    if (key == "dark")
        return {hex(0x6a58c8), hex(0x1d1450), "", "moon", "DARK"};
    return {hex(0xc9ccd8), hex(0x6b6f86), "", "reset", ""};
}

// The gamepad button a key answers to on TV channels.
std::string padGlyph(const std::string& key)
{
    if (key == "red")
        return "arrow_up";
    if (key == "green")
        return "arrow_down";
    if (key == "blue")
        return "arrow_right";
    if (key == "light")
        return "C";
    if (key == "dark")
        return "X";
    // Unknown names end here just as they end at the reset look in keyLook, so the badge and the
    // face agree.
    return "B";
}

// A small white disc with a button symbol, drawn over a finished key. The glyph's length decides
// how it is read: one character is drawn as text, anything longer is taken as the name of an icon.
void padBadge(Image& img, const std::string& glyph, V2 c, float r)
{
    fill(img, circle(c, r + 2.f), pal::ink);
    fill(img, circle(c, r), Paint::vertical(c.y - r, c.y + r, hex(0xffffff), hex(0xd6dae8)));
    if (glyph.size() == 1) {
        TextStyle t = captionStyle("ink", r * 1.3f);
        drawText(img, glyph, c, 0.5f, 0.5f, t);
    } else {
        drawIcon(img, glyph, {c.x - r * 0.7f, c.y - r * 0.7f, c.x + r * 0.7f, c.y + r * 0.7f}, pal::ink, false);
    }
}

// Builds a round key from the outside in: halo or shadow, ink disc, metal rim, coloured face,
// gloss, then the symbol and the optional pad badge. Each layer covers the middle of the one
// before, so the order cannot change.
void drawKey(Image& img, const std::string& key, bool touched, bool padVariant)
{
    // The shorter side sets the scale, so the key stays round and whole in an image that is not
    // square.
    const float s = static_cast<float>(std::min(img.width(), img.height()));
    const V2 c{static_cast<float>(img.width()) * 0.5f, static_cast<float>(img.height()) * 0.5f};
    const KeyLook k = keyLook(key);
    // The touched picture is shown 25 % larger than the normal one; its key body is drawn at
    // the same relative size and a halo fills the margin.
    const float R = s * (touched ? 0.43f : 0.47f);
    if (touched) {
        glow(img, circle(c, R * 0.95f), R * 0.18f, withAlpha(shade(k.face, 0.3f), 0.9f));
        // The halo disc has a radius of 1.1 times 0.43, or about 0.47 of the side, so it still
        // fits inside the image, where half the side is 0.5.
        fill(img, circle(c, R * 1.1f), withAlpha(shade(k.face, 0.5f), 0.35f));
    } else {
        shadow(img, circle(c, R * 0.94f), {0, R * 0.08f}, R * 0.08f, withAlpha(pal::ink, 0.5f));
    }
    fill(img, circle(c, R), pal::ink);
    // Metal rim.
    fill(img, circle(c, R * 0.93f), Paint::linear({c.x - R, c.y - R}, {c.x + R, c.y + R},
                                                   {{0.f, hex(0xffffff)}, {0.45f, hex(0xb9bfd6)}, {1.f, hex(0x5a6080)}}));
    const float fr = R * 0.78f;
    // A touched key's face sits slightly lower within its rim, which makes it look pressed. The
    // gloss and the symbols are placed from fc and move with it.
    const V2 fc{c.x, c.y + (touched ? R * 0.03f : 0.f)};
    fill(img, circle(fc, fr + R * 0.04f), shade(k.faceDark, -0.35f));
    const Col faceTop = touched ? shade(k.face, 0.35f) : shade(k.face, 0.12f);
    fill(img, circle(fc, fr), Paint::radial({fc.x - fr * 0.3f, fc.y - fr * 0.4f}, fr * 1.6f, {{0.f, faceTop}, {0.55f, k.face}, {1.f, k.faceDark}}));
    // Glossy cap.
    fill(img, intersect(circle(fc, fr * 0.92f), ellipse({fc.x, fc.y - fr * 0.45f}, fr * 0.78f, fr * 0.5f)),
         Paint::vertical(fc.y - fr, fc.y, withAlpha(pal::white, touched ? 0.6f : 0.45f), withAlpha(pal::white, 0.05f)));
    // The order of these tests is what gives the letter priority over the label, and the label
    // priority over a bare icon.
    if (!k.letter.empty()) {
        TextStyle t = captionStyle("white", fr * 1.25f);
        // The floor of 2 pixels keeps the outline visible on small keys; above that it grows with
        // the face.
        t.outlineWidth = std::max(2.f, fr * 0.09f);
        t.shadow = withAlpha(pal::ink, 0.45f);
        t.shadowOffset = {0, fr * 0.06f};
        t.shadowBlur = 1.5f;
        drawText(img, k.letter, {fc.x, fc.y + fr * 0.04f}, 0.5f, 0.5f, t);
    } else if (!k.label.empty()) {
        const float isz = fr * 1.0f;
        drawIcon(img, k.icon, {fc.x - isz * 0.5f, fc.y - fr * 0.78f, fc.x + isz * 0.5f, fc.y - fr * 0.78f + isz}, key == "light" ? hex(0xffc21a) : hex(0xfff2b0));
        TextStyle t = captionStyle(key == "light" ? "cream" : "white", fr * 0.36f);
        // The light key has a pale face, so its label is brown with a white outline where the dark
        // key uses the plain white style.
        if (key == "light") {
            t.fill = hex(0x8a4b00);
            t.outline = pal::white;
        }
        t.outlineWidth = std::max(1.5f, fr * 0.05f);
        const float tw = fr * 1.5f;
        // Fitted last, once the outline is set, so the style that is measured is the style that is
        // drawn. The longer "LIGHT" may come out smaller than "DARK".
        t.size = fitTextSize(k.label, t, tw, fr * 0.4f);
        drawText(img, k.label, {fc.x, fc.y + fr * 0.52f}, 0.5f, 0.5f, t);
    } else {
        const float isz = fr * 1.25f;
        drawIcon(img, k.icon, {fc.x - isz * 0.5f, fc.y - isz * 0.5f, fc.x + isz * 0.5f, fc.y + isz * 0.5f}, hex(0xf4f6ff));
    }
    if (padVariant)
        padBadge(img, padGlyph(key), {c.x + R * 0.68f, c.y + R * 0.68f}, R * 0.3f);
}

}  // namespace

// A recipe that names no key gets the red one. The touched and pad flags are independent, so all
// four combinations can be painted.
ASSETGEN_PAINTER(paintKey, "key")
{
    drawKey(img, a.str("key", "red"), a.flag("touched"), a.flag("pad"));
}

// Fire key parts share one box: the plate, the lens the game tints, and the label over it.
ASSETGEN_PAINTER(paintFireKey, "fire_key")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const std::string part = a.str("part", "bg");
    // Centre, radius and lens size are worked out before the part is chosen. That makes the
    // separately painted parts line up when stacked, provided their images have the same size.
    const V2 c{w * 0.5f, h * 0.47f};
    const float R = std::min(w, h) * 0.47f;
    const float lens = R * 0.7f;
    if (part == "bg") {
        shadow(img, circle({c.x, c.y + R * 0.05f}, R * 0.95f), {0, R * 0.08f}, R * 0.1f, withAlpha(pal::ink, 0.55f));
        // Notched steel ring.
        fill(img, grow(star(c, R, R * 0.9f, 12, -90.f), 2.f), pal::ink);
        // Twelve points with an inner radius of nine tenths of the outer one give shallow notches
        // instead of a real star.
        fill(img, star(c, R, R * 0.9f, 12, -90.f), Paint::linear({c.x - R, c.y - R}, {c.x + R, c.y + R}, {{0.f, hex(0xfff3c4)}, {0.5f, pal::gold}, {1.f, hex(0xa8620a)}}));
        fill(img, circle(c, R * 0.82f), pal::ink);
        fill(img, circle(c, R * 0.78f), Paint::radial(c, R * 0.8f, {{0.f, hex(0x4b4f9a)}, {1.f, hex(0x1b1d45)}}));
        // A dark seat slightly wider than the lens, so a thin ring remains visible round the
        // tinted part laid over it.
        fill(img, circle(c, lens + R * 0.03f), shade(pal::ink, 0.1f));
        return;
    }
    if (part == "inside") {
        // White so that the tint shows the mixed colour; a light rim keeps its shape when black.
        fill(img, circle(c, lens), Paint::radial({c.x - lens * 0.25f, c.y - lens * 0.3f}, lens * 1.4f,
                                                 {{0.f, hex(0xffffff)}, {0.6f, hex(0xe9ebf2)}, {1.f, hex(0xb4b8c8)}}));
        stroke(img, circle(c, lens * 0.97f), hex(0xffffff), lens * 0.06f);
        fill(img, intersect(circle(c, lens * 0.9f), ellipse({c.x, c.y - lens * 0.5f}, lens * 0.7f, lens * 0.4f)), withAlpha(pal::white, 0.5f));
        return;
    }
    // Label: a crosshair and "FIRE".
    const Col cross = withAlpha(pal::white, 0.85f);
    // Each line of the crosshair is drawn twice, a wide dark stroke under a narrow white one, so
    // it can be read over any tint of the lens.
    stroke(img, circle(c, lens * 0.42f), withAlpha(pal::ink, 0.5f), lens * 0.1f);
    stroke(img, circle(c, lens * 0.42f), cross, lens * 0.05f);
    // One tick is defined pointing up and turned by 0, 90, 180 and 270 degrees. It runs from 0.62
    // to 0.25 of the lens radius and so crosses the circle at 0.42.
    for (int i = 0; i < 4; ++i) {
        const V2 p0 = rotated({c.x, c.y - lens * 0.62f}, 90.f * static_cast<float>(i), c);
        const V2 p1 = rotated({c.x, c.y - lens * 0.25f}, 90.f * static_cast<float>(i), c);
        fill(img, capsule(p0, p1, lens * 0.05f), withAlpha(pal::ink, 0.5f));
        fill(img, capsule(p0, p1, lens * 0.025f), cross);
    }
    TextStyle t = captionStyle("white", R * 0.42f);
    t.size = fitTextSize("FIRE", t, R * 1.3f, R * 0.42f);
    // Follows the fitted size, so it has to be set after the fitting.
    t.outlineWidth = std::max(2.f, t.size * 0.12f);
    drawText(img, "FIRE", {c.x, h * 0.88f}, 0.5f, 0.5f, t);
    if (a.flag("pad"))
        padBadge(img, "B", {c.x + R * 0.72f, c.y - R * 0.62f}, R * 0.24f);
}

// The console along the bottom of the battle: a band for the lower keys and a tower on the
// left for the red key.
ASSETGEN_PAINTER(paintKeyConsole, "key_console")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // The band and tower settings are fractions of the image: with the default of 0.53 and a
    // height of 200 the band starts at 106.
    const float bandTop = h * a.num("band", 0.53f);
    const float towerW = w * a.num("tower", 0.178f);
    const float towerTop = h * 0.08f;
    // Band and tower run past the left and bottom edges of the image, so the console looks as if
    // it continues off the screen.
    const SP band = rrect(-30.f, bandTop, w + 30.f, h + 40.f, 34.f);
    const SP tower = rrect(-30.f, towerTop, towerW, h + 40.f, 40.f);
    // A smooth union rounds the inner corner where the tower rises from the band, and the outlines
    // grown from it follow the same curve.
    const SP shape = smoothUnite(band, tower, 30.f);
    fill(img, grow(shape, 4.f), pal::ink);
    fill(img, grow(shape, 1.5f), hex(0xf4c65a));
    Paint stone = Paint::vertical(towerTop, h, hex(0x5b5fae), hex(0x272a66));
    stone.grain(0.18f, 9.f, 4242u);
    fill(img, shape, stone);
    // Brick courses.
    for (float y = bandTop + 34.f; y < h; y += 34.f)
        fill(img, intersect(shape, rect(0, y, w, y + 2.f)), withAlpha(pal::ink, 0.25f));
    // The tower's own courses stop where the band begins, so the two sets do not overlap, and end
    // 8 pixels short of its right edge.
    for (float y = towerTop + 40.f; y < bandTop; y += 34.f)
        fill(img, intersect(shape, rect(0, y, towerW - 8.f, y + 2.f)), withAlpha(pal::ink, 0.25f));
    // Highlight along the top edges.
    stroke(img, grow(shape, -6.f), withAlpha(pal::white, 0.18f), 2.f);
    // Sockets under the keys.
    for (float x : a.nums("sockets")) {
        // Sockets are given as x positions in pixels, while socketY counts up from the bottom:
        // with the default of 98 and a height of 200 the centre is at 102. An empty list gives no
        // sockets.
        const float sy = h - a.num("socketY", 98.f);
        const float r = a.num("socketR", 58.f);
        fill(img, circle({x, sy + 4.f}, r), withAlpha(pal::ink, 0.45f));
        fill(img, circle({x, sy}, r), Paint::vertical(sy - r, sy + r, hex(0x1d1f4a), hex(0x3b3f86)));
        stroke(img, circle({x, sy}, r), withAlpha(pal::gold, 0.6f), 2.f);
    }
    // A gem in the middle of the band, and runes.
    const float mx = w * 0.5f, my = bandTop + (h - bandTop) * 0.5f;
    fill(img, grow(regular({mx, my}, 26.f, 6, 0.f), 3.f), pal::ink);
    fill(img, regular({mx, my}, 26.f, 6, 0.f), Paint::linear({mx - 26.f, my - 26.f}, {mx + 26.f, my + 26.f},
                                                            {{0.f, pal::keyRed}, {0.5f, pal::keyGreen}, {1.f, pal::keyBlue}}));
    fill(img, regular({mx - 6.f, my - 8.f}, 8.f, 6, 0.f), withAlpha(pal::white, 0.55f));
    // side takes the values -1 and 1, so the runes sit in mirrored pairs 44, 88 and 132 pixels
    // from the gem.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 1; i <= 3; ++i) {
            const float x = mx + static_cast<float>(side * i) * 44.f;
            fill(img, star({x, my}, 7.f, 2.5f, 4), withAlpha(pal::gold, 0.55f));
        }
}

// A pale gold ring with a sparkle on each diagonal. The pale stroke is narrower than the ink
// stroke beneath it, which leaves a dark edge on both sides of the ring.
ASSETGEN_PAINTER(paintGuideRing, "guide_ring")
{
    const float s = static_cast<float>(std::min(img.width(), img.height()));
    const V2 c{static_cast<float>(img.width()) * 0.5f, static_cast<float>(img.height()) * 0.5f};
    const float r = s * 0.44f;
    glow(img, ring(circle(c, r), s * 0.05f), s * 0.05f, withAlpha(pal::gold, 0.9f));
    stroke(img, circle(c, r), pal::ink, s * 0.075f);
    stroke(img, circle(c, r), Col{1.f, 0.93f, 0.55f, 1.f}, s * 0.045f);
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees puts the sparkles between the top, side and bottom points of the
        // ring.
        const V2 p = rotated({c.x, c.y - r}, 45.f + 90.f * static_cast<float>(i), c);
        fill(img, grow(star(p, s * 0.07f, s * 0.025f, 4), 1.5f), pal::ink);
        fill(img, star(p, s * 0.07f, s * 0.025f, 4), pal::white);
    }
}

// Palette cells are tinted by the game: drawn in whites and greys with a dark rim.
ASSETGEN_PAINTER(paintColourCell, "colour_cell")
{
    const float s = static_cast<float>(std::min(img.width(), img.height()));
    const std::string state = a.str("state", "normal");
    const float ow = s * 0.06f;
    // A clear margin round the tile: a cell placed flush with the screen's edge (the recipe's
    // swatch) still shows whole, outline and all.
    const float m = s * 0.12f;
    const SP tile = rrect(m, m, s - m, s - m, s * 0.2f);
    // The outline grows by 0.048 of the side out of a margin of 0.12, so about 0.07 stays clear
    // all round.
    fill(img, grow(tile, ow * 0.8f), pal::ink);
    // A locked cell returns here, so it gets neither the gloss nor the selection marks.
    if (state == "locked") {
        fill(img, tile, Paint::vertical(0, s, hex(0x8a8ca0), hex(0x4d4f63)));
        drawIcon(img, "lock", insetBox(fullBox(img), s * 0.28f), hex(0xd9dbe6));
        return;
    }
    fill(img, tile, Paint::radial({s * 0.38f, s * 0.32f}, s * 0.8f, {{0.f, hex(0xffffff)}, {0.6f, hex(0xe7e9f0)}, {1.f, hex(0xa9adbf)}}));
    fill(img, intersect(tile, ellipse({s * 0.5f, s * 0.2f}, s * 0.4f, s * 0.22f)), withAlpha(pal::white, 0.7f));
    if (state == "selected") {
        // The selection marks lie inside the tile, so a selected cell takes no more room than a
        // normal one. For a side of 100 the dark band is centred 3.6 pixels in and the white one
        // 11.4.
        stroke(img, grow(tile, -ow * 0.6f), hex(0x2a1f3d), ow * 1.6f);
        stroke(img, grow(tile, -ow * 1.9f), pal::white, ow * 0.8f);
        fill(img, grow(star({s * 0.78f, s * 0.22f}, s * 0.16f, s * 0.06f, 4), 1.5f), pal::ink);
        fill(img, star({s * 0.78f, s * 0.22f}, s * 0.16f, s * 0.06f, 4), pal::white);
    }
}

// Links between keys that are held together: a vertical bar, or an L through three keys.
ASSETGEN_PAINTER(paintGuideBar, "guide_bar")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const bool three = a.flag("three");
    // The bar's radius comes from the width alone. The L needs a much smaller share of it, because
    // its width also has to hold the horizontal arm.
    const float r = three ? w * 0.13f : w * 0.36f;
    SP shape;
    if (three)
        shape = unite(capsule({r * 1.2f, r * 1.2f}, {r * 1.2f, h - r * 1.2f}, r), capsule({r * 1.2f, h - r * 1.2f}, {w - r * 1.2f, h - r * 1.2f}, r));
    else
        shape = capsule({w * 0.5f, r * 1.1f}, {w * 0.5f, h - r * 1.1f}, r);
    glow(img, shape, r * 0.5f, withAlpha(pal::gold, 0.7f));
    fill(img, grow(shape, 2.f), withAlpha(pal::ink, 0.8f));
    fill(img, shape, withAlpha(hex(0xfff1b8), 0.85f));
    // Chevrons along the bar.
    const Col chev = withAlpha(hex(0xe08a10), 0.9f);
    if (three) {
        // Starts and stops 3 radii from the ends, which keeps the chevrons clear of the corner.
        // With a 200 by 200 image r is 26, so y starts at 78 and the next step, 135.2, is already
        // past the limit of 122: one chevron.
        for (float y = r * 3.f; y < h - r * 3.f; y += r * 2.2f)
            fill(img, polygon({{r * 0.6f, y}, {r * 1.2f, y + r * 0.7f}, {r * 1.8f, y}, {r * 1.8f, y + r * 0.5f}, {r * 1.2f, y + r * 1.2f}, {r * 0.6f, y + r * 0.5f}}), chev);
        for (float x = r * 3.f; x < w - r * 2.5f; x += r * 2.2f)
            fill(img, polygon({{x, h - r * 1.8f}, {x + r * 0.7f, h - r * 1.2f}, {x, h - r * 0.6f}, {x + r * 0.5f, h - r * 0.6f}, {x + r * 1.2f, h - r * 1.2f}, {x + r * 0.5f, h - r * 1.8f}}), chev);
    } else {
        const float cx = w * 0.5f;
        // These point down the bar. For a width of 50 and a height of 200, r is 18 and y runs from
        // 43.2 in steps of 28.8 while below 164, which gives five chevrons.
        for (float y = r * 2.4f; y < h - r * 2.f; y += r * 1.6f)
            fill(img, polygon({{cx - r * 0.6f, y}, {cx, y + r * 0.55f}, {cx + r * 0.6f, y}, {cx + r * 0.6f, y + r * 0.4f}, {cx, y + r * 0.95f}, {cx - r * 0.6f, y + r * 0.4f}}), chev);
    }
}

// Chaos arrows over the keys: a curved one-way arrow and a straight two-way one.
ASSETGEN_PAINTER(paintChaosArrow, "chaos_arrow")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const bool two = a.flag("double");
    const Col face = a.col("colour", hex(0xff6ad5));
    SP shape;
    const float t = h * 0.16f;
    if (two) {
        const float y = h * 0.5f;
        // Both heads reach in to 0.25 of the width from their ends while the shaft starts at 0.2,
        // so they overlap and no gap can open between them.
        shape = unite(rect(w * 0.2f, y - t * 0.5f, w * 0.8f, y + t * 0.5f),
                      unite(polygon({{w * 0.03f, y}, {w * 0.25f, y - h * 0.36f}, {w * 0.25f, y + h * 0.36f}}),
                            polygon({{w * 0.97f, y}, {w * 0.75f, y - h * 0.36f}, {w * 0.75f, y + h * 0.36f}})));
    } else {
        // An arc over the top with the head at the right end.
        std::vector<SP> parts;
        // The arc is a chain of 24 short capsules; their round ends hide the joints.
        const int n = 24;
        V2 prev{};
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            // The sine covers only nine tenths of a half turn, so the arc ends higher than it
            // began: y goes from 0.78 of the height up to about 0.28 and back down to about 0.63,
            // where the head takes over.
            const V2 p{w * (0.1f + 0.68f * u), h * (0.78f - 0.5f * std::sin(u * 3.14159f * 0.9f))};
            // The first point has nothing before it to join to; it only sets prev.
            if (i > 0)
                parts.push_back(capsule(prev, p, t * 0.5f));
            prev = p;
        }
        const V2 tip{w * 0.95f, h * 0.66f};
        // The head's base lies to the left of the arc's last point at 0.78 of the width, so the
        // arc ends inside the head.
        parts.push_back(polygon({tip, {w * 0.66f, h * 0.42f}, {w * 0.72f, h * 0.95f}}));
        shape = unite(parts);
    }
    // Glow, outline and fill all use the united shape, so shaft and head read as one piece in both
    // variants.
    glow(img, shape, h * 0.06f, withAlpha(face, 0.8f));
    fill(img, grow(shape, std::max(2.f, h * 0.035f)), pal::ink);
    fill(img, shape, Paint::vertical(0, h, shade(face, 0.45f), shade(face, -0.15f)));
}

// Every radius and inset comes from the width, so the icon is meant for a square image.
ASSETGEN_PAINTER(paintRotIcon, "rot_icon")
{
    const Box b = fullBox(img);
    fill(img, circle(centre(b), boxW(b) * 0.48f), pal::ink);
    fill(img, circle(centre(b), boxW(b) * 0.42f), pal::teal);
    drawIcon(img, "reset", insetBox(b, boxW(b) * 0.16f), pal::white, false);
}

}  // namespace assetgen
