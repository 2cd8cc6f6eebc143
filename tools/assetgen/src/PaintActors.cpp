// Planes, props, the combo badge, and the battle's effects.
#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace assetgen {

namespace {

// Angles come in two units here: std::sin and std::cos take radians built from this constant,
// while rotate, rotated and star take degrees, so a value passed from one group to the other needs
// converting.
constexpr float kPi = 3.14159265358979f;

// Builds one of three aircraft from simple shapes laid out on a 192 by 128 grid, joins them into
// one body, then paints outline, body, stripe, emblem, canopy and gloss from back to front. Type 0
// has skids and a rotor mast, and types 1 and 2 share a winged layout with different proportions.
void planeBody(Image& img, int type, bool asShadow)
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const float kx = w / 192.f, ky = h / 128.f;
    // P scales x and y separately so positions follow the image's proportions, while radii and
    // line widths use the smaller factor k and stay round. On a 384 by 128 image kx is 2, ky is 1
    // and k is 1. Calls such as P(98, 0).x borrow the scaling of one axis and ignore the other.
    auto P = [&](float x, float y) { return V2{x * kx, y * ky}; };
    const float k = std::min(kx, ky);
    const float ow = 3.f * k;
    Col main = hex(0x3fcf8e), dark = hex(0x1f8a5a), accent = pal::white;
    if (type == 1) {
        main = hex(0xff6a3c);
        dark = hex(0xb8321a);
        accent = hex(0xffe08a);
    } else if (type == 2) {
        main = hex(0x7a66ff);
        dark = hex(0x3a2aa8);
        accent = hex(0xffe45a);
    }
    // The aircraft is finished on its own layer, so the silhouette step further down sees only the
    // aircraft and not what img already holds.
    Image layer(img.width(), img.height());
    std::vector<SP> parts;
    SP canopy;
    if (type == 0) {
        parts.push_back(ellipse(P(108, 72), 62.f * k, 30.f * k));
        parts.push_back(taper(P(60, 72), P(12, 64), 12.f * k, 6.f * k));
        parts.push_back(polygon({P(4, 40), P(22, 44), P(26, 70), P(10, 70)}));
        parts.push_back(rrect(P(98, 0).x, P(0, 20).y, P(108, 0).x, P(0, 46).y, 3.f * k));
        parts.push_back(circle(P(103, 20), 7.f * k));
        // Skids.
        parts.push_back(capsule(P(70, 112), P(150, 112), 4.f * k));
        parts.push_back(capsule(P(88, 96), P(84, 112), 3.f * k));
        parts.push_back(capsule(P(134, 96), P(138, 112), 3.f * k));
        // The second ellipse is the hull shrunk from 62 by 30 to 58 by 27, so the glass is cut off
        // just inside the hull edge and leaves a strip of body colour round the nose.
        canopy = intersect(ellipse(P(140, 66), 32.f * k, 24.f * k), ellipse(P(108, 72), 58.f * k, 27.f * k));
    } else {
        // Three numbers shape the winged types: where the tail starts, the height of the
        // centreline and the half-thickness of the fuselage. Wings, fins, nozzle and canopy are
        // offsets from them, so moving cy moves them together; the stripe and the emblem use fixed
        // heights and have to be moved by hand.
        const float tail = type == 1 ? 17.f : 26.f;
        const float cy = type == 1 ? 62.f : 54.f;
        const float thick = type == 1 ? 17.f : 22.f;
        parts.push_back(taper(P(tail + 6.f, cy), P(178, cy + 4.f), thick * 0.75f * k, thick * 0.5f * k));
        parts.push_back(ellipse(P(120, cy + 2.f), 58.f * k, thick * k));
        parts.push_back(polygon({P(150, cy + 6.f), P(190, cy + 6.f), P(150, cy + 16.f)}));
        // Wings and fins.
        parts.push_back(polygon({P(112, cy + 4.f), P(138, cy + 4.f), P(86, cy + 46.f), P(66, cy + 46.f)}));
        parts.push_back(polygon({P(tail + 4.f, cy - 4.f), P(tail + 34.f, cy - 4.f), P(tail + 14.f, cy - 34.f), P(tail + 2.f, cy - 34.f)}));
        if (type == 2)
            parts.push_back(polygon({P(tail + 4.f, cy + 4.f), P(tail + 30.f, cy + 4.f), P(tail + 10.f, cy + 28.f), P(tail, cy + 28.f)}));
        // Exhaust nozzle at the tail.
        parts.push_back(rrect(P(tail - 4.f, 0).x, P(0, cy - thick * 0.55f).y, P(tail + 10.f, 0).x, P(0, cy + thick * 0.55f).y, 4.f * k));
        // The rectangle ends at the centreline and removes the lower part of the ellipse. For type
        // 1 the ellipse reaches from about y 36.7 to 68.7 and is cut flat at 62.
        canopy = intersect(ellipse(P(138, cy - thick * 0.55f), 30.f * k, 16.f * k), rect(0, 0, w, P(0, cy).y));
    }
    const SP body = unite(parts);
    // The outline is the joined body grown by ow and filled with ink, then covered by the body
    // itself, so only a rim of width ow shows. Growing the union rather than each part keeps ink
    // off the seams between parts.
    fill(layer, grow(body, ow), pal::ink);
    fill(layer, body, Paint::vertical(P(0, 30).y, P(0, 110).y, shade(main, 0.3f), dark));
    // Belly stripe and emblem.
    fill(layer, intersect(body, rect(0, P(0, type == 0 ? 80 : 66).y, w, P(0, type == 0 ? 88 : 71).y)), withAlpha(accent, 0.9f));
    if (type == 2) {
        fill(layer, polygon({P(96, 48), P(84, 64), P(94, 64), P(88, 78), P(104, 58), P(94, 58), P(100, 48)}), accent);
    } else {
        fill(layer, grow(star(P(90, type == 0 ? 66 : 56), 9.f * k, 4.f * k, 5), 1.5f), pal::ink);
        fill(layer, star(P(90, type == 0 ? 66 : 56), 9.f * k, 4.f * k, 5), accent);
    }
    fill(layer, grow(canopy, ow * 0.8f), pal::ink);
    fill(layer, canopy, Paint::vertical(canopy->bounds.y0, canopy->bounds.y1, hex(0xd8f6ff), hex(0x5ab8ff)));
    // The highlight is placed by fractions of the canopy's bounds, so it fits either canopy shape
    // without its own coordinates, and the intersection keeps it on the glass.
    fill(layer, intersect(canopy, ellipse({canopy->bounds.x0 + boxW(canopy->bounds) * 0.35f, canopy->bounds.y0 + boxH(canopy->bounds) * 0.3f},
                                           boxW(canopy->bounds) * 0.25f, boxH(canopy->bounds) * 0.2f)),
         withAlpha(pal::white, 0.8f));
    drawGloss(layer, body, body->bounds, 0.25f);
    // Done after all painting, so outline, canopy and emblem merge into the same flat shape.
    if (asShadow)
        layer = silhouette(layer, withAlpha(hex(0x1b1d45), 0.7f));
    composite(img, layer, 0, 0);
}

SP gemShape(V2 c, float r, float tilt)
{
    return rotate(polygon({{c.x, c.y - r}, {c.x + r * 0.5f, c.y - r * 0.35f}, {c.x + r * 0.5f, c.y + r * 0.45f}, {c.x, c.y + r}, {c.x - r * 0.5f, c.y + r * 0.45f},
                           {c.x - r * 0.5f, c.y - r * 0.35f}}),
                  tilt, c);
}

void drawGem(Image& img, V2 c, float r, float tilt, Col col)
{
    const SP g = gemShape(c, r, tilt);
    // The outline grows with the gem but keeps at least 1.5 pixels; the 8 percent rule takes over
    // above r = 18.75, so r = 50 gives 4 pixels.
    fill(img, grow(g, std::max(1.5f, r * 0.08f)), pal::ink);
    // The gradient runs across the image's diagonal and ignores the tilt, so gems at different
    // angles are still lit from the upper left.
    fill(img, g, Paint::linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, {{0.f, shade(col, 0.6f)}, {0.5f, col}, {1.f, shade(col, -0.4f)}}));
    // The half that is lightened is turned by the same tilt as the gem, which keeps the facet's
    // edge on the line between its two points.
    fill(img, intersect(g, rotate(rect(c.x - r, c.y - r, c.x, c.y + r), tilt, c)), withAlpha(pal::white, 0.22f));
    fill(img, rotate(polygon({{c.x - r * 0.25f, c.y - r * 0.6f}, {c.x - r * 0.05f, c.y - r * 0.6f}, {c.x - r * 0.2f, c.y}}), tilt, c), withAlpha(pal::white, 0.8f));
}

// Draws six arms 60 degrees apart, each made pointing up and then turned about c. Two pairs of
// twigs leave each arm at 0.45r and 0.7r and end 0.2r further out, at 0.65r and 0.9r, so they stay
// short of the arm's tip.
void snowflake(Image& img, V2 c, float r, Col col, float width)
{
    std::vector<SP> arms;
    for (int i = 0; i < 6; ++i) {
        const float a = 60.f * static_cast<float>(i);
        const V2 tip = rotated({c.x, c.y - r}, a, c);
        arms.push_back(capsule(c, tip, width));
        for (float f : {0.45f, 0.7f}) {
            const V2 base = rotated({c.x, c.y - r * f}, a, c);
            arms.push_back(capsule(base, rotated({c.x - r * 0.22f, c.y - r * (f + 0.2f)}, a, c), width * 0.8f));
            arms.push_back(capsule(base, rotated({c.x + r * 0.22f, c.y - r * (f + 0.2f)}, a, c), width * 0.8f));
        }
    }
    // Joined before the outline is grown; outlining arms one by one would lay ink across their
    // neighbours at the centre.
    const SP flake = unite(arms);
    fill(img, grow(flake, width * 0.6f), pal::ink);
    fill(img, flake, col);
}

}  // namespace

// The index counts from 1 while planeBody's types count from 0. Index 1 gives type 0, 2 gives 1, 3
// and above give 2, and 0 or less falls back to type 0.
ASSETGEN_PAINTER(paintPlane, "plane") { planeBody(img, a.index() - 1 >= 0 ? std::min(2, a.index() - 1) : 0, a.flag("silhouette")); }

ASSETGEN_PAINTER(paintLvBadge, "lv_badge")
{
    const Box b = fullBox(img);
    // The 2 pixel margin leaves room for the 1.5 pixel outline grown on the next line, which would
    // otherwise be cut at the image edge.
    const SP plate = rrect(2, 2, b.x1 - 2, b.y1 - 2, boxH(b) * 0.35f);
    fill(img, grow(plate, 1.5f), pal::ink);
    fill(img, plate, Paint::vertical(0, b.y1, hex(0xfff3b0), pal::goldDark));
    drawCaption(img, "LV", insetBox(b, boxH(b) * 0.18f), "ink");
}

// Paints a coloured bubble, then a symbol chosen by the index: 1 is a vine, 2 to 4 are gem
// clusters, and other values give a snowflake. Sizes come from the image width alone, so the
// layout expects a square image.
ASSETGEN_PAINTER(paintPropIcon, "prop_icon")
{
    const float s = static_cast<float>(img.width());
    const V2 c{s * 0.5f, s * 0.5f};
    const int kind = a.index();
    // A glassy bubble keeps every prop easy to spot and to tap.
    const Col tones[] = {hex(0x7ad64a), hex(0xff5a5a), hex(0x45e06a), hex(0x4a8cff), hex(0xa8dcff)};
    // The index counts from 1 and the table from 0; the clamp keeps the lookup inside the five
    // entries, so index 7 reads the last tone.
    const Col tone = tones[std::clamp(kind - 1, 0, 4)];
    glow(img, circle(c, s * 0.4f), s * 0.06f, withAlpha(tone, 0.8f));
    // The ink disc is 0.03s wider in radius than the glass disc drawn over it, and that difference
    // is the bubble's rim.
    fill(img, circle(c, s * 0.46f), withAlpha(pal::ink, 0.9f));
    fill(img, circle(c, s * 0.43f), Paint::radial({c.x - s * 0.12f, c.y - s * 0.14f}, s * 0.55f, {{0.f, withAlpha(shade(tone, 0.7f), 0.95f)}, {1.f, withAlpha(shade(tone, -0.35f), 0.95f)}}));
    if (kind == 1) {
        // Thorny vine curling round.
        std::vector<SP> segs;
        V2 prev{};
        for (int i = 0; i <= 40; ++i) {
            const float t = static_cast<float>(i) / 40.f;
            // The angle runs to 3.2 pi, about 1.6 turns, while the radius grows from 0.08s to
            // 0.32s, which makes the spiral. Short capsules between neighbouring points follow it
            // and thicken outwards; the first point only sets prev.
            const float a0 = t * kPi * 3.2f;
            const float r = s * (0.08f + 0.24f * t);
            const V2 p{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r};
            if (i > 0)
                segs.push_back(capsule(prev, p, s * (0.035f + 0.02f * t)));
            prev = p;
        }
        const SP vine = unite(segs);
        fill(img, grow(vine, 2.f), pal::ink);
        fill(img, vine, hex(0x2f8a2a));
        // Thorns (odd i) and leaves (even i) are placed with the same angle and radius formulas as
        // the vine, so a change to the spiral has to be made in both loops or they come off the
        // stem. The point out lies 0.07s beyond the vine on the same ray.
        for (int i = 1; i < 8; ++i) {
            const float t = static_cast<float>(i) / 8.f;
            const float a0 = t * kPi * 3.2f;
            const float r = s * (0.08f + 0.24f * t);
            const V2 p{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r};
            const V2 out{c.x + std::cos(a0) * (r + s * 0.07f), c.y + std::sin(a0) * (r + s * 0.07f)};
            if (i % 2)
                fill(img, polygon({rotated(p, 20.f, out), out, rotated(p, -20.f, out)}), hex(0xd8f0a0));
            else
                fill(img, rotate(ellipse(out, s * 0.06f, s * 0.03f), a0 * 180.f / kPi, out), hex(0x8ee05a));
        }
    } else if (kind >= 2 && kind <= 4) {
        const Col g = kind == 2 ? pal::keyRed : kind == 3 ? pal::keyGreen : pal::keyBlue;
        // The two side gems come first and slightly darker, so the larger middle gem overlaps them
        // and reads as the nearest.
        drawGem(img, {c.x - s * 0.14f, c.y + s * 0.06f}, s * 0.17f, -20.f, shade(g, -0.1f));
        drawGem(img, {c.x + s * 0.15f, c.y + s * 0.08f}, s * 0.15f, 22.f, shade(g, -0.1f));
        drawGem(img, {c.x, c.y - s * 0.02f}, s * 0.25f, 0.f, g);
    } else {
        snowflake(img, c, s * 0.3f, hex(0xf4fbff), s * 0.03f);
    }
    // Painted after the symbol so the shine lies over it, as if the symbol were inside the bubble.
    // The clip radius of 0.42s keeps the shine within the 0.43s glass.
    fill(img, intersect(circle(c, s * 0.42f), ellipse({c.x - s * 0.1f, c.y - s * 0.26f}, s * 0.2f, s * 0.09f)), withAlpha(pal::white, 0.55f));
}

ASSETGEN_PAINTER(paintParticleBlob, "particle_blob")
{
    const float s = static_cast<float>(img.width());
    // Opacity falls from 1 at the centre to 0.7 at 35 percent of the radius and to 0 at the rim.
    // The gradient and the circle share one radius, so the blob fades out before the shape ends
    // and shows no hard edge.
    fill(img, circle({s * 0.5f, s * 0.5f}, s * 0.5f), Paint::radial({s * 0.5f, s * 0.5f}, s * 0.5f, {{0.f, withAlpha(pal::white, 1.f)}, {0.35f, withAlpha(pal::white, 0.7f)}, {1.f, withAlpha(pal::white, 0.f)}}));
}

// Drawn in the image's left square: an image wider than high leaves its right part clear, for an
// icon centred on the screen's right edge.
ASSETGEN_PAINTER(paintMonsterHead, "monster_head")
{
    // The shorter side sets the scale, and x is measured from the left edge. In a 200 by 100 image
    // s is 100 and the head is centred at x = 50.
    const float s = static_cast<float>(std::min(img.width(), img.height()));
    const V2 c{s * 0.5f, s * 0.56f};
    const Col fur = hex(0xc9b6ff);
    const SP horns = unite(taper({c.x - s * 0.2f, c.y - s * 0.22f}, {c.x - s * 0.32f, c.y - s * 0.46f}, s * 0.08f, s * 0.02f),
                           taper({c.x + s * 0.2f, c.y - s * 0.22f}, {c.x + s * 0.32f, c.y - s * 0.46f}, s * 0.08f, s * 0.02f));
    const SP head = circle(c, s * 0.36f);
    fill(img, grow(unite(head, horns), 2.f), pal::ink);
    // The horns are filled before the head because their bases start inside its circle, and the
    // head then hides the roots.
    fill(img, horns, hex(0xfff1c8));
    fill(img, head, Paint::radial({c.x - s * 0.1f, c.y - s * 0.12f}, s * 0.45f, {{0.f, shade(fur, 0.5f)}, {1.f, shade(fur, -0.25f)}}));
    for (float dx : {-0.13f, 0.13f}) {
        fill(img, circle({c.x + s * dx, c.y - s * 0.04f}, s * 0.1f), pal::white);
        // Both pupils are shifted the same way, 0.02s to the left of their eye's centre, so the
        // eyes look in one direction instead of straight ahead.
        fill(img, circle({c.x + s * dx - s * 0.02f, c.y - s * 0.03f}, s * 0.05f), pal::ink);
    }
    // Only the part of the ring below c.y + 0.12s is kept, and since the ring is centred at c.y +
    // 0.08s, the remaining arc is a smile.
    fill(img, intersect(ring(circle({c.x, c.y + s * 0.08f}, s * 0.12f), s * 0.04f), rect(0, c.y + s * 0.12f, s, s)), pal::ink);
}

// Higher tiers get more burst points (14, 18, 22) and more sparkles (3, 5, 7), and tier 2 adds a
// gold glow and a gold rim. The clamp covers only the colour lookup; the point and sparkle counts
// use the tier as given.
ASSETGEN_PAINTER(paintComboBadge, "combo_badge")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const int tier = a.integer("tier", 0);
    const Col tones[] = {hex(0x3fb6ff), hex(0xff9a2e), hex(0xd94aff)};
    const Col tone = tones[std::clamp(tier, 0, 2)];
    const V2 c{w * 0.5f, h * 0.5f};
    // A burst stretched into the badge's box.
    const SP burst = scale(star(c, h * 0.5f, h * 0.38f, 14 + 4 * tier, -90.f), w / h * 0.95f, 0.96f, c);
    if (tier == 2)
        glow(img, burst, h * 0.06f, withAlpha(pal::gold, 0.8f));
    fill(img, grow(burst, 3.f), pal::ink);
    fill(img, burst, Paint::vertical(0, h, shade(tone, 0.45f), shade(tone, -0.25f)));
    const SP plate = ellipse(c, w * 0.36f, h * 0.3f);
    fill(img, grow(plate, 2.f), withAlpha(pal::ink, 0.8f));
    fill(img, plate, Paint::vertical(c.y - h * 0.3f, c.y + h * 0.3f, shade(tone, -0.2f), shade(tone, -0.5f)));
    stroke(img, plate, withAlpha(tier == 2 ? pal::gold : pal::white, 0.6f), 2.f);
    for (int i = 0; i < 3 + tier * 2; ++i) {
        // Steps of 67 degrees spread the sparkles without repeating a position: seven of them fall
        // at 20, 87, 154, 221, 288, 355 and 62 degrees. The ellipse they follow lies outside the
        // inner plate.
        const float ang = (20.f + 67.f * static_cast<float>(i)) * kPi / 180.f;
        const V2 p{c.x + std::cos(ang) * w * 0.42f, c.y + std::sin(ang) * h * 0.4f};
        fill(img, star(p, h * 0.07f, h * 0.02f, 4, 0.f), withAlpha(pal::white, 0.9f));
    }
}

ASSETGEN_PAINTER(paintComboText, "combo_text")
{
    const int tier = a.integer("tier", 0);
    const Box b = insetBox(fullBox(img), 2.f);
    TextStyle t = captionStyle("white", boxH(b));
    // The size is fitted first because the outline width and the measured height below both depend
    // on it.
    t.size = fitTextSize("COMBO", t, boxW(b), boxH(b));
    t.outlineWidth = std::max(2.f, std::round(t.size * 0.12f));
    const V2 m = measureText("COMBO", t);
    // The gradient is given in image coordinates, so it needs the real top of the text. With a
    // centre at y = 30 and a height of 40 it runs from 10 to 50, and the full colour range falls
    // on the letters.
    const float y0 = centre(b).y - m.y * 0.5f;
    const Col tops[] = {hex(0xffffff), hex(0xfff3b0), hex(0xffe0f8)};
    const Col bottoms[] = {hex(0x9fe0ff), hex(0xffa020), hex(0xff5ad8)};
    t.fill = Paint::linear({0, y0}, {0, y0 + m.y}, {{0.f, tops[std::clamp(tier, 0, 2)]}, {1.f, bottoms[std::clamp(tier, 0, 2)]}});
    t.shadow = withAlpha(pal::ink, 0.5f);
    t.shadowOffset = {0, 2.f};
    t.shadowBlur = 1.f;
    drawText(img, "COMBO", centre(b), 0.5f, 0.5f, t);
}

ASSETGEN_PAINTER(paintSnowCloud, "snow_cloud")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const int frame = a.index();
    const int frames = a.integer("frames", 6);
    const SP cloud = unite(unite(circle({w * 0.32f, h * 0.34f}, h * 0.22f), circle({w * 0.55f, h * 0.26f}, h * 0.26f)),
                           unite(circle({w * 0.75f, h * 0.36f}, h * 0.19f), rrect(w * 0.18f, h * 0.3f, w * 0.88f, h * 0.52f, h * 0.1f)));
    fill(img, grow(cloud, 1.5f), withAlpha(hex(0x5a6c98), 0.9f));
    fill(img, cloud, Paint::vertical(0, h * 0.52f, hex(0xffffff), hex(0xc6d4ee)));
    // The seed is the same for all frames, so each frame gets the same nine flakes and only the
    // fall offset differs. A seed taken from the frame would make the flakes jump about.
    Rng rng(77u);
    for (int i = 0; i < 9; ++i) {
        const float x = w * rng.range(0.22f, 0.85f);
        const float y0 = h * rng.range(0.5f, 1.f);
        // Flakes fall half the image height per cycle and wrap within the lower half, so the loop
        // closes without a jump. With h = 100, y0 = 80 and frame 3 of 6, the offset is 30 + 25 =
        // 55, which wraps to 5 and gives y = 55.
        const float y = h * 0.5f + std::fmod(y0 - h * 0.5f + h * 0.5f * static_cast<float>(frame) / static_cast<float>(frames), h * 0.5f);
        fill(img, star({x, y}, h * 0.07f, h * 0.025f, 6, 0.f), pal::white);
        fill(img, circle({x, y}, h * 0.02f), hex(0xc6d4ee));
    }
}

// A beam grows down from the top edge behind a falling shard; from frame 5 the shard is replaced
// by splinters and everything fades. The steps at frames 4 and 5 are fixed numbers that suit the
// default of 8 frames, so a different count needs the timing worked out again.
ASSETGEN_PAINTER(paintCrystalColumn, "crystal_column")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const int frame = a.index();
    const int frames = a.integer("frames", 8);
    // Runs from 0 on the first frame to 1 on the last, so the count has to be at least 2 for the
    // division to work.
    const float t = static_cast<float>(frame) / static_cast<float>(frames - 1);
    // The beam covers a quarter of the height on frame 0 and all of it from frame 3 on.
    const float reach = std::min(1.f, (static_cast<float>(frame) + 1.f) / 4.f);
    // With 8 frames the opacity factor is about 0.77, 0.49 and 0.2 on frames 5, 6 and 7, so the
    // last frame is faint but not empty.
    const float fade = frame >= 5 ? 1.f - (t - 0.6f) / 0.5f : 1.f;
    const float bottom = h * reach;
    const float bw = w * 0.5f * (frame >= 4 ? 1.2f : 1.f);
    const SP beam = polygon({{w * 0.5f - bw * 0.6f, 0}, {w * 0.5f + bw * 0.6f, 0}, {w * 0.5f + bw * 0.4f, bottom}, {w * 0.5f - bw * 0.4f, bottom}});
    glow(img, beam, w * 0.08f, withAlpha(hex(0x9ff3ff), 0.7f * fade));
    fill(img, beam, Paint::linear({w * 0.5f - bw, 0}, {w * 0.5f + bw, 0}, {{0.f, withAlpha(hex(0xff7ad0), 0.7f * fade)}, {0.5f, withAlpha(pal::white, 0.95f * fade)}, {1.f, withAlpha(hex(0x7ad8ff), 0.7f * fade)}}));
    const V2 tip{w * 0.5f, bottom - w * 0.18f};
    if (frame < 5) {
        const SP shard = polygon({{tip.x, tip.y - w * 0.45f}, {tip.x + w * 0.32f, tip.y - w * 0.05f}, {tip.x, tip.y + w * 0.42f}, {tip.x - w * 0.32f, tip.y - w * 0.05f}});
        fill(img, grow(shard, 2.f), pal::ink);
        fill(img, shard, Paint::linear({tip.x - w * 0.3f, 0}, {tip.x + w * 0.3f, 0}, {{0.f, hex(0xffc0ec)}, {0.5f, hex(0xffffff)}, {1.f, hex(0x8ad8ff)}}));
        fill(img, polygon({{tip.x, tip.y - w * 0.45f}, {tip.x + w * 0.32f, tip.y - w * 0.05f}, {tip.x, tip.y - w * 0.05f}}), withAlpha(pal::white, 0.6f));
    } else {
        // The shard bursts into splinters.
        Rng rng(90u + static_cast<std::uint32_t>(frame));
        for (int i = 0; i < 10; ++i) {
            const float ang = rng.range(0.f, 2.f * kPi);
            // Distance grows with t, so the splinters spread: the factor (t - 0.5) * 2 is about
            // 0.43 on frame 5 of 8 and 1 on frame 7. The seed includes the frame number, so angles
            // are drawn anew for each frame.
            const float d = w * 0.4f * (t - 0.5f) * 2.f * rng.range(0.5f, 1.2f);
            const V2 p{tip.x + std::cos(ang) * d, tip.y + std::sin(ang) * d * 0.6f};
            fill(img, gemShape(p, w * 0.06f, ang * 57.3f), withAlpha(hex(0xe8f8ff), fade));
        }
        // The flash shrinks with the fade. On the last of 8 frames its outer radius is 0.09w, just
        // above the fixed inner radius of 0.08w, so its rays have almost gone.
        fill(img, star(tip, w * 0.45f * fade, w * 0.08f, 8, 0.f), withAlpha(pal::white, 0.9f * fade));
    }
}

// A white-gloved pointing hand. Right hand: fingertip at (0.2, 0.8) of the frame (y up);
// left hand: at (0.8, 0.8).
ASSETGEN_PAINTER(paintHand, "hand")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const bool left = a.flag("left");
    const bool pressed = a.index() == 1;
    const float k = w / 144.f;
    const V2 tip{left ? w * 0.8f : w * 0.2f, h * 0.2f};
    // Drawn pointing straight up with the tip at the origin, then turned and moved.
    const float ang = left ? 35.f : -35.f;
    const float press = pressed ? 8.f * k : 0.f;
    // Maps a point of the upright hand to the image: offset from the tip, moved back by press,
    // then turned about the tip. Because press is added before the turn, a pressed hand slides
    // along its own finger rather than straight down.
    auto X = [&](float x, float y) { return rotated({tip.x + x, tip.y + y + press}, ang, tip); };
    std::vector<SP> parts;
    parts.push_back(capsule(X(0, 12 * k), X(0, 58 * k), 12.f * k));          // index finger
    parts.push_back(circle(X(6 * k, 86 * k), 30.f * k));                     // palm
    parts.push_back(capsule(X(16 * k, 66 * k), X(24 * k, 80 * k), 11.f * k)); // curled fingers
    parts.push_back(capsule(X(26 * k, 74 * k), X(32 * k, 88 * k), 10.f * k));
    parts.push_back(capsule(X(-22 * k, 80 * k), X(-32 * k, 62 * k), 9.f * k)); // thumb
    const SP hand = unite(parts);
    // The cuff is a rectangle turned as a whole and does not go through X, so it has to add press
    // itself to stay attached to the wrist.
    const SP cuff = rotate(rrect(tip.x - 24.f * k, tip.y + 108.f * k + press, tip.x + 36.f * k, tip.y + 128.f * k + press, 8.f * k), ang, tip);
    fill(img, grow(unite(hand, cuff), 3.f * k), pal::ink);
    fill(img, hand, Paint::radial(X(-6 * k, 70 * k), 60.f * k, {{0.f, pal::white}, {1.f, hex(0xd8dce8)}}));
    fill(img, cuff, Paint::vertical(cuff->bounds.y0, cuff->bounds.y1, hex(0xfff3b0), pal::goldDark));
    for (float y : {70.f, 80.f})
        fill(img, capsule(X(14 * k, y * k), X(30 * k, (y + 6) * k), 1.2f * k), withAlpha(pal::ink, 0.5f));
    if (pressed)
        for (int i = 0; i < 3; ++i) {
            // Three short rays mark the press, 40 degrees apart. With the 90 added below they
            // stand at 30, 70 and 110 degrees for the right hand and 250, 290 and 330 for the
            // left, which mirror each other. They turn about the tip itself and ignore press.
            const float a0 = (left ? 200.f : -20.f) + 40.f * static_cast<float>(i) - 40.f;
            const V2 p0 = rotated({tip.x, tip.y - 10.f * k}, a0 + 90.f, tip);
            const V2 p1 = rotated({tip.x, tip.y - 20.f * k}, a0 + 90.f, tip);
            fill(img, capsule(p0, p1, 2.f * k), pal::gold);
        }
}

ASSETGEN_PAINTER(paintPropeller, "propeller")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const int frame = a.index();
    const int frames = a.integer("frames", 5);
    const V2 c{w * 0.5f, h * 0.55f};
    fill(img, ellipse(c, w * 0.49f, h * 0.28f), withAlpha(pal::white, 0.28f));
    stroke(img, ellipse(c, w * 0.47f, h * 0.26f), withAlpha(pal::white, 0.35f), 1.5f);
    for (int blade = 0; blade < 2; ++blade) {
        // One cycle is half a turn, not a full one: each blade reaches both ways from the hub, so
        // it looks the same after 180 degrees and the loop closes. The second blade is a quarter
        // turn ahead; frame 1 of 5 puts them at 36 and 126 degrees.
        const float th = (static_cast<float>(frame) / static_cast<float>(frames) + 0.5f * static_cast<float>(blade)) * kPi;
        // The rotor is seen nearly edge-on, so length shrinks with the cosine. The extra 4 pixels
        // keep a stub visible when a blade points towards the viewer, and dir restores the sign
        // that fabs removes.
        const float len = w * 0.48f * std::fabs(std::cos(th)) + 4.f;
        const float dir = std::cos(th) >= 0.f ? 1.f : -1.f;
        const SP b1 = capsule(c, {c.x + len * dir, c.y + std::sin(th) * h * 0.12f}, h * 0.16f);
        const SP b2 = capsule(c, {c.x - len * dir, c.y - std::sin(th) * h * 0.12f}, h * 0.16f);
        fill(img, grow(unite(b1, b2), 1.5f), pal::ink);
        fill(img, unite(b1, b2), hex(0xe8ecf6));
    }
    fill(img, circle(c, h * 0.3f), pal::ink);
    fill(img, circle(c, h * 0.2f), hex(0xffc83d));
}

ASSETGEN_PAINTER(paintLightning, "lightning")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // The index is part of the seed, so each frame has a different bolt, yet the same index gives
    // the same one on each run.
    Rng rng(300u + static_cast<std::uint32_t>(a.index()));
    std::vector<V2> pts{{w * 0.5f, 0}};
    const int segs = 10;
    for (int i = 1; i < segs; ++i)
        pts.push_back({w * 0.5f + rng.range(-w * 0.3f, w * 0.3f), h * static_cast<float>(i) / segs});
    // The first and last points are fixed at mid-width and only the nine between them are moved
    // sideways, so the bolt joins the top and bottom edges at the same x.
    pts.push_back({w * 0.5f, h});
    std::vector<SP> bolt, branches;
    for (std::size_t i = 1; i < pts.size(); ++i)
        bolt.push_back(capsule(pts[i - 1], pts[i], w * 0.05f));
    // Branches start at points 2, 5 and 8 and drop 0.08h, a little less than the 0.1h between two
    // points of the bolt.
    for (int i = 2; i < segs - 1; i += 3) {
        const V2 p = pts[static_cast<std::size_t>(i)];
        const V2 q{p.x + rng.range(-w * 0.4f, w * 0.4f), p.y + h * 0.08f};
        branches.push_back(capsule(p, q, w * 0.025f));
    }
    const SP all = unite(unite(bolt), unite(branches));
    glow(img, all, w * 0.12f, withAlpha(hex(0x6ab8ff), 0.9f));
    fill(img, grow(all, w * 0.03f), withAlpha(hex(0xa8e0ff), 0.95f));
    fill(img, all, hex(0xffffff));
}

ASSETGEN_PAINTER(paintExplosion, "explosion")
{
    const float s = static_cast<float>(img.width());
    const int frame = a.index();
    const V2 c{s * 0.5f, s * 0.52f};
    // A new seed per frame rearranges smoke, fire and sparks each time, which gives the flicker.
    // The three loops draw from one sequence, so adding or removing a draw early on changes what
    // follows.
    Rng rng(400u + static_cast<std::uint32_t>(frame));
    // Swings the size between 0.72 and 1; frame 0 gives 0.86 and frame 1 about 0.98.
    const float pulse = 0.86f + 0.14f * std::sin(static_cast<float>(frame) * 2.1f);
    std::vector<SP> smoke;
    for (int i = 0; i < 7; ++i) {
        const float ang = rng.range(0.f, 2.f * kPi);
        smoke.push_back(circle({c.x + std::cos(ang) * s * 0.25f * pulse, c.y + std::sin(ang) * s * 0.22f * pulse}, s * rng.range(0.1f, 0.16f)));
    }
    fill(img, unite(smoke), withAlpha(hex(0x6a4a5a), 0.6f));
    // The list starts with a solid disc so the middle is filled even when the random puffs around
    // it happen to bunch on one side.
    std::vector<SP> fire{circle(c, s * 0.26f * pulse)};
    for (int i = 0; i < 8; ++i) {
        const float ang = rng.range(0.f, 2.f * kPi);
        fire.push_back(circle({c.x + std::cos(ang) * s * 0.17f * pulse, c.y + std::sin(ang) * s * 0.17f * pulse}, s * rng.range(0.09f, 0.15f)));
    }
    const SP ball = unite(fire);
    fill(img, grow(ball, 2.f), withAlpha(hex(0xb8321a), 0.9f));
    fill(img, ball, Paint::radial(c, s * 0.4f * pulse, {{0.f, hex(0xffffff)}, {0.25f, hex(0xfff2a0)}, {0.6f, hex(0xffa02a)}, {1.f, hex(0xf0501a)}}));
    for (int i = 0; i < 10; ++i) {
        const float ang = rng.range(0.f, 2.f * kPi);
        const float d = s * rng.range(0.3f, 0.46f);
        const V2 p{c.x + std::cos(ang) * d, c.y + std::sin(ang) * d};
        fill(img, star(p, s * rng.range(0.03f, 0.06f), s * 0.012f, 4, 0.f), hex(0xfff6c8));
    }
}

ASSETGEN_PAINTER(paintRedWorld, "red_world")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const int frame = a.index();
    const int frames = a.integer("frames", 5);
    // One full period over the frame count. Both sines below add this phase exactly once, so the
    // pattern after the last frame is the first one again.
    const float phase = static_cast<float>(frame) / static_cast<float>(frames) * 2.f * kPi;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
            // Opacity climbs from the borders inwards, over a sixth of the width and a fifth of
            // the height. At u = 0.1 the horizontal term is 0.6; values above 1 are clamped two
            // lines further down.
            const float edge = std::min(std::min(u, 1.f - u) * 6.f, std::min(v, 1.f - v) * 5.f);
            // The inner sine bends the bands of the outer one into swirls. The result stays
            // between 0 and 1 and drives both the colour mix and the opacity, so brighter red is
            // also denser, from 0.55 up to 0.9 away from the borders.
            const float swirl = 0.5f + 0.5f * std::sin(u * 14.f + v * 6.f + phase + 3.f * std::sin(v * 5.f + phase));
            const float alpha = std::clamp(edge, 0.f, 1.f) * (0.55f + 0.35f * swirl);
            blendPixel(img.at(x, y), mix(hex(0x8a0a1a), hex(0xff3a3a), swirl), alpha, Blend::Over);
        }
}

ASSETGEN_PAINTER(paintWind, "wind")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // Each streak takes four draws in a fixed order: height, length, start and, after its path is
    // built, opacity. Another draw inside the loop would move the later streaks and the leaves.
    Rng rng(500u);
    for (int i = 0; i < 14; ++i) {
        const float y = h * rng.range(0.05f, 0.95f);
        const float len = w * rng.range(0.5f, 0.95f);
        const float x0 = w * rng.range(0.f, 0.4f);
        std::vector<SP> segs;
        V2 prev{x0, y};
        for (int k = 1; k <= 16; ++k) {
            const float t = static_cast<float>(k) / 16.f;
            const V2 p{x0 + len * t, y + std::sin(t * kPi * 1.5f + static_cast<float>(i)) * h * 0.03f};
            // The stroke swells from 0.006h near the ends to 0.018h in the middle, so the streak
            // tapers at both sides.
            segs.push_back(capsule(prev, p, h * 0.006f * (1.f + 2.f * std::sin(t * kPi))));
            prev = p;
        }
        fill(img, unite(segs), withAlpha(pal::white, rng.range(0.35f, 0.75f)));
        if (i % 3 == 0) {
            // Every third streak, five of the fourteen, ends in a curl centred just above its end.
            // A streak may run past the right edge, at most to 1.35w, and then its curl can fall
            // outside the image.
            const V2 curl{x0 + len, y - h * 0.03f};
            fill(img, intersect(ring(circle(curl, h * 0.03f), h * 0.01f), rect(curl.x - h, curl.y - h, curl.x + h, curl.y + h * 0.02f)), withAlpha(pal::white, 0.7f));
        }
    }
    for (int i = 0; i < 8; ++i) {
        // The braces fix the order of the two draws, x before y. Passed as plain function
        // arguments they could be evaluated in either order, and the picture could differ between
        // compilers.
        const V2 p{w * rng.range(0.1f, 0.9f), h * rng.range(0.05f, 0.95f)};
        fill(img, rotate(ellipse(p, h * 0.018f, h * 0.008f), rng.range(0.f, 180.f), p), hex(0x8ee05a));
    }
}

}  // namespace assetgen
