/*
 * Builds the interface art, namely panels, buttons, captions and icons, by stacking anti-aliased
 * shape fills into an Image. The style functions turn a preset name into plain values, and the
 * draw functions turn a box plus those values into layers painted from back to front, so the order
 * of the fill calls decides what stays visible. Nearly all sizes are fractions of the box or
 * radius, which lets one routine serve many resolutions. drawButton finishes through drawGloss,
 * drawCaption starts from captionStyle, and drawIcon hands two of its names to drawCoin and
 * drawDiamond.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Shape of an arc band between angles a0 and a1 (degrees, clockwise on screen from +x).
SP arc(V2 c, float r, float width, float a0, float a1)
{
    // The band is a ring cut by a pie slice. The slice reaches out to 2r so that the straight
    // chords between its 25 rim points stay outside the ring; a shorter reach would flatten the
    // band's outer edge.
    std::vector<V2> wedge{c};
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / steps) * kPi / 180.f;
        wedge.push_back({c.x + std::cos(a) * r * 2.f, c.y + std::sin(a) * r * 2.f});
    }
    return intersect(ring(circle(c, r), width), polygon(wedge));
}

// At angle 0 the head points along +x with its tip at the given point, `size` long and 1.5 *
// `size` wide at the back. It turns about the tip, so the tip stays put at any angle.
SP arrowHead(V2 tip, float angleDeg, float size)
{
    const V2 a = rotated({tip.x - size, tip.y - size * 0.75f}, angleDeg, tip);
    const V2 b = rotated({tip.x - size, tip.y + size * 0.75f}, angleDeg, tip);
    return polygon({tip, a, b});
}

}  // namespace

Box fullBox(const Image& img) { return {0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())}; }
// A negative d enlarges the box. A d above half the width or height turns the box inside out,
// which Box::empty() reports.
Box insetBox(Box b, float d) { return {b.x0 + d, b.y0 + d, b.x1 - d, b.y1 - d}; }

// Converts fractions of the image size to pixels: on a 200 x 100 image, x0 = 0.1 and y0 = 0.5 give
// the corner (20, 50).
Box boxFrac(const Image& img, float x0, float y0, float x1, float y1)
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    return {x0 * w, y0 * h, x1 * w, y1 * h};
}

V2 centre(Box b) { return {(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f}; }
float boxW(Box b) { return b.x1 - b.x0; }
float boxH(Box b) { return b.y1 - b.y0; }

// A preset overrides just the fields it names, and the rest keep the PanelStyle defaults. An
// unknown name is not an error; it returns those defaults unchanged.
PanelStyle panelPreset(const std::string& name)
{
    PanelStyle s;
    if (name == "paper") {
        s.top = pal::paper;
        s.bottom = pal::paperDark;
        s.rim = hex(0xc98b4a);
        s.rimDark = hex(0x8a5a2b);
        s.grain = 0.08f;
    } else if (name == "glass") {
        s.top = hex(0x23284f, 0.78f);
        s.bottom = hex(0x151834, 0.85f);
        s.rim = hex(0x9fb7ff, 0.9f);
        s.rimDark = hex(0x5c6bb0, 0.9f);
        s.innerLine = false;
        s.shadow = false;
    } else if (name == "inner") {
        s.top = hex(0x262a64);
        s.bottom = hex(0x1d2052);
        s.rim = hex(0x7f86d9);
        s.rimDark = hex(0x565cb0);
        s.shadow = false;
        s.innerLine = false;
    } else if (name == "wood") {
        s.top = hex(0xb7773f);
        s.bottom = hex(0x8a5329);
        s.rim = hex(0xf1c27d);
        s.rimDark = hex(0x6e3d1c);
        s.grain = 0.12f;
    } else if (name == "teal") {
        s.top = hex(0x3ad0c0);
        s.bottom = hex(0x1a8f87);
        s.rim = hex(0xe8fffb);
        s.rimDark = hex(0x0f5d57);
    } else if (name == "cream") {
        s.top = pal::cream;
        s.bottom = hex(0xf3ddb0);
        s.rim = hex(0xffffff);
        s.rimDark = hex(0xc7a26a);
        s.shadow = false;
    }
    return s;
}

void drawPanel(Image& img, Box b, const PanelStyle& s)
{
    const float m = std::min(boxW(b), boxH(b));
    // A negative radius or rimWidth asks for a size derived from the shorter side. A 200 x 100 box
    // gives r = 18 and rim = 4.5. Both hit their caps of 28 and 7 at a side of about 156, while
    // the rim stops shrinking at 2 pixels.
    const float r = s.radius >= 0.f ? s.radius : std::min(m * 0.18f, 28.f);
    const float rim = s.rimWidth >= 0.f ? s.rimWidth : std::max(2.f, std::min(m * 0.045f, 7.f));
    if (s.shadow) {
        // The shadow shape already ends at the bottom of the box before it is shifted and blurred,
        // so its soft edge runs a little past b.
        const Box sb{b.x0 + rim, b.y0 + rim * 1.5f, b.x1 - rim, b.y1};
        shadow(img, rrect(sb.x0, sb.y0, sb.x1, sb.y1, r), {0, rim * 0.6f}, rim * 1.2f, withAlpha(pal::ink, 0.45f * s.alpha));
    }
    // With a shadow the panel is lifted clear of the bottom by 1.6 rims, leaving a strip where the
    // shadow shows. Without one it fills the whole box, and the ink edge below then sticks out 1.5
    // pixels beyond b.
    const Box ob = s.shadow ? Box{b.x0 + rim * 0.5f, b.y0 + rim * 0.5f, b.x1 - rim * 0.5f, b.y1 - rim * 1.6f} : b;
    const SP outer = rrect(ob.x0, ob.y0, ob.x1, ob.y1, r);
    fill(img, grow(outer, 1.5f), withAlpha(pal::ink, s.alpha));
    // The rim is painted as a full shape, not as a ring, and the face later covers its middle. A
    // translucent face, as in the glass preset, therefore lets the rim and ink colours show
    // through.
    fill(img, outer, Paint::vertical(ob.y0, ob.y1, s.rim, s.rimDark), s.alpha);
    // Taking the rim width off the radius keeps the rim equally wide around the corners: r = 18
    // and rim = 4.5 give 13.5. The floor of 1 covers rims thicker than the radius.
    const SP inner = rrect(ob.x0 + rim, ob.y0 + rim, ob.x1 - rim, ob.y1 - rim, std::max(1.f, r - rim));
    fill(img, grow(inner, 1.f), withAlpha(s.rimDark, s.alpha));
    Paint face = Paint::vertical(ob.y0 + rim, ob.y1 - rim, s.top, s.bottom);
    // The seed is fixed, so repeated runs give the same texture. grain() changes the paint in
    // place, which is why its result is not assigned.
    if (s.grain > 0.f)
        face.grain(s.grain, 6.f, 77u);
    fill(img, inner, face, s.alpha);
    if (s.innerLine) {
        const float d = rim * 1.6f;
        stroke(img, rrect(ob.x0 + d, ob.y0 + d, ob.x1 - d, ob.y1 - d, std::max(1.f, r - d)), withAlpha(pal::white, 0.22f * s.alpha), 1.5f);
    }
    // A soft sheen over the upper part.
    const SP sheen = intersect(inner, ellipse({(ob.x0 + ob.x1) * 0.5f, ob.y0}, boxW(ob) * 0.75f, boxH(ob) * 0.35f));
    // The ellipse is centred on the top edge, so its lower half does the work: it reaches 35% down
    // in the middle and about 26% at the sides. Intersecting with the inner shape keeps the sheen
    // off the rim.
    fill(img, sheen, withAlpha(pal::white, 0.08f * s.alpha));
}

// Unknown colours keep the ButtonStyle defaults. Darkening comes after the choice of colour, so it
// applies to those defaults as well.
ButtonStyle buttonPreset(const std::string& colour, bool pressed)
{
    ButtonStyle s;
    s.pressed = pressed;
    if (colour == "teal") {
        s.face = pal::teal;
        s.faceDark = pal::tealDark;
    } else if (colour == "berry" || colour == "red") {
        s.face = pal::berry;
        s.faceDark = pal::berryDark;
    } else if (colour == "violet") {
        s.face = pal::violet;
        s.faceDark = pal::violetDark;
    } else if (colour == "gold") {
        s.face = pal::gold;
        s.faceDark = pal::goldDark;
    } else if (colour == "grey") {
        s.face = pal::grey;
        s.faceDark = pal::greyDark;
    } else if (colour == "green") {
        s.face = hex(0x7ad64a);
        s.faceDark = hex(0x3f9a2c);
    } else if (colour == "blue") {
        s.face = hex(0x55a8ff);
        s.faceDark = hex(0x2a62d0);
    } else if (colour == "cream") {
        s.face = pal::cream;
        s.faceDark = hex(0xd9b477);
        s.text = pal::ink;
    }
    if (pressed) {
        s.face = shade(s.face, -0.12f);
        s.faceDark = shade(s.faceDark, -0.12f);
    }
    return s;
}

// Returns the bounds of the face rather than of b, so a caller that places a label by the result
// follows the face down when the button is pressed.
Box drawButton(Image& img, Box b, const ButtonStyle& s)
{
    const float h = boxH(b), w = boxW(b);
    const float ow = std::max(1.5f, std::min(w, h) * 0.05f);
    // Pressing takes 0.06h off the depth and adds 0.06h to the shift, so the face moves down
    // without changing height. For h = 100 and ow = 5 it spans 5 to 86 released and 11 to 92
    // pressed, and the base ends at 95 both times. Change these factors together.
    const float depth = s.pressed ? h * 0.03f : h * 0.09f;
    const float shift = s.pressed ? h * 0.06f : 0.f;
    auto shapeAt = [&](float top, float bottom) -> SP {
        if (s.round) {
            // A round button takes the smaller of the width and the given height, so it stays a
            // circle centred in a wide box, and s.radius is ignored.
            const float r = std::min(w, bottom - top) * 0.5f - ow;
            return circle({(b.x0 + b.x1) * 0.5f, (top + bottom) * 0.5f}, r);
        }
        const float rr = s.radius >= 0.f ? s.radius : (bottom - top) * 0.42f;
        return rrect(b.x0 + ow, top, b.x1 - ow, bottom, rr);
    };
    const float top = b.y0 + ow + shift;
    const float faceBottom = b.y1 - ow - depth - (s.pressed ? 0.f : 0.f) - (s.pressed ? 0.f : 0.f);
    const SP base = shapeAt(top + depth, faceBottom + depth);
    const SP face = shapeAt(top, faceBottom);
    // One silhouette around base and face together gives a single outline with no ink line between
    // them. The shapes were inset by ow, so growing a rounded rectangle by ow brings it back to
    // the sides of b.
    fill(img, grow(unite(base, face), ow), pal::ink);
    // The face covers most of the base, leaving a strip `depth` pixels high at the bottom that
    // reads as the button's thickness.
    fill(img, base, shade(s.faceDark, -0.25f));
    fill(img, face, Paint::vertical(top, faceBottom, shade(s.face, 0.18f), s.faceDark));
    // Inner bevel and highlight.
    stroke(img, grow(face, -ow * 0.9f), withAlpha(pal::white, 0.25f), ow * 0.8f);
    const Box fb = face->bounds;
    drawGloss(img, face, fb, s.pressed ? 0.25f : 0.4f);
    return fb;
}

// The box b should be the bounds of the shape, since the highlight is placed from b but clipped by
// the shape. Shrinking the shape by 8% of the shorter side leaves an unlit margin. The ellipse
// ends 52% down, close to where the gradient has faded to 0.02, so no hard lower edge shows.
void drawGloss(Image& img, const SP& shape, Box b, float strength)
{
    const SP hi = intersect(grow(shape, -std::min(boxW(b), boxH(b)) * 0.08f),
                            ellipse({(b.x0 + b.x1) * 0.5f, b.y0 + boxH(b) * 0.1f}, boxW(b) * 0.62f, boxH(b) * 0.42f));
    fill(img, hi, Paint::vertical(b.y0, b.y0 + boxH(b) * 0.5f, withAlpha(pal::white, strength), withAlpha(pal::white, 0.02f)));
}

// Lengths here follow the size passed in. The ink and brown presets set no outline, and an unknown
// name gives white text with an ink outline.
TextStyle captionStyle(const std::string& preset, float size)
{
    TextStyle t;
    t.size = size;
    t.face = FontFace::Bold;
    const float ow = std::max(1.5f, size * 0.09f);
    if (preset == "title") {
        // Both ends are the same gold, so this fill is flat. drawCaption replaces it with a real
        // gradient once the text has been measured.
        t.fill = Paint::vertical(0, 1, pal::gold, pal::gold);
        t.outline = pal::ink;
        t.outlineWidth = ow * 1.2f;
        t.shadow = withAlpha(pal::ink, 0.5f);
        t.shadowOffset = {0, size * 0.08f};
        t.shadowBlur = size * 0.05f;
    } else if (preset == "cream") {
        t.fill = pal::cream;
        t.outline = hex(0x5a3a1a);
        t.outlineWidth = ow;
    } else if (preset == "ink") {
        t.fill = pal::ink;
    } else if (preset == "brown") {
        t.fill = hex(0x6b3f1d);
    } else if (preset == "grey") {
        t.fill = hex(0xd8d9e3);
        t.outline = pal::greyDark;
        t.outlineWidth = ow;
    } else {
        t.fill = pal::white;
        t.outline = pal::ink;
        t.outlineWidth = ow;
    }
    return t;
}

void drawCaption(Image& img, const std::string& text, Box b, const std::string& preset, float maxSize)
{
    TextStyle t = captionStyle(preset, std::min(maxSize, boxH(b) * 1.1f));
    t.size = fitTextSize(text, t, boxW(b), boxH(b));
    // captionStyle worked from the size before fitting, so the outline is derived again from the
    // fitted one. At size 40 the normal factor gives 3.6, rounded to 4 pixels; small text keeps at
    // least 1 pixel unless the preset has no outline.
    t.outlineWidth = preset == "ink" || preset == "brown" ? 0.f : std::max(1.f, std::round(t.size * (preset == "title" ? 0.11f : 0.09f)));
    if (preset == "title") {
        // Gold gradient from top to bottom of the text box.
        const V2 m = measureText(text, t);
        // The gradient follows the measured text, not the box. Text 40 high in a box from 0 to 100
        // runs from 30 to 70, with pure gold at 48. Both ends share x = 0, so the colour varies
        // with y alone.
        const float y0 = (b.y0 + b.y1) * 0.5f - m.y * 0.5f;
        t.fill = Paint::linear({0, y0}, {0, y0 + m.y}, {{0.f, hex(0xfff3b0)}, {0.45f, pal::gold}, {1.f, hex(0xf08a16)}});
    }
    drawText(img, text, centre(b), 0.5f, 0.5f, t);
}

void drawCoin(Image& img, V2 c, float r)
{
    fill(img, circle(c, r), pal::ink);
    // This darker disc sits lower than the face drawn next. It shows as a crescent about 0.13r
    // thick at the bottom, giving the coin an edge, while the face covers it at the top.
    fill(img, circle({c.x, c.y + r * 0.06f}, r * 0.9f), hex(0xc77d0a));
    // The highlight centre lies up and to the left. The gradient radius of 1.3r is the distance
    // from there to the far lower right edge of the face, so the darkest stop lands right at that
    // edge.
    fill(img, circle({c.x, c.y - r * 0.03f}, r * 0.86f), Paint::radial({c.x - r * 0.3f, c.y - r * 0.35f}, r * 1.3f, {{0.f, hex(0xfff2a8)}, {0.5f, pal::gold}, {1.f, hex(0xe39a12)}}));
    stroke(img, circle({c.x, c.y - r * 0.03f}, r * 0.62f), withAlpha(hex(0xc77d0a), 0.8f), r * 0.08f);
    fill(img, star({c.x, c.y - r * 0.02f}, r * 0.38f, r * 0.17f, 5), withAlpha(hex(0xd88a0c), 0.9f));
    fill(img, ellipse({c.x - r * 0.32f, c.y - r * 0.42f}, r * 0.22f, r * 0.12f), withAlpha(pal::white, 0.7f));
}

// The gem is not vertically centred on c: it reaches 0.7r up and 0.9r down. With its ink it spans
// 1.04r to each side, slightly more than r, so leave room for that when choosing r.
void drawDiamond(Image& img, V2 c, float r)
{
    const std::vector<V2> outline{{c.x - r * 0.95f, c.y - r * 0.25f}, {c.x - r * 0.55f, c.y - r * 0.7f}, {c.x + r * 0.55f, c.y - r * 0.7f},
                                  {c.x + r * 0.95f, c.y - r * 0.25f}, {c.x, c.y + r * 0.9f}};
    const SP gem = polygon(outline);
    fill(img, grow(gem, r * 0.09f), pal::ink);
    fill(img, gem, Paint::vertical(c.y - r * 0.7f, c.y + r * 0.9f, hex(0x9ff3ff), hex(0x1f8fe0)));
    // Facets.
    fill(img, polygon({{c.x - r * 0.95f, c.y - r * 0.25f}, {c.x + r * 0.95f, c.y - r * 0.25f}, {c.x + r * 0.55f, c.y - r * 0.7f}, {c.x - r * 0.55f, c.y - r * 0.7f}}),
         withAlpha(pal::white, 0.35f));
    // The tinted facets reuse the outline's corners and its bottom point, so moving an outline
    // point means moving them too. The lower left facet gets no tint, which makes the light seem
    // to come from that side.
    fill(img, polygon({{c.x - r * 0.3f, c.y - r * 0.25f}, {c.x + r * 0.3f, c.y - r * 0.25f}, {c.x, c.y + r * 0.9f}}), withAlpha(hex(0x6fd8ff), 0.6f));
    fill(img, polygon({{c.x + r * 0.3f, c.y - r * 0.25f}, {c.x + r * 0.95f, c.y - r * 0.25f}, {c.x, c.y + r * 0.9f}}), withAlpha(hex(0x1560b8), 0.35f));
    fill(img, polygon({{c.x - r * 0.55f, c.y - r * 0.6f}, {c.x - r * 0.25f, c.y - r * 0.6f}, {c.x - r * 0.45f, c.y - r * 0.35f}}), withAlpha(pal::white, 0.8f));
}

// Each name picks a shape described in a unit square, which is then outlined and filled in one
// common step at the end. Coin and diamond paint themselves and return early, so col and outlined
// have no effect on them.
void drawIcon(Image& img, const std::string& name, Box b, Col col, bool outlined)
{
    const float s = std::min(boxW(b), boxH(b));
    const V2 c = centre(b);
    // Maps unit coordinates to the largest square centred in b. For a 200 x 100 box at the origin,
    // s = 100 and P(0.3, 0.18) is (70, 18). Where a call takes just .x or .y of the result, the
    // other argument does not matter.
    auto P = [&](float x, float y) { return V2{c.x + (x - 0.5f) * s, c.y + (y - 0.5f) * s}; };
    const float ow = outlined ? std::max(1.5f, s * 0.06f) : 0.f;
    SP shape;
    if (name == "play") {
        shape = polygon({P(0.3f, 0.18f), P(0.82f, 0.5f), P(0.3f, 0.82f)});
        shape = grow(shape, s * 0.03f);
    } else if (name == "pause") {
        shape = unite(rrect(P(0.24f, 0.18f).x, P(0, 0.18f).y, P(0.43f, 0).x, P(0, 0.82f).y, s * 0.05f),
                      rrect(P(0.57f, 0).x, P(0, 0.18f).y, P(0.76f, 0).x, P(0, 0.82f).y, s * 0.05f));
    } else if (name == "restart" || name == "reset") {
        // The band covers 290 degrees. The gap lies between 230 and 300, around straight up,
        // because y points down and 270 is the top. The arrowhead sits at the -60 end.
        shape = arc(P(0.5f, 0.52f), s * 0.27f, s * 0.13f, -60.f, 230.f);
        shape = unite(shape, arrowHead(P(0.7f, 0.2f), -30.f, s * 0.2f));
        if (name == "reset") {
            // Replaces the restart shape completely. Two arcs of 140 degrees leave gaps of 40
            // degrees at the left and right, where the arrowheads go.
            shape = unite(arc(P(0.5f, 0.5f), s * 0.28f, s * 0.12f, 20.f, 160.f), arc(P(0.5f, 0.5f), s * 0.28f, s * 0.12f, 200.f, 340.f));
            shape = unite(shape, arrowHead(P(0.18f, 0.42f), 100.f, s * 0.16f));
            shape = unite(shape, arrowHead(P(0.82f, 0.58f), -80.f, s * 0.16f));
        }
    } else if (name == "back") {
        shape = unite(polygon({P(0.14f, 0.5f), P(0.48f, 0.2f), P(0.48f, 0.8f)}), rrect(P(0.4f, 0).x, P(0, 0.39f).y, P(0.84f, 0).x, P(0, 0.61f).y, s * 0.05f));
    } else if (name == "next" || name == "arrow_right") {
        shape = polygon({P(0.3f, 0.16f), P(0.8f, 0.5f), P(0.3f, 0.84f), P(0.3f, 0.62f), P(0.52f, 0.5f), P(0.3f, 0.38f)});
        if (name == "arrow_right")
            shape = polygon({P(0.25f, 0.2f), P(0.8f, 0.5f), P(0.25f, 0.8f)});
    } else if (name == "prev") {
        // Mirror image of "next", with every x replaced by 1 - x; change the two together.
        shape = polygon({P(0.7f, 0.16f), P(0.2f, 0.5f), P(0.7f, 0.84f), P(0.7f, 0.62f), P(0.48f, 0.5f), P(0.7f, 0.38f)});
    } else if (name == "arrow_up") {
        shape = polygon({P(0.5f, 0.18f), P(0.82f, 0.75f), P(0.18f, 0.75f)});
    } else if (name == "arrow_down") {
        shape = polygon({P(0.18f, 0.25f), P(0.82f, 0.25f), P(0.5f, 0.82f)});
    } else if (name == "grid") {
        std::vector<SP> cells;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Cells are 0.19 wide at a pitch of 0.24, so the gaps are 0.05 and the grid runs
                // from 0.17 to 0.84.
                const V2 p = P(0.17f + 0.24f * static_cast<float>(i), 0.17f + 0.24f * static_cast<float>(j));
                cells.push_back(rrect(p.x, p.y, p.x + s * 0.19f, p.y + s * 0.19f, s * 0.04f));
            }
        shape = unite(cells);
    } else if (name == "speaker") {
        shape = polygon({P(0.14f, 0.38f), P(0.3f, 0.38f), P(0.52f, 0.18f), P(0.52f, 0.82f), P(0.3f, 0.62f), P(0.14f, 0.62f)});
        // Both sound waves share the centre of the cone's mouth, so they stay concentric; -50 to
        // 50 degrees faces right.
        shape = unite(shape, arc(P(0.52f, 0.5f), s * 0.17f, s * 0.07f, -50.f, 50.f));
        shape = unite(shape, arc(P(0.52f, 0.5f), s * 0.31f, s * 0.07f, -50.f, 50.f));
    } else if (name == "note") {
        shape = unite(ellipse(P(0.36f, 0.74f), s * 0.14f, s * 0.1f), ellipse(P(0.72f, 0.64f), s * 0.14f, s * 0.1f));
        shape = unite(shape, rect(P(0.45f, 0).x, P(0, 0.24f).y, P(0.5f, 0).x, P(0, 0.74f).y));
        shape = unite(shape, rect(P(0.81f, 0).x, P(0, 0.14f).y, P(0.86f, 0).x, P(0, 0.64f).y));
        // The beam's corners repeat the stems' outer edges and tops, so a moved stem needs the
        // beam moved as well.
        shape = unite(shape, polygon({P(0.45f, 0.24f), P(0.86f, 0.14f), P(0.86f, 0.27f), P(0.45f, 0.37f)}));
    } else if (name == "plane") {
        shape = capsule(P(0.16f, 0.55f), P(0.84f, 0.5f), s * 0.09f);
        shape = unite(shape, polygon({P(0.38f, 0.5f), P(0.62f, 0.5f), P(0.45f, 0.86f), P(0.34f, 0.86f)}));
        shape = unite(shape, polygon({P(0.42f, 0.5f), P(0.6f, 0.5f), P(0.48f, 0.2f), P(0.4f, 0.2f)}));
        shape = unite(shape, polygon({P(0.14f, 0.55f), P(0.26f, 0.55f), P(0.2f, 0.28f), P(0.12f, 0.28f)}));
    } else if (name == "turret") {
        // A round tower with battlements and a glowing window.
        shape = rrect(P(0.28f, 0).x, P(0, 0.34f).y, P(0.72f, 0).x, P(0, 0.8f).y, s * 0.03f);
        for (int i = 0; i < 3; ++i) {
            // The three battlements start at 0.24, 0.43 and 0.62 and are 0.14 wide, so they end at
            // 0.76, flush with the band below that joins them to the tower.
            const float x = 0.24f + 0.19f * static_cast<float>(i);
            shape = unite(shape, rect(P(x, 0).x, P(0, 0.18f).y, P(x + 0.14f, 0).x, P(0, 0.36f).y));
        }
        shape = unite(shape, rect(P(0.24f, 0).x, P(0, 0.3f).y, P(0.76f, 0).x, P(0, 0.38f).y));
        shape = unite(shape, rrect(P(0.18f, 0).x, P(0, 0.76f).y, P(0.82f, 0).x, P(0, 0.88f).y, s * 0.03f));
        // The window and door are cut last, because a union made afterwards could fill them in
        // again. The door reaches 0.8, so it also notches the foot.
        shape = subtract(shape, unite(circle(P(0.5f, 0.5f), s * 0.08f), rrect(P(0.43f, 0).x, P(0, 0.64f).y, P(0.57f, 0).x, P(0, 0.8f).y, s * 0.05f)));
    } else if (name == "lock") {
        // 180 to 360 degrees is the upper half of the shackle. The legs continue the band, 0.1
        // wide around 0.5 - 0.19 = 0.31 and 0.69, and run into the body, which starts at 0.47.
        shape = unite(arc(P(0.5f, 0.42f), s * 0.19f, s * 0.1f, 180.f, 360.f),
                      unite(rect(P(0.26f, 0).x, P(0, 0.42f).y, P(0.36f, 0).x, P(0, 0.5f).y), rect(P(0.64f, 0).x, P(0, 0.42f).y, P(0.74f, 0).x, P(0, 0.5f).y)));
        shape = unite(shape, rrect(P(0.18f, 0).x, P(0, 0.47f).y, P(0.82f, 0).x, P(0, 0.88f).y, s * 0.08f));
        shape = subtract(shape, unite(circle(P(0.5f, 0.62f), s * 0.06f), rect(P(0.47f, 0).x, P(0, 0.62f).y, P(0.53f, 0).x, P(0, 0.76f).y)));
    } else if (name == "star") {
        shape = star(P(0.5f, 0.53f), s * 0.42f, s * 0.19f, 5);
    } else if (name == "spark") {
        shape = star(P(0.5f, 0.5f), s * 0.46f, s * 0.1f, 4);
    } else if (name == "coin") {
        drawCoin(img, c, s * 0.45f);
        return;
    } else if (name == "diamond") {
        drawDiamond(img, c, s * 0.45f);
        return;
    } else if (name == "lightning") {
        shape = polygon({P(0.58f, 0.06f), P(0.22f, 0.56f), P(0.47f, 0.56f), P(0.38f, 0.94f), P(0.8f, 0.4f), P(0.54f, 0.4f), P(0.68f, 0.06f)});
    } else if (name == "plus") {
        shape = unite(rrect(P(0.14f, 0).x, P(0, 0.39f).y, P(0.86f, 0).x, P(0, 0.61f).y, s * 0.05f),
                      rrect(P(0.39f, 0).x, P(0, 0.14f).y, P(0.61f, 0).x, P(0, 0.86f).y, s * 0.05f));
    } else if (name == "equal") {
        shape = unite(rrect(P(0.14f, 0).x, P(0, 0.24f).y, P(0.86f, 0).x, P(0, 0.43f).y, s * 0.05f),
                      rrect(P(0.14f, 0).x, P(0, 0.57f).y, P(0.86f, 0).x, P(0, 0.76f).y, s * 0.05f));
    } else if (name == "check") {
        // The two strokes share an end point, so their round caps form a smooth corner.
        shape = unite(capsule(P(0.2f, 0.52f), P(0.42f, 0.74f), s * 0.08f), capsule(P(0.42f, 0.74f), P(0.8f, 0.28f), s * 0.08f));
    } else if (name == "cross") {
        shape = unite(capsule(P(0.24f, 0.24f), P(0.76f, 0.76f), s * 0.09f), capsule(P(0.76f, 0.24f), P(0.24f, 0.76f), s * 0.09f));
    } else if (name == "trophy") {
        shape = unite(polygon({P(0.24f, 0.14f), P(0.76f, 0.14f), P(0.7f, 0.5f), P(0.5f, 0.6f), P(0.3f, 0.5f)}),
                      rrect(P(0.44f, 0).x, P(0, 0.55f).y, P(0.56f, 0).x, P(0, 0.76f).y, s * 0.02f));
        shape = unite(shape, rrect(P(0.28f, 0).x, P(0, 0.74f).y, P(0.72f, 0).x, P(0, 0.88f).y, s * 0.04f));
        // The left handle uses the half circle from 90 to 270 degrees and the right one -90 to 90,
        // so both bulge away from the cup.
        shape = unite(shape, unite(arc(P(0.26f, 0.3f), s * 0.12f, s * 0.06f, 90.f, 270.f), arc(P(0.74f, 0.3f), s * 0.12f, s * 0.06f, -90.f, 90.f)));
    } else if (name == "heart") {
        shape = unite(unite(circle(P(0.34f, 0.38f), s * 0.2f), circle(P(0.66f, 0.38f), s * 0.2f)),
                      polygon({P(0.15f, 0.46f), P(0.85f, 0.46f), P(0.5f, 0.86f)}));
    } else if (name == "sun") {
        std::vector<SP> parts{circle(P(0.5f, 0.5f), s * 0.2f)};
        for (int i = 0; i < 8; ++i) {
            // Copies the top ray around the centre in steps of 45 degrees. It starts 0.3 out with
            // a cap of 0.045, leaving a gap of 0.055 to the disc of radius 0.2.
            const V2 a = rotated(P(0.5f, 0.2f), 45.f * static_cast<float>(i), P(0.5f, 0.5f));
            const V2 e = rotated(P(0.5f, 0.07f), 45.f * static_cast<float>(i), P(0.5f, 0.5f));
            parts.push_back(capsule(a, e, s * 0.045f));
        }
        shape = unite(parts);
    } else if (name == "moon") {
        shape = subtract(circle(P(0.48f, 0.5f), s * 0.36f), circle(P(0.66f, 0.38f), s * 0.3f));
        // Added after the subtraction, since the circle that hollows the moon reaches into the
        // star and would cut it too.
        shape = unite(shape, star(P(0.74f, 0.68f), s * 0.1f, s * 0.04f, 4));
    } else if (name == "book") {
        shape = unite(polygon({P(0.1f, 0.24f), P(0.48f, 0.3f), P(0.48f, 0.86f), P(0.1f, 0.78f)}),
                      polygon({P(0.52f, 0.3f), P(0.9f, 0.24f), P(0.9f, 0.78f), P(0.52f, 0.86f)}));
    } else if (name == "gamepad") {
        shape = unite(rrect(P(0.12f, 0).x, P(0, 0.3f).y, P(0.88f, 0).x, P(0, 0.66f).y, s * 0.15f),
                      unite(circle(P(0.25f, 0.66f), s * 0.14f), circle(P(0.75f, 0.66f), s * 0.14f)));
    } else {
        // An unknown name draws a plain dot instead of failing.
        shape = circle(c, s * 0.3f);
    }
    // The grown ink shape goes under the fill, leaving a border of ow visible. Keep new icons
    // between 0.06 and 0.94, as "lightning" does, so that a border of 0.06 stays inside the
    // square.
    if (ow > 0.f)
        fill(img, grow(shape, ow), pal::ink);
    // The gradient spans the full height of b, not the centred square, so an icon in a tall box
    // shows just the middle part of it.
    fill(img, shape, Paint::vertical(b.y0, b.y1, shade(col, 0.25f), shade(col, -0.1f)));
}

}  // namespace assetgen
