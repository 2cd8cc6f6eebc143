// Story art: dialog portraits and name plates, the answer bubble, result banners, tutorial
// pages, the gamepad guide, the story books and the intro panels.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Scenery.h"

namespace assetgen {

namespace {

// Composes the story pictures: character busts, speech pieces, banners, teaching pages, book parts
// and intro cards. Larger pictures are assembled from smaller ones: a named picture is painted
// into a temporary image through paintImage and composited into place, so those names and argument
// keys tie this code to other painters. The number that selects a speaker here is the one portrait
// uses for the same character, so the two orders must stay alike. Name and caption tables are read
// through a clamped index, which keeps an out of range number on the first or last entry.
const char* speakerName(int i)
{
    static const char* names[] = {"WREN", "OCHRE", "KESTREL", "MOSS", "THE HOLLOW", "GREY HERALD"};
    return names[std::clamp(i, 0, 5)];
}

// Portrait heads are drawn facing left and mirrored for Wren, who sits on the left.
// 0 Wren (the Keeper's partner), 1 Ochre (the old Keeper, who lost his sight of colour),
// 2 Kestrel (the pilot), 3 Moss (elder of the refugees), 4 the Hollow.
void portrait(Image& img, int who)
{
    // Everything is scaled from the width alone, so the image has to be square; paintPortrait
    // makes sure of that. P turns fractions into pixels and is also used for one coordinate at a
    // time, as in P(0.44f, 0).x.
    const float s = static_cast<float>(img.width());
    auto P = [s](float x, float y) { return V2{x * s, y * s}; };
    const float ow = s * 0.012f;
    // Paints the shape over an ink copy grown by `ow`. Every call puts its outline over what is
    // already there, so parts must be joined with `unite` first if no line should show between
    // them, and calls must run from back to front.
    auto inked = [&](const SP& shape, const Paint& p) {
        fill(img, grow(shape, ow), pal::ink);
        fill(img, shape, p);
    };
    if (who == 4) {
        // A grey hunger: smoke with two hollow eyes.
        Rng rng(4040u);
        std::vector<SP> puffs{ellipse(P(0.5f, 0.5f), s * 0.26f, s * 0.3f), intersect(ellipse(P(0.5f, 1.05f), s * 0.44f, s * 0.32f), rect(0, 0, s, s))};
        // Nine puffs sit at random angles on an oval of 0.24 by 0.28, just inside the main
        // ellipse, and break up its edge. They are united with the body before inking, so only the
        // outer contour gets a line.
        for (int i = 0; i < 9; ++i) {
            const float a = rng.range(0.f, 6.283f);
            puffs.push_back(circle(P(0.5f + std::cos(a) * 0.24f, 0.5f + std::sin(a) * 0.28f), s * rng.range(0.07f, 0.12f)));
        }
        const SP body = unite(puffs);
        glow(img, body, s * 0.04f, withAlpha(hex(0x5a5a6e), 0.7f));
        inked(body, Paint::radial(P(0.45f, 0.4f), s * 0.6f, {{0.f, hex(0x9a9aa8)}, {1.f, hex(0x4a4a58)}}));
        for (float x : {0.4f, 0.58f}) {
            fill(img, ellipse(P(x, 0.46f), s * 0.05f, s * 0.07f), pal::ink);
            fill(img, ellipse(P(x, 0.46f), s * 0.035f, s * 0.055f), hex(0xf4f4ff));
        }
        for (int i = 0; i < 5; ++i) {
            const float x = 0.3f + 0.1f * static_cast<float>(i);
            fill(img, taper(P(x, 0.72f), P(x - 0.05f, 0.98f), s * 0.03f, s * 0.005f), withAlpha(hex(0x6a6a78), 0.8f));
        }
        return;
    }
    // Index 0 paints with these defaults. The branches below replace the cloth, and only index 3
    // changes the skin as well.
    Col skin = hex(0xffd2a8), skinDark = hex(0xe8a878);
    Col cloth = hex(0x2fc7b5), clothDark = hex(0x16897d);
    if (who == 1) {
        cloth = hex(0x8e6cf0);
        clothDark = hex(0x4b2fa8);
    } else if (who == 2) {
        cloth = hex(0x9a5a2a);
        clothDark = hex(0x5a3212);
    } else if (who == 3) {
        cloth = hex(0x5fa04a);
        clothDark = hex(0x2f6a2a);
        skin = hex(0xf0c090);
        skinDark = hex(0xc88a58);
    }
    // Shoulders, neck, head.
    inked(intersect(ellipse(P(0.52f, 1.02f), s * 0.42f, s * 0.3f), rect(0, 0, s, s)), Paint::vertical(s * 0.72f, s, cloth, clothDark));
    // The hood has to come before the neck and head, which then cover its middle.
    if (who == 3) {
        // The hood behind the head.
        inked(ellipse(P(0.52f, 0.47f), s * 0.3f, s * 0.33f), Paint::vertical(s * 0.14f, s * 0.8f, shade(cloth, 0.15f), clothDark));
    }
    inked(rect(P(0.44f, 0).x, P(0, 0.62f).y, P(0.58f, 0).x, P(0, 0.8f).y), skinDark);
    // The ear is united with the head so that they share one outline. It lies on the right because
    // the face looks left.
    inked(unite(ellipse(P(0.5f, 0.46f), s * 0.22f, s * 0.25f), circle(P(0.71f, 0.48f), s * 0.05f)),
          Paint::radial(P(0.42f, 0.4f), s * 0.35f, {{0.f, shade(skin, 0.2f)}, {1.f, skinDark}}));
    // Hair and headwear.
    if (who == 0) {
        const SP hair = unite(intersect(ellipse(P(0.52f, 0.36f), s * 0.25f, s * 0.2f), rect(0, 0, s, P(0, 0.38f).y)),
                              unite(taper(P(0.7f, 0.3f), P(0.88f, 0.62f), s * 0.07f, s * 0.03f), circle(P(0.7f, 0.32f), s * 0.07f)));
        inked(hair, Paint::vertical(s * 0.1f, s * 0.7f, hex(0xffa04a), hex(0xd8601a)));
    } else if (who == 1) {
        inked(unite(ellipse(P(0.68f, 0.44f), s * 0.06f, s * 0.11f), ellipse(P(0.6f, 0.28f), s * 0.08f, s * 0.04f)), hex(0xf0f0f8));
    } else if (who == 2) {
        // Leather flying cap with ear flaps, goggles pushed up.
        const SP cap = unite(intersect(ellipse(P(0.5f, 0.4f), s * 0.245f, s * 0.26f), rect(0, 0, s, P(0, 0.36f).y)),
                             rrect(P(0.62f, 0).x, P(0, 0.34f).y, P(0.76f, 0).x, P(0, 0.6f).y, s * 0.05f));
        // The dome is cut off at 0.36 and the ear flap starts at 0.34, an overlap that joins them
        // into one shape under a single outline.
        inked(cap, Paint::vertical(s * 0.12f, s * 0.6f, hex(0xb07a4a), hex(0x6a4020)));
        const SP strap = rect(P(0.27f, 0).x, P(0, 0.28f).y, P(0.74f, 0).x, P(0, 0.32f).y);
        fill(img, strap, hex(0x3a2410));
        for (float x : {0.38f, 0.54f}) {
            inked(circle(P(x, 0.3f), s * 0.05f), Paint::radial(P(x - 0.02f, 0.28f), s * 0.07f, {{0.f, hex(0xfff2c0)}, {1.f, hex(0xe0a030)}}));
        }
        inked(rrect(P(0.34f, 0).x, P(0, 0.74f).y, P(0.72f, 0).x, P(0, 0.82f).y, s * 0.03f), Paint::vertical(s * 0.74f, s * 0.82f, hex(0xff5a4a), hex(0xb82a1a)));
        inked(taper(P(0.68f, 0.8f), P(0.82f, 0.96f), s * 0.035f, s * 0.05f), hex(0xd83a2a));
    } else if (who == 3) {
        inked(intersect(ellipse(P(0.5f, 0.34f), s * 0.24f, s * 0.16f), rect(0, 0, s, P(0, 0.34f).y)), Paint::vertical(s * 0.1f, s * 0.4f, shade(cloth, 0.2f), clothDark));
    }
    // Face: looking left.
    for (float x : {0.37f, 0.5f}) {
        fill(img, ellipse(P(x, 0.47f), s * 0.028f, s * 0.038f), pal::ink);
        fill(img, circle(P(x - 0.008f, 0.46f), s * 0.01f), pal::white);
    }
    fill(img, circle(P(0.34f, 0.55f), s * 0.03f), withAlpha(hex(0xff8a8a), 0.5f));
    // Only the part of the ring below 0.56 is kept, which leaves a short smile. For 1 and 3 the
    // beard covers it and a second mouth is drawn lower down.
    fill(img, intersect(ring(circle(P(0.42f, 0.54f), s * 0.06f), s * 0.016f), rect(0, P(0, 0.56f).y, s, s)), pal::ink);
    if (who == 0) {
        // Goggles on the forehead.
        fill(img, rect(P(0.28f, 0).x, P(0, 0.3f).y, P(0.74f, 0).x, P(0, 0.35f).y), hex(0x6b3f1d));
        for (float x : {0.38f, 0.54f})
            inked(circle(P(x, 0.32f), s * 0.055f), Paint::radial(P(x - 0.02f, 0.3f), s * 0.07f, {{0.f, hex(0xe0f6ff)}, {1.f, hex(0x3ab8e8)}}));
    } else if (who == 1 || who == 3) {
        const SP beard = intersect(ellipse(P(0.44f, who == 3 ? 0.68f : 0.64f), s * 0.17f, s * (who == 3 ? 0.18f : 0.14f)), rect(0, P(0, 0.55f).y, s, s));
        inked(beard, Paint::vertical(s * 0.55f, s * 0.82f, hex(0xffffff), hex(0xd8dce8)));
        fill(img, capsule(P(0.36f, 0.575f), P(0.48f, 0.575f), s * 0.02f), hex(0xf0f0f8));
        fill(img, intersect(ring(circle(P(0.42f, 0.6f), s * 0.04f), s * 0.012f), rect(0, P(0, 0.61f).y, s, s)), pal::ink);
        for (float x : {0.36f, 0.5f})
            fill(img, capsule(P(x - 0.04f, 0.41f), P(x + 0.03f, 0.4f), s * 0.014f), hex(0xf0f0f8));
        if (who == 1) {
            // Round glasses, clouded over.
            for (float x : {0.37f, 0.5f}) {
                // The lenses are 0.85 opaque, so the eyes painted earlier show faintly through.
                // Their facing edges lie at 0.42 and 0.45, exactly where the bridge below starts
                // and stops.
                fill(img, circle(P(x, 0.47f), s * 0.05f), withAlpha(hex(0xe8eaf0), 0.85f));
                stroke(img, circle(P(x, 0.47f), s * 0.05f), pal::ink, s * 0.012f);
            }
            fill(img, capsule(P(0.42f, 0.47f), P(0.45f, 0.47f), s * 0.006f), pal::ink);
        }
    }
    if (who == 1) {
        // The old Keeper sees no colour any more: his picture is grey.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                float* p = img.at(x, y);
                // The weights add up to 1, so white stays white and pure red becomes 0.3. Alpha is
                // left alone, which keeps the silhouette. This pass changes whatever has been
                // painted so far, and so the pendant has to come after it.
                const float l = p[0] * 0.3f + p[1] * 0.55f + p[2] * 0.15f;
                p[0] = p[1] = p[2] = l;
            }
        // Only the Prism pendant keeps its light.
        const SP gem = polygon({P(0.5f, 0.86f), P(0.54f, 0.8f), P(0.58f, 0.86f), P(0.54f, 0.92f)});
        inked(gem, Paint::linear(P(0.5f, 0), P(0.58f, 0), {{0.f, pal::keyRed}, {0.5f, pal::keyGreen}, {1.f, pal::keyBlue}}));
    }
}

// Paints the key as a square of the box's shorter side and centres it. A box of 120 by 90 gives a
// 90 pixel key that starts 15 pixels in from the left.
void drawKeyPicture(Image& img, const std::string& key, bool touched, Box b)
{
    const int size = static_cast<int>(std::min(boxW(b), boxH(b)));
    Image k(size, size);
    paintImage("key", k, Args(Json{{"key", key}, {"touched", touched}}, 0));
    composite(img, k, b.x0 + (boxW(b) - static_cast<float>(size)) * 0.5f, b.y0 + (boxH(b) - static_cast<float>(size)) * 0.5f);
}

// `maxSize` goes in through the style and is replaced by what fitTextSize returns for the box.
// Bold is set before that call, so the face that is measured is the one that is drawn.
void textBlock(Image& img, const std::string& text, Box b, const std::string& style, float maxSize)
{
    TextStyle t = captionStyle(style, maxSize);
    t.face = FontFace::Bold;
    t.size = fitTextSize(text, t, boxW(b), boxH(b));
    drawText(img, text, centre(b), 0.5f, 0.5f, t);
}

void plusSign(Image& img, V2 c, float r) { drawIcon(img, "plus", {c.x - r, c.y - r, c.x + r, c.y + r}, pal::white); }
void arrowSign(Image& img, V2 c, float r) { drawIcon(img, "arrow_right", {c.x - r, c.y - r, c.x + r, c.y + r}, pal::gold); }

// Paints one frame of the monster's walk with a single tint into an image of the box's size. The
// width and height are cut to whole pixels, and callers pass different `frame` values so that
// monsters side by side do not share one pose.
void monsterPicture(Image& img, Box b, Col tint, int frame = 10)
{
    const int w = static_cast<int>(boxW(b)), h = static_cast<int>(boxH(b));
    Image m(w, h);
    Json args{{"rig", "monster.ExportJson"}, {"movement", "walk"}, {"frame", frame}, {"tintAll", ""}};
    char buf[16];
    // Each channel is expected within 0 to 1, which gives two hex digits apiece: seven characters
    // and the terminator. Alpha is not passed on. The result replaces the `tintAll` entry placed
    // in the arguments above.
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(tint.r * 255.f), static_cast<int>(tint.g * 255.f), static_cast<int>(tint.b * 255.f));
    args["tintAll"] = buf;
    paintImage("rig_pose", m, Args(args, 0));
    composite(img, m, b.x0, b.y0);
}

// The ink ring makes the ball three pixels larger than `r` on every side, which callers have to
// allow for when they space things around it.
void swatch(Image& img, V2 c, float r, Col col)
{
    fill(img, circle(c, r + 3.f), pal::ink);
    fill(img, circle(c, r), Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.4f, {{0.f, shade(col, 0.4f)}, {1.f, shade(col, -0.2f)}}));
}

}  // namespace

ASSETGEN_PAINTER(paintPortrait, "portrait")
{
    const int who = a.index();
    // The bust is drawn square, standing at the foot of the picture.
    const int side = std::min(img.width(), img.height());
    Image face(side, side);
    portrait(face, who);
    if (who == 0)
        flipHorizontal(face);
    // Centred sideways and flush with the bottom. In an image of 200 by 260 the face is 200 square
    // and starts 60 pixels down.
    composite(img, face, static_cast<float>((img.width() - side) / 2), static_cast<float>(img.height() - side));
}

ASSETGEN_PAINTER(paintSpeakerName, "speaker_name") { drawCaption(img, speakerName(a.index()), insetBox(fullBox(img), 3.f), "white"); }

// Paints one of three pieces that form a bubble when laid side by side. Top, bottom, outline and
// highlight heights are the same for each, so they meet in one line; a part name other than left
// or right gives the middle.
ASSETGEN_PAINTER(paintBubblePiece, "bubble_piece")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const std::string part = a.str("part", "center");
    const float ow = 3.f, top = 6.f, bottom = h - 6.f;
    const float r = (bottom - top) * 0.5f;
    // An end piece runs 2r beyond the edge it joins on, so its second rounded end falls outside
    // the image. With h = 60, r is 24 and the left body reaches w + 48, while its rounding starts
    // at w + 24. The middle piece overshoots by 10 on both sides, which keeps its ink ends out of
    // sight.
    SP body;
    if (part == "left")
        body = rrect(ow, top, w + r * 2.f, bottom, r);
    else if (part == "right")
        body = rrect(-r * 2.f, top, w - ow, bottom, r);
    else
        body = rect(-10.f, top, w + 10.f, bottom);
    fill(img, grow(body, ow), pal::ink);
    fill(img, body, Paint::vertical(top, bottom, hex(0xffffff), hex(0xf3e6c8)));
    fill(img, intersect(body, rect(-10.f, top + 3.f, w + 10.f, top + 9.f)), withAlpha(pal::white, 0.8f));
}

ASSETGEN_PAINTER(paintResultBanner, "result_banner")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const bool win = a.flag("win", true);
    const Col face = win ? hex(0xffb020) : hex(0x6f7bb0);
    const float bandTop = h * 0.36f, bandBottom = h * 0.92f;
    // The fifth point of each tail cuts a notch: it lies 0.06w in from the outer edge and halfway
    // between the tail's corners. The tails reach 0.16w inward while the band begins at 0.1w, so
    // painting the band later hides their inner ends.
    const SP tails = unite(polygon({{0, bandTop + h * 0.1f}, {w * 0.16f, bandTop + h * 0.1f}, {w * 0.16f, bandBottom + h * 0.04f}, {0, bandBottom + h * 0.04f}, {w * 0.06f, (bandTop + bandBottom) * 0.5f + h * 0.07f}}),
                           polygon({{w, bandTop + h * 0.1f}, {w * 0.84f, bandTop + h * 0.1f}, {w * 0.84f, bandBottom + h * 0.04f}, {w, bandBottom + h * 0.04f}, {w * 0.94f, (bandTop + bandBottom) * 0.5f + h * 0.07f}}));
    fill(img, grow(tails, 2.5f), pal::ink);
    fill(img, tails, shade(face, -0.35f));
    const SP band = rrect(w * 0.1f, bandTop, w * 0.9f, bandBottom, h * 0.1f);
    fill(img, grow(band, 3.f), pal::ink);
    fill(img, band, Paint::vertical(bandTop, bandBottom, shade(face, 0.3f), shade(face, -0.15f)));
    drawGloss(img, band, band->bounds, 0.3f);
    drawCaption(img, win ? "VICTORY!" : "DEFEAT", {w * 0.16f, bandTop + h * 0.07f, w * 0.84f, bandBottom - h * 0.07f}, win ? "white" : "grey");
    if (win) {
        for (int i = -1; i <= 1; ++i) {
            // The middle star is larger and higher than its neighbours. A radius of 0.17h around
            // 0.18h keeps it, before its outline, inside the picture and above the band, which
            // starts at 0.36h.
            const V2 c{w * 0.5f + static_cast<float>(i) * h * 0.32f, h * (i == 0 ? 0.18f : 0.24f)};
            const float r = h * (i == 0 ? 0.17f : 0.13f);
            fill(img, grow(star(c, r, r * 0.45f, 5), 2.5f), pal::ink);
            fill(img, star(c, r, r * 0.45f, 5), Paint::vertical(c.y - r, c.y + r, hex(0xfff3b0), pal::goldDark));
        }
    } else {
        const V2 c{w * 0.5f, h * 0.2f};
        drawIcon(img, "cross", {c.x - h * 0.15f, c.y - h * 0.15f, c.x + h * 0.15f, c.y + h * 0.15f}, hex(0xff6a6a));
    }
}

ASSETGEN_PAINTER(paintGamepadGuide, "gamepad_guide")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    drawPanel(img, fullBox(img), panelPreset("night"));
    drawCaption(img, "GAMEPAD KEYS", {w * 0.25f, h * 0.05f, w * 0.75f, h * 0.16f}, "title");
    // Callouts in two columns at the sides, the pad alone in the middle between them: no label
    // touches the drawing.
    constexpr float kKeyBox = 90.f, kSwatchGap = 26.f, kTextGap = 46.f, kTextWidth = 104.f;
    // A callout is 90 + 46 + 104 = 240 pixels wide whatever the image size, and the right column
    // is placed back from the edge by that much. The pad's body starts at 0.4w, so the left column
    // clears it only for widths above about 658.
    constexpr float kCallout = kKeyBox + kTextGap + kTextWidth;
    const float leftX = w * 0.035f;
    const float rightX = w - w * 0.035f - kCallout;
    // The pad.
    const V2 c{w * 0.5f, h * 0.5f};
    const float halfBody = w * 0.1f, gripX = w * 0.07f, gripR = h * 0.1f;
    const SP pad = unite(rrect(c.x - halfBody, c.y - h * 0.1f, c.x + halfBody, c.y + h * 0.12f, h * 0.08f),
                         unite(circle({c.x - gripX, c.y + h * 0.12f}, gripR), circle({c.x + gripX, c.y + h * 0.12f}, gripR)));
    fill(img, grow(pad, 4.f), pal::ink);
    fill(img, pad, Paint::vertical(c.y - h * 0.1f, c.y + h * 0.24f, hex(0xe8ecf6), hex(0x9aa0b8)));
    // D-pad and buttons.
    const V2 d{c.x - w * 0.06f, c.y};
    fill(img, unite(rrect(d.x - 24.f, d.y - 8.f, d.x + 24.f, d.y + 8.f, 3.f), rrect(d.x - 8.f, d.y - 24.f, d.x + 8.f, d.y + 24.f, 3.f)), pal::ink);
    const V2 bb{c.x + w * 0.06f, c.y};
    const struct {
        const char* letter;
        V2 at;
        Col col;
    } buttons[] = {{"X", {bb.x - 18.f, bb.y}, pal::dark}, {"C", {bb.x, bb.y - 18.f}, hex(0xffe45a)}, {"B", {bb.x + 18.f, bb.y}, pal::orange}, {"A", {bb.x, bb.y + 18.f}, pal::grey}};
    for (const auto& b : buttons) {
        fill(img, circle(b.at, 10.f), pal::ink);
        fill(img, circle(b.at, 8.5f), b.col);
        TextStyle t = captionStyle("white", 11.f);
        drawText(img, b.letter, b.at, 0.5f, 0.5f, t);
    }
    // Callouts: each key and what it does.
    struct Callout {
        const char* key;
        const char* text;
        Col col;
        // Left end and vertical centre of the callout, not its top corner.
        V2 at;
    };
    const Callout left[] = {{"UP", "RED", pal::keyRed, {leftX, h * 0.3f}}, {"DOWN", "GREEN", pal::keyGreen, {leftX, h * 0.5f}},
                            {"RIGHT", "BLUE", pal::keyBlue, {leftX, h * 0.7f}}};
    const Callout right[] = {{"C", "LIGHT", hex(0xffe45a), {rightX, h * 0.3f}}, {"X", "DARK", hex(0x8a7aff), {rightX, h * 0.5f}},
                             {"B", "FIRE", pal::orange, {rightX, h * 0.7f}}};
    // Lays out one callout from its left end: a 90 by 44 key box, a colour ball and the text. The
    // ball with its ink ring covers 9 to 43 pixels after the box, which leaves three before the
    // text starts at 46.
    auto callout = [&](const Callout& c0) {
        const Box kb{c0.at.x, c0.at.y - 22.f, c0.at.x + kKeyBox, c0.at.y + 22.f};
        fill(img, rrect(kb.x0, kb.y0, kb.x1, kb.y1, 10.f), withAlpha(pal::ink, 0.6f));
        textBlock(img, c0.key, insetBox(kb, 6.f), "white", 22.f);
        swatch(img, {kb.x1 + kSwatchGap, c0.at.y}, 14.f, c0.col);
        textBlock(img, c0.text, {kb.x1 + kTextGap, kb.y0, kb.x1 + kTextGap + kTextWidth, kb.y1}, "white", 24.f);
    };
    for (const Callout& c0 : left)
        callout(c0);
    for (const Callout& c0 : right)
        callout(c0);
    // The same recipe as the first tutorial picture gives.
    textBlock(img, "Hold LIGHT or DARK, tap RED, GREEN or BLUE, then FIRE.", {w * 0.06f, h * 0.82f, w * 0.94f, h * 0.92f}, "cream", 26.f);
}

// Tutorial pictures: 0-2 before the first level (mixing, firing, reset and props), 3 before
// the refugees first cross, 4 before the Sword.
ASSETGEN_PAINTER(paintTutorialPage, "tutorial_page")
{
    const int page = a.index();
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    Image bg(img.width(), img.height());
    // The battle painter supplies the backdrop, with theme 2 from page 3 on. Working in `bg` lets
    // the blur finish before anything sharp is painted, and the dark veil then sets off the panel.
    paintImage("battle_bg", bg, Args(Json::object(), page >= 3 ? 2 : 1));
    blurImage(bg, 3.f);
    composite(img, bg, 0, 0);
    fillRect(img, fullBox(img), withAlpha(hex(0x1b1446), 0.45f));
    const Box panel{w * 0.08f, h * 0.06f, w * 0.92f, h * 0.8f};
    drawPanel(img, panel, panelPreset("paper"));
    const char* titles[] = {"MIX A COLOUR", "FIRE!", "RESET AND PROPS", "REFUGEES", "THE WARDENS"};
    drawCaption(img, titles[std::clamp(page, 0, 4)], {panel.x0 + 60.f, panel.y0 + 18.f, panel.x1 - 60.f, panel.y0 + 78.f}, "title");
    // The illustration row and the text lines sit at fixed pixel distances from the panel's top,
    // while the panel scales with the image. A shorter image therefore brings the last line, up to
    // 418 down, closer to the panel's lower border.
    const float cy = panel.y0 + 210.f;
    const float k = 104.f;
    auto keyAt = [&](const std::string& key, float x, float y, bool touched = true, float size = -1.f) {
        const float d = size > 0.f ? size : k;
        drawKeyPicture(img, key, touched, {x - d * 0.5f, y - d * 0.5f, x + d * 0.5f, y + d * 0.5f});
    };
    auto line = [&](const std::string& text, float y, float size = 30.f) { textBlock(img, text, {panel.x0 + 40.f, y - 24.f, panel.x1 - 40.f, y + 24.f}, "brown", size); };
    // `tint` is an object whose entries are copied into the arguments one by one, so callers can
    // pass `tint`, `tintAll` or `only` as they need. An entry with the name of an earlier
    // argument, such as `frame`, replaces it.
    auto rigAt = [&](const char* rig, const char* movement, int frame, Box b, const Json& tint) {
        Image pic(static_cast<int>(boxW(b)), static_cast<int>(boxH(b)));
        Json args{{"rig", rig}, {"movement", movement}, {"frame", frame}};
        for (auto it = tint.begin(); it != tint.end(); ++it)
            args[it.key()] = *it;
        paintImage("rig_pose", pic, Args(args, 0));
        composite(img, pic, b.x0, b.y0);
    };
    if (page == 0) {
        // Two recipes side by side: LIGHT + R = red, DARK + R = maroon. Each is two keys, the
        // signs and the result ball with its name under it (wider than the ball); both are
        // centred in the card with a margin inside its border.
        const float rk = 90.f;
        const float ball = 30.f;
        const float nameOverhang = 24.f;
        // Works out as 180 + 120 + 30 + 24 = 354. The ball's centre is 300 from the recipe's
        // start, so its radius ends at 330 and the last 24 are room for a name wider than the
        // ball.
        const float recipeW = rk * 2.f + 120.f + ball + nameOverhang;
        const float gap = 40.f;
        // Puts the first recipe 374 left of the panel's centre and the second, 354 + 40 further
        // on, 20 right of it. The pair is 748 wide and balanced around the centre.
        const float x0 = centre(panel).x - recipeW - gap * 0.5f;
        const struct {
            const char* mod;
            Col result;
            const char* name;
            float x;
        } recipes[] = {{"light", pal::keyRed, "RED", x0}, {"dark", hex(0xa60000), "MAROON", x0 + recipeW + gap}};
        for (const auto& r : recipes) {
            keyAt(r.mod, r.x + rk * 0.5f, cy, true, rk);
            plusSign(img, {r.x + rk + 22.f, cy}, 15.f);
            keyAt("red", r.x + rk * 1.5f + 44.f, cy, true, rk);
            drawIcon(img, "equal", {r.x + rk * 2.f + 52.f, cy - 15.f, r.x + rk * 2.f + 82.f, cy + 15.f}, pal::white);
            swatch(img, {r.x + rk * 2.f + 120.f, cy}, ball, r.result);
            TextStyle t = captionStyle("brown", 22.f);
            drawText(img, r.name, {r.x + rk * 2.f + 120.f, cy + 56.f}, 0.5f, 0.5f, t);
        }
        line("Hold LIGHT or DARK, then tap RED, GREEN or BLUE.", panel.y0 + 340.f);
        line("Lenses add up: bright red and bright green make yellow.", panel.y0 + 390.f, 26.f);
    } else if (page == 1) {
        swatch(img, {w * 0.26f, cy}, 34.f, hex(0xffff00));
        arrowSign(img, {w * 0.36f, cy}, 22.f);
        monsterPicture(img, {w * 0.42f, cy - 90.f, w * 0.56f, cy + 90.f}, hex(0xffff00));
        monsterPicture(img, {w * 0.58f, cy - 90.f, w * 0.72f, cy + 90.f}, hex(0xffff00), 30);
        monsterPicture(img, {w * 0.74f, cy - 70.f, w * 0.85f, cy + 70.f}, hex(0xffa600), 20);
        drawIcon(img, "cross", {w * 0.77f, cy - 110.f, w * 0.83f, cy - 70.f}, hex(0xff6a6a));
        line("FIRE hits every Blot of exactly the mixed colour.", panel.y0 + 340.f);
        line("Orange is not yellow! A miss breaks your combo.", panel.y0 + 390.f, 26.f);
    } else if (page == 2) {
        drawKeyPicture(img, "reset", true, {w * 0.14f, cy - 60.f, w * 0.14f + 120.f, cy + 60.f});
        drawIcon(img, "cross", {w * 0.3f, cy - 22.f, w * 0.3f + 44.f, cy + 22.f}, hex(0xff6a6a));
        swatch(img, {w * 0.39f, cy}, 22.f, hex(0xa6a600));
        // Prop numbers start at 1, so the column is worked out from i - 1: the icons begin at
        // 0.47w and step by 0.085w to 0.81w.
        for (int i = 1; i <= 5; ++i) {
            Image p(84, 84);
            paintImage("prop_icon", p, Args(Json::object(), i));
            composite(img, p, w * (0.47f + 0.085f * static_cast<float>(i - 1)), cy - 42.f);
        }
        line("Mixed the wrong colour? RESET clears it before you fire.", panel.y0 + 335.f);
        line("Fallen Blots may drop props: tap to pick one up, tap again to use it.", panel.y0 + 380.f, 24.f);
        line("Vines bind, crystals strike, snow slows everything.", panel.y0 + 416.f, 24.f);
    } else if (page == 3) {
        // Left: the refugee in black must not be touched. Right: never fire a cloak's colour.
        rigAt("Hostage.ExportJson", "walk", 10, {w * 0.13f, cy - 115.f, w * 0.29f, cy + 105.f}, {{"tint", {{"Layer26", "#1a1a1a"}}}});
        monsterPicture(img, {w * 0.3f, cy - 80.f, w * 0.43f, cy + 80.f}, hex(0x3b7bff));
        drawIcon(img, "cross", {w * 0.27f, cy - 20.f, w * 0.33f, cy + 20.f}, hex(0xff6a6a));
        // The refugee's tint, the monster and the fire lens all use the same green, because the
        // lesson is about a colour they share.
        rigAt("Hostage.ExportJson", "walk", 0, {w * 0.53f, cy - 115.f, w * 0.69f, cy + 105.f}, {{"tint", {{"Layer26", "#00ff00"}}}});
        monsterPicture(img, {w * 0.7f, cy - 80.f, w * 0.83f, cy + 80.f}, hex(0x00ff00), 20);
        Image fire(54, 60);
        paintImage("fire_key", fire, Args(Json{{"part", "bg"}}, 0));
        Image lens(54, 60);
        paintImage("fire_key", lens, Args(Json{{"part", "inside"}}, 0));
        // Only the lens is multiplied by green, so the key's surround keeps its own colours. Both
        // parts are painted at 54 by 60, which lets the tinted lens go on at 0, 0 without an
        // offset.
        multiply(lens, hex(0x00ff00));
        composite(fire, lens, 0, 0);
        composite(img, fire, w * 0.84f, cy - 105.f);
        drawIcon(img, "cross", {w * 0.845f, cy - 100.f, w * 0.895f, cy - 50.f}, hex(0xff6a6a));
        line("Keep Blots off the refugee in black: one touch loses the level.", panel.y0 + 340.f, 28.f);
        line("Never fire the colour a cloaked refugee is wearing.", panel.y0 + 390.f, 26.f);
    } else {
        rigAt("Mask.ExportJson", "walk", 0, {w * 0.12f, cy - 110.f, w * 0.32f, cy + 110.f}, {{"tintAll", "#ff3b3b"}, {"only", {"hat", "cloak"}}});
        swatch(img, {w * 0.36f, cy - 70.f}, 20.f, hex(0xff3b3b));
        drawIcon(img, "check", {w * 0.39f, cy - 90.f, w * 0.44f, cy - 50.f}, pal::keyGreen);
        rigAt("SWORD.ExportJson", "walk", 0, {w * 0.4f, cy - 90.f, w * 0.64f, cy + 110.f}, {{"tintAll", "#3bd65a"}});
        drawIcon(img, "heart", {w * 0.6f, cy - 110.f, w * 0.65f, cy - 70.f}, pal::berry);
        // The figure is given two colours, blue for two of its layers and yellow for two others,
        // to match the caption's one true and one false colour.
        rigAt("luoye.ExportJson", "walk", 0, {w * 0.68f, cy - 120.f, w * 0.86f, cy + 110.f},
              {{"tint", {{"left_change_01", "#3b7bff"}, {"left_change_02", "#3b7bff"}, {"change_01", "#ffff00"}, {"change_02", "#ffff00"}}}});
        line("Shoot the colour a Warden wears; a wrong colour makes it lunge.", panel.y0 + 342.f, 26.f);
        line("Covers absorb its blows. The Sword heals; Leaffall wears", panel.y0 + 384.f, 24.f);
        line("one true and one false colour.", panel.y0 + 418.f, 24.f);
    }
}

ASSETGEN_PAINTER(paintBookCover, "book_cover")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const SP cover = rrect(2, 2, w - 2, h - 2, 10.f);
    fill(img, grow(cover, 2.f), pal::ink);
    Paint leather = Paint::linear({0, 0}, {w, h}, {{0.f, hex(0x4a3aa8)}, {1.f, hex(0x24185a)}});
    leather.grain(0.14f, 3.f, 1401u);
    fill(img, cover, leather);
    // Spine on the left, where the page turns.
    fill(img, intersect(cover, rect(0, 0, w * 0.09f, h)), withAlpha(pal::ink, 0.35f));
    fill(img, intersect(cover, rect(w * 0.09f, 0, w * 0.1f, h)), withAlpha(pal::gold, 0.6f));
    // The gold frame starts at 0.15w instead of near the left edge, because the spine and its gold
    // line take up the first 0.1w. The emblem at 0.57w is roughly centred on this frame rather
    // than on the cover.
    stroke(img, rrect(w * 0.15f, 14.f, w - 14.f, h - 14.f, 8.f), withAlpha(pal::gold, 0.85f), 2.5f);
    stroke(img, rrect(w * 0.15f + 6.f, 20.f, w - 20.f, h - 20.f, 6.f), withAlpha(pal::gold, 0.45f), 1.2f);
    for (V2 c : {V2{w * 0.15f + 4.f, 18.f}, V2{w - 18.f, 18.f}, V2{w * 0.15f + 4.f, h - 18.f}, V2{w - 18.f, h - 18.f}})
        fill(img, star(c, 14.f, 5.f, 4, 45.f), pal::gold);
    // Emblem: a prism in a ring.
    const V2 c{w * 0.57f, h * 0.55f};
    fill(img, circle(c, w * 0.22f), withAlpha(pal::ink, 0.4f));
    stroke(img, circle(c, w * 0.22f), pal::gold, 4.f);
    // At 0.14w the prism fits the 0.22w ring: its lower corners are about 1.08r, or 0.15w, from
    // the centre.
    const float r = w * 0.14f;
    const SP prism = polygon({{c.x, c.y - r}, {c.x + r * 0.9f, c.y + r * 0.6f}, {c.x - r * 0.9f, c.y + r * 0.6f}});
    fill(img, grow(prism, 2.f), pal::ink);
    fill(img, prism, Paint::linear({c.x - r, c.y}, {c.x + r, c.y}, {{0.f, pal::keyRed}, {0.5f, pal::keyGreen}, {1.f, pal::keyBlue}}));
    fill(img, polygon({{c.x, c.y - r * 0.7f}, {c.x + r * 0.3f, c.y + r * 0.45f}, {c.x - r * 0.35f, c.y + r * 0.45f}}), withAlpha(pal::white, 0.45f));
}

ASSETGEN_PAINTER(paintPage, "page")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // `back` changes the paper tones and the grain seed and nothing else, so both sides of a page
    // have the same layout.
    const bool back = a.flag("back");
    const SP sheet = rrect(1, 1, w - 1, h - 1, 6.f);
    fill(img, grow(sheet, 1.f), withAlpha(hex(0x8a6a4a), 0.9f));
    Paint paper = Paint::vertical(0, h, back ? hex(0xf6e6c4) : hex(0xfff6e0), back ? hex(0xe6d0a4) : hex(0xf3e2bc));
    paper.grain(0.06f, 3.f, back ? 1501u : 1502u);
    fill(img, sheet, paper);
    // The spine's shadow.
    fill(img, intersect(sheet, rect(0, 0, w * 0.12f, h)), Paint::linear({0, 0}, {w * 0.12f, 0}, {{0.f, withAlpha(hex(0x6b4a2a), 0.35f)}, {1.f, withAlpha(hex(0x6b4a2a), 0.f)}}));
    stroke(img, rrect(w * 0.1f, 16.f, w - 14.f, h - 16.f, 4.f), withAlpha(hex(0xc9a06a), 0.6f), 1.5f);
    for (V2 c : {V2{w * 0.55f, h - 30.f}})
        fill(img, star(c, 8.f, 3.f, 4, 0.f), withAlpha(hex(0xc9a06a), 0.8f));
}

ASSETGEN_PAINTER(paintNameFrame, "name_frame")
{
    const Box b = fullBox(img);
    const bool unlocked = a.flag("unlocked");
    const SP plate = rrect(3, 3, b.x1 - 3, b.y1 - 3, boxH(b) * 0.3f);
    fill(img, grow(plate, 2.f), pal::ink);
    fill(img, plate, unlocked ? Paint::vertical(0, b.y1, hex(0xfff3b0), pal::goldDark) : Paint::vertical(0, b.y1, hex(0xb8bccc), hex(0x6d6f80)));
    stroke(img, grow(plate, -4.f), withAlpha(pal::white, 0.5f), 1.2f);
    for (float x : {10.f, b.x1 - 10.f})
        fill(img, circle({x, b.y1 * 0.5f}, 3.f), unlocked ? pal::berry : pal::greyDark);
}

ASSETGEN_PAINTER(paintBookTitle, "book_title")
{
    static const char* titles[] = {"THE MASK", "THE SWORD", "LEAFFALL", "THE HOLLOW"};
    drawCaption(img, titles[std::clamp(a.index(), 0, 3)], insetBox(fullBox(img), 2.f), "title");
}

ASSETGEN_PAINTER(paintCgPanel, "cg_panel")
{
    const int n = a.index();
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const SP card = rrect(6, 6, w - 6, h - 6, 22.f);
    shadow(img, card, {0, 6.f}, 6.f, withAlpha(pal::ink, 0.5f));
    fill(img, grow(card, 3.f), pal::ink);
    fill(img, card, pal::white);
    const Box art{22.f, 22.f, w - 22.f, h * 0.8f};
    // The casts drop fractions, so the picture can be up to a pixel smaller than `art`. The scenes
    // are placed with pw and ph, taken from the real size, and the frame stroked at the end covers
    // the difference.
    Image pic(static_cast<int>(boxW(art)), static_cast<int>(boxH(art)));
    const float pw = static_cast<float>(pic.width()), ph = static_cast<float>(pic.height());
    // Cases 0 to 4 match the captions of the same number, and any other index gets the last scene.
    // The scenes share the mask, frame and caption that follow, so each must end in break rather
    // than return.
    switch (n) {
    case 0:
        paintSky(pic, hex(0x5fbdfd), hex(0xb3e4ff), hex(0xe8f8ff));
        paintRainbow(pic, {pw * 0.5f, ph * 0.9f}, ph * 0.75f, ph * 0.16f, 0.6f);
        paintHills(pic, ph * 0.82f, ph * 0.05f, 2, 0.5f, Paint::vertical(ph * 0.7f, ph, hex(0x8fd05a), hex(0x4f9a36)), hex(0xb8e878));
        paintCastle(pic, {pw * 0.5f, ph * 0.8f}, ph * 0.4f, hex(0xc9ccf0), hex(0x6a60c8), hex(0xfff0a0), true);
        break;
    case 1: {
        paintSky(pic, hex(0x2a2450), hex(0x5a4f80), hex(0x8a86a0));
        paintHills(pic, ph * 0.82f, ph * 0.05f, 2, 0.5f, Paint::vertical(ph * 0.7f, ph, hex(0x8a8a90), hex(0x5a5a60)), hex(0xa8a8b0));
        paintCastle(pic, {pw * 0.3f, ph * 0.8f}, ph * 0.28f, hex(0x9a9aa8), hex(0x6a6a78), hex(0x8a8a8a), false);
        Image hollow(static_cast<int>(ph * 0.8f), static_cast<int>(ph * 0.8f));
        paintImage("portrait", hollow, Args(Json::object(), 4));
        composite(pic, hollow, pw * 0.5f, ph * 0.12f);
        // Colours swirling away into the Mask.
        const Col bands[] = {pal::keyRed, hex(0xffa23a), hex(0xffe45a), pal::keyGreen, pal::keyBlue};
        for (int i = 0; i < 5; ++i) {
            std::vector<SP> segs;
            V2 prev{pw * 0.2f, ph * (0.3f + 0.08f * static_cast<float>(i))};
            for (int k = 1; k <= 20; ++k) {
                const float t = static_cast<float>(k) / 20.f;
                const V2 p{pw * (0.2f + 0.5f * t), ph * (0.3f + 0.08f * static_cast<float>(i)) + std::sin(t * 6.f + static_cast<float>(i)) * ph * 0.05f};
                // Twenty short capsules follow a sine wave, thinning from a radius of 5.85 to 3 as
                // the ribbon runs right. They are united before the translucent fill, because
                // separate fills would double up at every joint.
                segs.push_back(capsule(prev, p, 3.f + 3.f * (1.f - t)));
                prev = p;
            }
            fill(pic, unite(segs), withAlpha(bands[i], 0.85f));
        }
        break;
    }
    case 2: {
        paintSky(pic, hex(0x463a8c), hex(0xff9a6b), hex(0xffd59a));
        paintHills(pic, ph * 0.78f, ph * 0.04f, 2, 1.5f, Paint::vertical(ph * 0.7f, ph, hex(0x9e9a45), hex(0x6f6a2c)), hex(0xc0b860));
        const Col cols[] = {pal::keyRed, pal::keyBlue, hex(0xffff00), pal::keyGreen, hex(0xff00ff)};
        // Each monster is 0.2pw wide but they step by 0.18pw, so neighbouring pictures overlap
        // slightly. Odd ones stand 14 pixels lower, and frames 0, 8, 16, 24 and 32 vary the pose.
        for (int i = 0; i < 5; ++i)
            monsterPicture(pic, {pw * (0.05f + 0.18f * static_cast<float>(i)), ph * 0.34f + static_cast<float>(i % 2) * 14.f, pw * (0.05f + 0.18f * static_cast<float>(i)) + pw * 0.2f,
                                 ph * 0.84f + static_cast<float>(i % 2) * 14.f},
                           cols[i], i * 8);
        break;
    }
    case 3: {
        paintSky(pic, hex(0x5fbdfd), hex(0xb3e4ff), hex(0xe8f8ff));
        paintHills(pic, ph * 0.85f, ph * 0.03f, 2, 0.8f, Paint::vertical(ph * 0.75f, ph, hex(0x8fd05a), hex(0x4f9a36)), hex(0xb8e878));
        Image turret(static_cast<int>(pw * 0.36f), static_cast<int>(ph * 0.66f));
        paintImage("turret_picture", turret, Args(Json{{"level", 1}}, 0));
        composite(pic, turret, pw * 0.06f, ph * 0.24f);
        Image laser(633, 44);
        paintImage("laser", laser, Args(Json::object(), 1));
        // The beam takes the monster's colour by multiplication at its own 633 by 44 size, before
        // it is resized. It ends at 0.96pw behind the monster, which is painted later over 0.76pw
        // to 0.96pw.
        multiply(laser, hex(0xffa600));
        composite(pic, resized(laser, static_cast<int>(pw * 0.6f), 40), pw * 0.36f, ph * 0.42f);
        monsterPicture(pic, {pw * 0.76f, ph * 0.3f, pw * 0.96f, ph * 0.86f}, hex(0xffa600), 5);
        break;
    }
    case 4: {
        fillRect(pic, {0, 0, pw, ph}, Paint::vertical(0, ph, hex(0x4b4fa8), hex(0x2c2f70)));
        const float k = ph * 0.32f;
        const char* keys[] = {"red", "green", "blue"};
        // Only red is passed as touched, and with the light key beside it the card shows a recipe
        // instead of four idle keys.
        for (int i = 0; i < 3; ++i)
            drawKeyPicture(pic, keys[i], i == 0, {pw * (0.08f + 0.2f * static_cast<float>(i)), ph * 0.18f, pw * (0.08f + 0.2f * static_cast<float>(i)) + k, ph * 0.18f + k});
        drawKeyPicture(pic, "light", true, {pw * 0.7f, ph * 0.18f, pw * 0.7f + k, ph * 0.18f + k});
        // Ball i is centred at 0.12 + 0.152i of the width, so six of them run from 0.12 to 0.88
        // and leave equal margins. Adding a colour means changing the step and the loop count.
        const Col mixes[] = {pal::keyRed, hex(0xffff00), hex(0x00ffff), hex(0xa6a6ff), hex(0xff00ff), pal::white};
        for (int i = 0; i < 6; ++i)
            swatch(pic, {pw * (0.12f + 0.152f * static_cast<float>(i)), ph * 0.78f}, ph * 0.08f, mixes[i]);
        break;
    }
    default: {
        paintSky(pic, hex(0x6ec0ff), hex(0xbfe6ff), hex(0xffe2c2));
        paintSunDisc(pic, {pw * 0.5f, ph * 0.5f}, ph * 0.12f, hex(0xfff6c8), hex(0xfff0a0));
        paintHills(pic, ph * 0.85f, ph * 0.04f, 2, 0.2f, Paint::vertical(ph * 0.75f, ph, hex(0x8fd05a), hex(0x4f9a36)), hex(0xb8e878));
        Image host(static_cast<int>(pw * 0.22f), static_cast<int>(ph * 0.62f));
        paintImage("rig_pose", host, Args(Json{{"rig", "Hostage.ExportJson"}, {"movement", "sweat"}, {"frame", 12}, {"tint", {{"Layer26", "#ffd23a"}}}}, 0));
        composite(pic, host, pw * 0.18f, ph * 0.3f);
        Image hero(static_cast<int>(ph * 0.5f), static_cast<int>(ph * 0.5f));
        paintImage("portrait", hero, Args(Json::object(), 0));
        composite(pic, hero, pw * 0.52f, ph * 0.36f);
        break;
    }
    }
    // Rounded picture with an ink frame.
    Image mask(pic.width(), pic.height());
    fill(mask, rrect(0, 0, pw, ph, 14.f), pal::white);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            // The rounded rectangle's alpha scales all four channels, so the corners fade to
            // nothing and the white card shows there. This must come before the composite, since
            // afterwards the card's own pixels are mixed in.
            const float k = mask.at(x, y)[3];
            float* p = pic.at(x, y);
            for (int j = 0; j < 4; ++j)
                p[j] *= k;
        }
    composite(img, pic, art.x0, art.y0);
    stroke(img, rrect(art.x0, art.y0, art.x1, art.y1, 14.f), pal::ink, 3.f);
    static const char* captions[] = {"Long ago the Prism gave our valley its colours.", "Then came the Hollow: the grey left when colour is gone.",
                                     "Its Blots, made of stolen colours, marched on the hold.", "The turret opened its eyes. You are the new Keeper!",
                                     "Fire a Blot's exact colour and the colour goes home.", "Shelter the refugees and bring every colour back!"};
    // The caption box takes what is left under the picture, from 0.82h to h - 24, and the text is
    // fitted to it, so a long caption comes out smaller.
    textBlock(img, captions[std::clamp(n, 0, 5)], {30.f, h * 0.82f, w - 30.f, h - 24.f}, "ink", 34.f);
}

}  // namespace assetgen
