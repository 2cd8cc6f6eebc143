// Backgrounds, landscape strips and the title art.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Scenery.h"

namespace assetgen {

namespace {

// Paints backdrops, wrapping landscape strips and small ornaments from code, each into an image
// whose size the caller has already chosen. A painter is bound to a string name, reads its options
// from `a`, turns the image size into floats and places most things as fractions of them, with y
// growing downwards. Shapes are laid down from back to front, so the order of calls is the depth
// of the picture. Scattered details come from generators seeded with fixed numbers or with the
// theme index, so adding or removing a draw shifts what later draws from the same generator get.
constexpr float kTwoPi = 6.28318530718f;

// Palette and switches for one battle backdrop, filled by battleTheme and read by paintBattleBg.
// `ridge` to `ridgeLow` and `ground` to `groundDark` are the ends of vertical gradients, and
// `ridge` also tints the castle. `tree` is ignored when `treeKind` is Autumn, because the tree
// loop then picks its own three colours.
struct BattleTheme {
    Col skyTop, skyMid, skyLow;
    Col ridge, ridgeLow;
    Col hillFar, hillNear;
    Col ground, groundDark;
    Col path, pathEdge;
    Col tree;
    TreeKind treeKind;
    bool snow, night;
};

// The positional initialisers follow the member order of BattleTheme. Its first twelve members
// share the type Col, so a colour put in the wrong slot still compiles and shows up only in the
// picture. Indexes other than 2 and 3, zero and negatives included, get the last palette.
BattleTheme battleTheme(int index)
{
    if (index == 2)
        return {hex(0x463a8c), hex(0xff9a6b), hex(0xffd59a), hex(0x8a5f9e), hex(0xc98a8a), hex(0xb9874a), hex(0x9a7a3a),
                hex(0x9e9a45), hex(0x6f6a2c), hex(0xd6a56a), hex(0x9b6b3b), hex(0xf07a2a), TreeKind::Autumn, false, false};
    if (index == 3)
        return {hex(0x1c2c66), hex(0x4a6fb8), hex(0xb5d2f2), hex(0xdce9fb), hex(0x9fb8de), hex(0xe8f1ff), hex(0xd5e4fa),
                hex(0xeef5ff), hex(0xbcd0ee), hex(0xc4d2e6), hex(0x8fa3c4), hex(0x2f6b55), TreeKind::Pine, true, true};
    return {hex(0x5fbdfd), hex(0xb3e4ff), hex(0xe8f8ff), hex(0x93a9d8), hex(0xc7d6f0), hex(0x8fcf5c), hex(0x6bb548),
            hex(0x7cc451), hex(0x4f9a36), hex(0xd9b27a), hex(0xa77c4a), hex(0x3f9a46), TreeKind::Round, false, false};
}

// Draws a wall two stone courses high with staggered joints. `bottom` must be greater than `top`,
// since the stone widths are derived from the height and the loop ends only because each stone
// moves x forward. The same seed feeds both the grain and the stone widths.
void stoneWall(Image& img, float x0, float x1, float top, float bottom, Col c, std::uint32_t seed)
{
    const SP wall = rrect(x0, top, x1, bottom, 6.f);
    fill(img, grow(wall, 2.f), pal::ink);
    Paint p = Paint::vertical(top, bottom, shade(c, 0.15f), shade(c, -0.25f));
    p.grain(0.2f, 5.f, seed);
    fill(img, wall, p);
    Rng rng(seed);
    // With the 34 pixel wall that paintBattleBg asks for, a course is 17 high and its stones are
    // 22.1 to 34 wide. The second course starts 10.2 pixels in, so its joints are staggered
    // against the first one at the left end.
    const float rowH = (bottom - top) / 2.f;
    for (int r = 0; r < 2; ++r) {
        const float y = top + rowH * static_cast<float>(r);
        float x = x0 + (r % 2 ? rowH * 0.6f : 0.f);
        while (x < x1) {
            const float bw = rng.range(rowH * 1.3f, rowH * 2.f);
            stroke(img, intersect(wall, rrect(x + 1.f, y + 1.f, x + bw - 1.f, y + rowH - 1.f, 3.f)), withAlpha(pal::ink, 0.35f), 1.5f);
            x += bw;
        }
    }
    fill(img, intersect(wall, rect(x0, top, x1, top + 3.f)), withAlpha(pal::white, 0.3f));
}

}  // namespace

// Builds the battlefield in depth order: sky and lights, clouds, mountains with the castle, wooded
// hills, the road, then ground cover, the stone footing and the shade at the right edge. `line`
// anchors everything near the road in fixed pixel offsets, while most of the scenery behind it
// scales with the height. Moving one block ahead of another changes what hides what.
ASSETGEN_PAINTER(paintBattleBg, "battle_bg")
{
    const int index = a.index();
    const BattleTheme t = battleTheme(index);
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const float line = h * 0.7f;  // the walking line (0.3 from the bottom)
    paintSky(img, t.skyTop, t.skyMid, t.skyLow, 0.5f);
    const std::uint32_t seed = 100u + static_cast<std::uint32_t>(index);
    if (t.night) {
        paintStars(img, 140, h * 0.45f, seed, 0.9f);
        paintMoon(img, {w * 0.58f, h * 0.16f}, 30.f);
    } else if (index == 2) {
        paintSunDisc(img, {w * 0.6f, h * 0.47f}, 46.f, hex(0xffe9a0), hex(0xffb070));
    } else {
        paintSunDisc(img, {w * 0.56f, h * 0.15f}, 36.f, hex(0xfff6c8), hex(0xfff0a0));
    }
    const Col cloudLight = t.night ? hex(0x8aa0d8, 0.55f) : index == 2 ? hex(0xffd3c0, 0.95f) : hex(0xffffff, 0.95f);
    const Col cloudDark = t.night ? hex(0x6a80c0, 0.55f) : index == 2 ? hex(0xe79a9a, 0.95f) : hex(0xd8ecfb, 0.95f);
    Rng rng(seed);
    for (int i = 0; i < 5; ++i)
        paintCloud(img, {rng.range(0.1f, 0.95f) * w, rng.range(0.12f, 0.36f) * h}, rng.range(110.f, 200.f), cloudLight, cloudDark, seed + static_cast<std::uint32_t>(i));
    // Far mountains and the hold on the left.
    paintRidge(img, h * 0.56f, h * 0.2f, Paint::vertical(h * 0.36f, h * 0.56f, t.ridge, t.ridgeLow), seed, 2.2f);
    if (t.snow)
        paintRidge(img, h * 0.56f, h * 0.2f, withAlpha(pal::white, 0.0f), seed, 2.2f);
    paintCastle(img, {w * 0.09f, h * 0.5f}, h * 0.2f, withAlpha(shade(t.ridge, -0.25f), 1.f), shade(t.ridge, -0.4f), hex(0xfff0a0), true);
    paintHills(img, h * 0.6f, h * 0.035f, 2, 0.7f + static_cast<float>(index), Paint::vertical(h * 0.55f, h * 0.7f, t.hillFar, shade(t.hillFar, -0.1f)),
               shade(t.hillFar, 0.2f), 0.f);
    // Trees on the hills, thinning out towards the turret.
    Rng trees(seed + 7u);
    for (int i = 0; i < 14; ++i) {
        const float x = trees.range(0.42f, 1.02f) * w;
        const float y = h * 0.6f + trees.range(-8.f, 10.f);
        const float th = trees.range(50.f, 85.f);
        Col c = t.tree;
        if (t.treeKind == TreeKind::Autumn)
            c = (i % 3 == 0) ? hex(0xd94a2a) : (i % 3 == 1) ? hex(0xf0a02a) : hex(0xc9782a);
        paintTree(img, {x, y}, th, t.treeKind, c, t.snow, seed + static_cast<std::uint32_t>(i) * 13u);
    }
    paintHills(img, h * 0.66f, h * 0.02f, 3, 2.f + static_cast<float>(index), Paint::vertical(h * 0.62f, h * 0.72f, t.hillNear, shade(t.hillNear, -0.12f)),
               shade(t.hillNear, 0.25f), 2.f);
    // The field and the road the monsters walk on.
    Paint ground = Paint::vertical(line - 30.f, h, t.ground, t.groundDark);
    ground.grain(0.12f, 7.f, seed + 3u);
    fillRect(img, {0, line - 22.f, w, h}, ground);
    // The upper edge makes two waves over the width and stays between line - 17 and line - 11; the
    // lower edge makes one and a half and stays between line + 18 and line + 26. The road is
    // therefore at least 29 pixels deep everywhere. A half wave does not meet at the borders, so
    // this picture cannot be tiled sideways.
    auto roadTop = [&](float x) { return line - 14.f + 3.f * std::sin(x / w * kTwoPi * 2.f + 0.5f); };
    auto roadBottom = [&](float x) { return line + 22.f + 4.f * std::sin(x / w * kTwoPi * 1.5f + 1.f); };
    Paint road = Paint::vertical(line - 14.f, line + 26.f, shade(t.path, 0.1f), t.path);
    road.grain(0.16f, 4.f, seed + 5u);
    fillBelow(img, [&](float x) { return roadTop(x) - 2.f; }, t.pathEdge, line + 40.f);
    // The road is first filled down to line + 40, past the deepest point of its lower edge at line
    // + 26. The next fill lays the field back from roadBottom to line + 60, which removes the
    // surplus. The edge colour went in two pixels higher just before, so a thin rim is left along
    // the top.
    fillBelow(img, roadTop, road, line + 40.f);
    // Cut the road's lower edge back to the field.
    fillBelow(img, roadBottom, ground, line + 60.f);
    fillBelow(img, [&](float x) { return roadBottom(x); }, withAlpha(t.pathEdge, 0.6f), line + 26.f + 2.f);
    Rng pebbles(seed + 9u);
    for (int i = 0; i < 70; ++i) {
        const float x = pebbles.range(0.f, w);
        // The four pixel margins keep pebble centres off both edges, and with a road at least 29
        // deep the range never falls below 21, so its ends cannot cross. x has to be drawn first
        // because both limits depend on it.
        const float y = pebbles.range(roadTop(x) + 4.f, roadBottom(x) - 4.f);
        fill(img, ellipse({x, y}, pebbles.range(1.5f, 3.5f), pebbles.range(1.f, 2.f)), withAlpha(shade(t.path, -0.3f), 0.6f));
    }
    if (!t.snow) {
        paintGrassTufts(img, line + 26.f, h, shade(t.ground, -0.25f), seed + 11u, 120);
        paintGrassTufts(img, h * 0.64f, line - 16.f, shade(t.hillNear, -0.2f), seed + 12u, 60);
        if (index == 1)
            paintFlowers(img, line + 30.f, h, seed + 13u, 40);
    } else {
        Rng flakes(seed + 15u);
        for (int i = 0; i < 90; ++i)
            fill(img, circle({flakes.range(0.f, w), flakes.range(0.f, h)}, flakes.range(1.f, 2.6f)), withAlpha(pal::white, flakes.range(0.4f, 0.9f)));
    }
    // The stone footing the turret stands on.
    stoneWall(img, w * 0.16f, w * 0.46f, line - 4.f, line + 30.f, t.snow ? hex(0xa8b4cc) : hex(0xa4a0b4), seed + 17u);
    if (t.snow)
        fill(img, rrect(w * 0.16f - 3.f, line - 9.f, w * 0.46f + 3.f, line + 1.f, 5.f), pal::snow);
    // The dark wood at the right edge the monsters come out of.
    fill(img, rect(w * 0.97f, h * 0.5f, w, line), Paint::linear({w * 0.94f, 0}, {w, 0}, {{0.f, withAlpha(pal::ink, 0.f)}, {1.f, withAlpha(pal::ink, 0.35f)}}));
}

// One painter serves several full screen backdrops. A matched theme paints its layers and returns,
// and whatever matches none, a misspelt name included, ends in the dawn sky at the bottom. Leaving
// `theme` out gives the menu picture.
ASSETGEN_PAINTER(paintScene, "scene")
{
    const std::string theme = a.str("theme", "menu");
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    if (theme == "loading") {
        paintSky(img, hex(0x1b1446), hex(0x3b2a86), hex(0x5a4fc0), 0.6f);
        paintStars(img, 180, h * 0.8f, 501u);
        // Aurora ribbons.
        for (int i = 0; i < 3; ++i) {
            const float y = h * (0.22f + 0.08f * static_cast<float>(i));
            const Col c = i == 0 ? hex(0x55f0c8) : i == 1 ? hex(0x8a7cff) : hex(0xff7ad0);
            auto top = [&](float x) { return y + 30.f * std::sin(x / w * kTwoPi * 1.3f + static_cast<float>(i)); };
            // Each ribbon gets an image of its own because blurImage works on a whole image;
            // blurring `img` would smear the stars too. The ribbon is 30 to 90 pixels deep, as
            // `top` swings 30 either way around y and the fill stops 60 below it.
            Image band(img.width(), img.height());
            fillBelow(band, top, withAlpha(c, 0.35f), y + 60.f);
            blurImage(band, 10.f);
            composite(img, band, 0, 0);
        }
        paintHills(img, h * 0.86f, h * 0.04f, 2, 1.f, Paint::vertical(h * 0.8f, h, hex(0x2a2168), hex(0x150f3a)), hex(0x4a3ca0), 2.f);
        paintCastle(img, {w * 0.82f, h * 0.86f}, h * 0.18f, hex(0x1f1852), hex(0x150f3a), hex(0xffe08a), true);
        return;
    }
    if (theme == "menu") {
        paintSky(img, hex(0x4fb2ff), hex(0xa8e0ff), hex(0xf2fbff), 0.55f);
        paintSunDisc(img, {w * 0.36f, h * 0.2f}, 40.f, hex(0xfff6c8), hex(0xfff0a0));
        paintRainbow(img, {w * 0.62f, h * 0.74f}, h * 0.55f, h * 0.09f, 0.35f);
        Rng rng(601u);
        for (int i = 0; i < 6; ++i)
            paintCloud(img, {rng.range(0.05f, 0.95f) * w, rng.range(0.08f, 0.4f) * h}, rng.range(120.f, 220.f), hex(0xffffff, 0.95f), hex(0xd8ecfb, 0.95f), 600u + static_cast<std::uint32_t>(i));
        paintRidge(img, h * 0.66f, h * 0.22f, Paint::vertical(h * 0.44f, h * 0.66f, hex(0x8aa4dc), hex(0xc6d6f2)), 611u, 2.f);
        paintCastle(img, {w * 0.46f, h * 0.64f}, h * 0.22f, hex(0x7c86c4), hex(0x59609e), hex(0xfff0a0), true);
        paintHills(img, h * 0.72f, h * 0.04f, 2, 0.4f, Paint::vertical(h * 0.66f, h * 0.85f, hex(0x8fd05a), hex(0x5fae3e)), hex(0xb8e878), 3.f);
        // The trees go on drawing from the generator the clouds used, so a change to the cloud
        // loop above also moves the trees.
        for (int i = 0; i < 9; ++i)
            paintTree(img, {rng.range(0.f, 1.f) * w, h * 0.72f + rng.range(-6.f, 8.f)}, rng.range(50.f, 80.f), TreeKind::Round, hex(0x3f9a46), false, 620u + static_cast<std::uint32_t>(i));
        Paint ground = Paint::vertical(h * 0.78f, h, hex(0x86cc56), hex(0x4f9a36));
        ground.grain(0.1f, 7.f, 630u);
        paintHills(img, h * 0.84f, h * 0.025f, 1, 2.2f, ground, hex(0xa8e070), 3.f);
        paintGrassTufts(img, h * 0.85f, h, hex(0x3f8a2c), 631u, 140);
        paintFlowers(img, h * 0.86f, h, 632u, 50);
        return;
    }
    if (theme == "hangar") {
        fillRect(img, fullBox(img), Paint::vertical(0, h, hex(0x2d3570), hex(0x1b1f4a)));
        // Arched windows onto the sky.
        for (int i = 0; i < 4; ++i) {
            const float cx = w * (0.14f + 0.24f * static_cast<float>(i));
            // The circle's radius equals half the width of the rectangle and its centre lies on
            // the rectangle's top side, so the two join into a smooth arch. Growing this one shape
            // by 10 and by 4 gives a frame and an ink line that follow the curve.
            const SP win = unite(rect(cx - 70.f, h * 0.18f, cx + 70.f, h * 0.6f), circle({cx, h * 0.18f}, 70.f));
            fill(img, grow(win, 10.f), hex(0x4a5598));
            fill(img, grow(win, 4.f), pal::ink);
            fill(img, win, Paint::vertical(h * 0.05f, h * 0.6f, hex(0x7fd0ff), hex(0xe0f6ff)));
            fill(img, intersect(win, rect(cx - 2.f, 0, cx + 2.f, h)), pal::ink);
            fill(img, intersect(win, rect(0, h * 0.36f, w, h * 0.36f + 4.f)), pal::ink);
            paintCloud(img, {cx - 20.f, h * 0.3f}, 90.f, hex(0xffffff, 0.9f), hex(0xd8ecfb, 0.9f), 700u + static_cast<std::uint32_t>(i));
        }
        // Girders.
        for (float x = 0; x < w; x += 120.f)
            fill(img, polygon({{x, 0}, {x + 16.f, 0}, {x + 76.f, h * 0.12f}, {x + 60.f, h * 0.12f}}), withAlpha(hex(0x151838), 0.7f));
        fillRect(img, {0, h * 0.1f, w, h * 0.13f}, hex(0x151838));
        // Floor in perspective.
        fillRect(img, {0, h * 0.66f, w, h}, Paint::vertical(h * 0.66f, h, hex(0x4a4f7a), hex(0x262944)));
        for (int i = -12; i <= 12; ++i) {
            // Floor lines are 40 pixels apart at the horizon and 140 apart at the bottom, so they
            // appear to meet in the distance. For i = 3 the line runs from 120 right of the centre
            // to 420, while i = 0 stays upright.
            const float x0 = w * 0.5f + static_cast<float>(i) * 40.f, x1 = w * 0.5f + static_cast<float>(i) * 140.f;
            fill(img, polygon({{x0 - 1.f, h * 0.66f}, {x0 + 1.f, h * 0.66f}, {x1 + 3.f, h}, {x1 - 3.f, h}}), withAlpha(hex(0x8a90c8), 0.25f));
        }
        for (float y : {0.7f, 0.76f, 0.84f, 0.94f})
            fillRect(img, {0, h * y, w, h * y + 2.f}, withAlpha(hex(0x8a90c8), 0.25f));
        fillRect(img, {0, h * 0.655f, w, h * 0.668f}, hex(0xf4c65a));
        // Hanging lamps.
        for (int i = 0; i < 3; ++i) {
            const float cx = w * (0.2f + 0.3f * static_cast<float>(i));
            fillRect(img, {cx - 1.f, h * 0.13f, cx + 1.f, h * 0.2f}, pal::ink);
            fill(img, polygon({{cx - 26.f, h * 0.24f}, {cx + 26.f, h * 0.24f}, {cx + 10.f, h * 0.2f}, {cx - 10.f, h * 0.2f}}), hex(0xf4c65a));
            fill(img, polygon({{cx - 24.f, h * 0.24f}, {cx + 24.f, h * 0.24f}, {cx + 110.f, h * 0.66f}, {cx - 110.f, h * 0.66f}}), withAlpha(hex(0xfff2b0), 0.08f));
        }
        return;
    }
    if (theme == "dusk") {
        paintSky(img, hex(0x2e2a78), hex(0xff8f70), hex(0xffd69a), 0.62f);
        paintStars(img, 60, h * 0.3f, 801u, 0.7f);
        paintSunDisc(img, {w * 0.5f, h * 0.68f}, 60.f, hex(0xffe9a0), hex(0xffa070));
        Rng rng(802u);
        for (int i = 0; i < 5; ++i)
            paintCloud(img, {rng.range(0.05f, 0.95f) * w, rng.range(0.15f, 0.5f) * h}, rng.range(120.f, 220.f), hex(0xffc7b5, 0.95f), hex(0xd98aa0, 0.95f), 810u + static_cast<std::uint32_t>(i));
        paintRidge(img, h * 0.74f, h * 0.2f, Paint::vertical(h * 0.55f, h * 0.74f, hex(0x7a4f92), hex(0xb2708a)), 803u, 2.4f);
        paintCastle(img, {w * 0.8f, h * 0.74f}, h * 0.2f, hex(0x4b3570), hex(0x3a2758), hex(0xffe08a), true);
        paintHills(img, h * 0.84f, h * 0.03f, 2, 1.2f, Paint::vertical(h * 0.78f, h, hex(0x5e3f7e), hex(0x2e2050)), hex(0x8a5f9e), 2.f);
        return;
    }
    if (theme == "library") {
        paintSky(img, hex(0x8f7ee8), hex(0xf3b6d8), hex(0xffe6c8), 0.6f);
        paintStars(img, 90, h * 0.7f, 901u, 0.8f);
        Rng rng(902u);
        for (int i = 0; i < 8; ++i)
            paintCloud(img, {rng.range(0.0f, 1.0f) * w, rng.range(0.1f, 0.7f) * h}, rng.range(140.f, 260.f), hex(0xffffff, 0.8f), hex(0xf0d6f0, 0.8f), 910u + static_cast<std::uint32_t>(i));
        paintMoon(img, {w * 0.85f, h * 0.15f}, 34.f);
        return;
    }
    // "dawn": the intro's sky; its hills come as separate scrolling strips.
    paintSky(img, hex(0x6ec0ff), hex(0xbfe6ff), hex(0xffe2c2), 0.6f);
    Rng rng(1001u);
    for (int i = 0; i < 6; ++i)
        paintCloud(img, {rng.range(0.05f, 0.95f) * w, rng.range(0.08f, 0.45f) * h}, rng.range(120.f, 220.f), hex(0xffffff, 0.95f), hex(0xf5dcd0, 0.95f), 1010u + static_cast<std::uint32_t>(i));
}

// Landscape strips of the intro: they wrap at the image width so two copies scroll seamlessly.
ASSETGEN_PAINTER(paintHillsStrip, "hills")
{
    // Layers are numbered from the front, 0, to the far mountains, 3. Values with no test of their
    // own are painted like layer 1.
    const int layer = a.integer("layer", 0);
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    (void)w;
    if (layer == 3) {
        // Distant mountains: a few broad peaks that wrap at the width.
        auto top = [&](float x) {
            const float u = x / w * kTwoPi;
            // The weights 0.25, 0.15 and 0.1 add up to 0.5, so v stays between 0 and 1 and the
            // outline between 0.1h and h. The multipliers 3, 5 and 9 must be whole numbers: u
            // makes one full turn across the width, and whole cycles bring both ends to the same
            // height.
            const float v = 0.5f + 0.25f * std::sin(u * 3.f + 0.4f) + 0.15f * std::sin(u * 5.f + 1.3f) + 0.1f * std::sin(u * 9.f + 2.1f);
            return h - h * 0.9f * std::clamp(v, 0.f, 1.f);
        };
        fillBelow(img, top, Paint::vertical(0, h, hex(0x9bb0e0), hex(0xc9d6f2)));
        auto snowLine = [&](float x) { return top(x); };
        // Snow fills from the outline down to a fixed 0.32h, so it shows only on peaks that rise
        // above that height, which takes v above about 0.76.
        fillBelow(img, snowLine, withAlpha(pal::white, 0.85f), h * 0.32f);
        return;
    }
    if (layer == 2) {
        paintHills(img, h * 0.45f, h * 0.18f, 3, 0.3f, Paint::vertical(h * 0.2f, h, hex(0x7ec8a0), hex(0x4e9a78)), hex(0xa8e0c0), 3.f);
        for (int i = 0; i < 6; ++i) {
            const float x = w * (static_cast<float>(i) + 0.5f) / 6.f;
            const float a0 = x / w * kTwoPi;
            // Repeats the outline of the hills to find the ground under each tree, so 0.45h,
            // 0.18h, 3 and 0.3 must change together with the paintHills call above. The trees
            // stand at odd twelfths of the width, which keeps them away from the seam, and 6
            // pixels lower so that no gap shows under them.
            const float top = h * 0.45f - h * 0.18f * (0.55f * std::sin(a0 * 3.f + 0.3f) + 0.3f * std::sin(a0 * 7.f + 0.51f) + 0.15f * std::sin(a0 * 11.f + 0.09f));
            paintTree(img, {x, top + 6.f}, 60.f, TreeKind::Pine, hex(0x2f7a5a), false, 1110u + static_cast<std::uint32_t>(i));
        }
        return;
    }
    const bool front0 = layer == 0;
    paintHills(img, h * (front0 ? 0.35f : 0.4f), h * 0.18f, front0 ? 2 : 3, front0 ? 1.3f : 2.1f,
               Paint::vertical(0, h, front0 ? hex(0x8ed65a) : hex(0x7cc451), front0 ? hex(0x4f9a36) : hex(0x3f8a2c)), front0 ? hex(0xc0f08a) : hex(0xa8e070), 3.f);
    paintGrassTufts(img, h * 0.6f, h, front0 ? hex(0x3f8a2c) : hex(0x2f7a24), front0 ? 1120u : 1121u, 50);
    if (front0) {
        paintFlowers(img, h * 0.65f, h, 1122u, 24);
        // A pale path along the bottom: the intro's black "Touch to continue" prompt stands on it
        // (the lowest tenth of the screen, whatever its shape), where dark grass would hide it.
        const float band = h / 3.f;
        fill(img, rect(0, h - band - 3.f, w, h - band), hex(0xb8a878));
        fill(img, rect(0, h - band, w, h), Paint::vertical(h - band, h, hex(0xf6efcc), hex(0xe8dcae)));
    }
}

ASSETGEN_PAINTER(paintSun, "sun")
{
    const float s = static_cast<float>(img.width());
    const V2 c{s * 0.5f, s * 0.5f};
    std::vector<SP> rays;
    for (int i = 0; i < 12; ++i) {
        // Rays start at 0.3s, the radius of the disc painted later, so their inner ends run under
        // it; they stop at 0.47s to leave a margin. Twelve steps of 30 degrees close the circle.
        const V2 p0 = rotated({c.x, c.y - s * 0.3f}, 30.f * static_cast<float>(i), c);
        const V2 p1 = rotated({c.x, c.y - s * 0.47f}, 30.f * static_cast<float>(i), c);
        rays.push_back(taper(p0, p1, s * 0.05f, s * 0.015f));
    }
    fill(img, grow(unite(rays), 1.5f), withAlpha(hex(0xe07a10), 0.8f));
    fill(img, unite(rays), hex(0xffd23a));
    fill(img, circle(c, s * 0.3f), hex(0xe07a10));
    fill(img, circle(c, s * 0.27f), Paint::radial({c.x - s * 0.08f, c.y - s * 0.08f}, s * 0.35f, {{0.f, hex(0xfff6c0)}, {1.f, hex(0xffc23a)}}));
    // A friendly face.
    fill(img, circle({c.x - s * 0.08f, c.y - s * 0.03f}, s * 0.025f), pal::ink);
    fill(img, circle({c.x + s * 0.08f, c.y - s * 0.03f}, s * 0.025f), pal::ink);
    fill(img, intersect(ring(circle({c.x, c.y + s * 0.02f}, s * 0.09f), s * 0.025f), rect(0, c.y + s * 0.04f, s, s)), pal::ink);
}

ASSETGEN_PAINTER(paintClouds, "clouds")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const bool small = a.flag("small");
    Rng rng(small ? 1201u : 1202u);
    const int n = small ? 4 : 9;
    std::vector<SP> puffs;
    for (int i = 0; i < n; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        // The radius is held to the smaller of a share of the height and 0.75 of w / n, then
        // scaled by a hump from about 0.75 at the ends to 1.1 in the middle. For n = 9 the first
        // puff is scaled by 0.81 and the fifth by 1.1.
        const float r = std::min(h * rng.range(0.36f, 0.5f), w / static_cast<float>(n) * 0.75f) * (0.75f + 0.35f * std::sin(t * 3.14159f));
        puffs.push_back(circle({w * (0.06f + 0.88f * t), h * 0.66f - r * 0.55f}, r));
    }
    SP body = unite(unite(puffs), rrect(w * 0.03f, h * 0.5f, w * 0.97f, h * 0.92f, h * 0.21f));
    shadow(img, body, {0, h * 0.05f}, h * 0.05f, withAlpha(hex(0x8a6ac0), 0.35f));
    fill(img, grow(body, 2.f), withAlpha(hex(0xb8a0e0), 0.9f));
    fill(img, body, Paint::vertical(0, h, hex(0xffffff), hex(0xf0e2ff)));
    fill(img, intersect(body, rect(0, h * 0.74f, w, h)), withAlpha(hex(0xd8c4f4), 0.7f));
}

// Snow drifts lying over the console in late levels.
ASSETGEN_PAINTER(paintSnowdrift, "snowdrift")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const bool right = a.flag("right");
    auto top = [&](float x) {
        const float u = x / w;
        const float bumps = 0.25f * std::sin(u * 9.f + (right ? 1.f : 0.f)) + 0.15f * std::sin(u * 23.f);
        // The ramp reaches 1 a quarter of the way in from either side. The snow's top is therefore
        // near 0.55h at the edges and near 0.2h across the middle half, give or take 0.05h of
        // bumps.
        const float edge = std::min(u, 1.f - u) * 4.f;
        return h * (0.55f - 0.35f * std::min(1.f, edge) - 0.12f * bumps);
    };
    fillBelow(img, [&](float x) { return top(x) - 2.f; }, withAlpha(hex(0x7b93c0), 0.9f));
    fillBelow(img, top, Paint::vertical(0, h, hex(0xffffff), hex(0xc8daf4)));
    Rng rng(right ? 1301u : 1302u);
    for (int i = 0; i < 12; ++i) {
        const float x = rng.range(0.05f, 0.95f) * w;
        fill(img, circle({x, top(x) + h * 0.12f}, rng.range(1.f, 2.5f)), withAlpha(pal::white, 0.9f));
    }
}

ASSETGEN_PAINTER(paintLeaf, "leaf")
{
    const float s = static_cast<float>(img.width());
    // Two circles of radius 0.55s, centred 0.35s above and below the middle, share a pointed lens
    // about 0.85s long and 0.4s thick, which is then turned.
    const SP blade = rotate(intersect(circle({s * 0.5f, s * 0.15f}, s * 0.55f), circle({s * 0.5f, s * 0.85f}, s * 0.55f)), -35.f, {s * 0.5f, s * 0.5f});
    fillOutlined(img, blade, Paint::linear({0, 0}, {s, s}, {{0.f, hex(0x9be05a)}, {1.f, hex(0x3f9a36)}}), pal::ink, 2.f);
    fill(img, capsule(rotated({s * 0.5f, s * 0.1f}, -35.f, {s * 0.5f, s * 0.5f}), rotated({s * 0.5f, s * 0.9f}, -35.f, {s * 0.5f, s * 0.5f}), 1.2f), withAlpha(hex(0x2e6b26), 0.8f));
}

ASSETGEN_PAINTER(paintStudioLogo, "studio_logo")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    img.clear(pal::white);
    const V2 c{w * 0.24f, h * 0.5f};
    const float r = h * 0.34f;
    const SP prism = polygon({{c.x, c.y - r}, {c.x + r * 0.9f, c.y + r * 0.6f}, {c.x - r * 0.9f, c.y + r * 0.6f}});
    // A beam of light in, a spectrum out.
    fill(img, polygon({{0, c.y + r * 0.1f}, {c.x - r * 0.3f, c.y - r * 0.05f}, {c.x - r * 0.3f, c.y + r * 0.05f}, {0, c.y + r * 0.2f}}), hex(0xe8e8f0));
    const Col bands[] = {pal::keyRed, hex(0xffa23a), hex(0xffe45a), pal::keyGreen, pal::keyBlue, hex(0x9a7aff)};
    for (int i = 0; i < 6; ++i) {
        const float y0 = c.y - r * 0.02f + r * 0.09f * static_cast<float>(i), y1 = y0 + r * 0.09f;
        // Distances from the prism's middle are squeezed to a fifth at the inner end and stretched
        // to 2.6 times at the outer one, so the strips fan out. Each y1 is the next y0, which
        // leaves no gap between colours. The prism is painted afterwards over the inner ends.
        fill(img, polygon({{c.x + r * 0.3f, y0 * 0.2f + c.y * 0.8f}, {w * 0.48f, y0 + (y0 - c.y) * 1.6f}, {w * 0.48f, y1 + (y1 - c.y) * 1.6f}, {c.x + r * 0.3f, y1 * 0.2f + c.y * 0.8f}}), bands[i]);
    }
    fillOutlined(img, prism, Paint::linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, {{0.f, hex(0xffffff)}, {1.f, hex(0xbfd8ff)}}), pal::ink, 3.f);
    TextStyle t = captionStyle("ink", h * 0.3f);
    t.fill = pal::ink;
    drawText(img, "TAMO", {w * 0.74f, h * 0.42f}, 0.5f, 0.5f, t);
    TextStyle s = captionStyle("ink", h * 0.1f);
    s.face = FontFace::Regular;
    s.fill = pal::inkSoft;
    drawText(img, "games", {w * 0.74f, h * 0.66f}, 0.5f, 0.5f, s);
}

// The game's name with a prism; `flash` sweeps a shine across it (frame index).
ASSETGEN_PAINTER(paintGameTitle, "game_title")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const int frames = a.integer("frames", 12);
    // An explicit `flash` wins over the index. The shine still needs `range` to be present, so a
    // request without it gives a still title whatever the frame.
    const int flash = a.has("flash") ? a.integer("flash", -1) : a.index();
    const bool animated = a.has("range");
    // Room round the gem for its glow.
    const float gem = h * 0.36f;
    const V2 gc{gem * 1.45f, h * 0.52f};
    // Prism gem.
    const SP prism = polygon({{gc.x, gc.y - gem}, {gc.x + gem * 0.86f, gc.y + gem * 0.62f}, {gc.x - gem * 0.86f, gc.y + gem * 0.62f}});
    glow(img, prism, gem * 0.18f, withAlpha(hex(0xfff1a8), 0.7f));
    fill(img, grow(prism, h * 0.03f), pal::ink);
    fill(img, prism, Paint::linear({gc.x - gem, gc.y}, {gc.x + gem, gc.y}, {{0.f, pal::keyRed}, {0.5f, pal::keyGreen}, {1.f, pal::keyBlue}}));
    fill(img, polygon({{gc.x, gc.y - gem * 0.75f}, {gc.x + gem * 0.3f, gc.y + gem * 0.5f}, {gc.x - gem * 0.35f, gc.y + gem * 0.5f}}), withAlpha(pal::white, 0.45f));
    // Lettering.
    TextStyle t = captionStyle("title", h * 0.5f);
    t.face = FontFace::Bold;
    const Box textBox{gc.x + gem * 0.95f, h * 0.12f, w - h * 0.06f, h * 0.88f};
    // The box limits the size, and outline, shadow and gradient are all derived from the fitted
    // value, so this has to come first. A fitted size of 80 gives an outline of 8; the floor of 2
    // takes over for small titles.
    t.size = fitTextSize("PRISMHOLD", t, boxW(textBox), boxH(textBox));
    t.outlineWidth = std::max(2.f, std::round(t.size * 0.1f));
    const V2 m = measureText("PRISMHOLD", t);
    const float y0 = centre(textBox).y - m.y * 0.5f;
    t.fill = Paint::linear({0, y0}, {0, y0 + m.y}, {{0.f, hex(0xfff6c8)}, {0.5f, pal::gold}, {1.f, hex(0xf07a16)}});
    t.shadow = withAlpha(pal::ink, 0.55f);
    t.shadowOffset = {0, t.size * 0.08f};
    t.shadowBlur = 2.f;
    drawText(img, "PRISMHOLD", centre(textBox), 0.5f, 0.5f, t);
    if (animated && flash >= 0) {
        // A diagonal band of light crossing from left to right over the frames.
        const float u = static_cast<float>(flash) / static_cast<float>(std::max(1, frames - 1));
        // With 12 frames the band starts at -0.2w on frame 0 and reaches 1.2w on frame 11, outside
        // the picture at both ends. The max in the line above keeps a single frame from dividing
        // by zero.
        const float x = -w * 0.2f + u * w * 1.4f;
        Image shine(img.width(), img.height());
        fill(shine, polygon({{x, 0}, {x + h * 0.35f, 0}, {x + h * 0.05f, h}, {x - h * 0.3f, h}}), withAlpha(pal::white, 0.75f));
        blurImage(shine, 3.f);
        // Keep the shine on the art only.
        for (int y = 0; y < img.height(); ++y)
            for (int xx = 0; xx < img.width(); ++xx) {
                float* s = shine.at(xx, y);
                // The art's alpha scales all four channels, so where the title is empty nothing is
                // left to add. The loop must read `img` before the shine is composited into it.
                const float k = img.at(xx, y)[3];
                for (int j = 0; j < 4; ++j)
                    s[j] *= k;
            }
        composite(img, shine, 0, 0, 1.f, Blend::Add);
        if (flash == frames / 2)
            fill(img, star({x + h * 0.1f, h * 0.2f}, h * 0.14f, h * 0.03f, 4, 0.f), withAlpha(pal::white, 0.95f));
    }
    if (a.flag("tagline", false)) {
        TextStyle s = captionStyle("white", h * 0.12f);
        drawText(img, "mix the colour, hold the tower", {w * 0.5f, h * 0.94f}, 0.5f, 1.f, s);
    }
}

ASSETGEN_PAINTER(paintSpinner, "spinner")
{
    const float s = static_cast<float>(img.width());
    const V2 c{s * 0.5f, s * 0.5f};
    const Col colours[] = {pal::keyRed, hex(0xffa23a), hex(0xffe45a), pal::keyGreen, hex(0x3bd6c8), pal::keyBlue, hex(0x9a7aff), hex(0xff6ad5)};
    for (int i = 0; i < 8; ++i) {
        const V2 p = rotated({c.x, c.y - s * 0.34f}, 45.f * static_cast<float>(i), c);
        // Dots grow from 0.05s to 0.105s around the circle, and that change in size gives the
        // wheel its direction. The largest reaches 0.445s from the centre before its two pixel
        // outline, which leaves a small margin to the image edge.
        const float r = s * (0.05f + 0.055f * static_cast<float>(i) / 7.f);
        fill(img, circle(p, r + 2.f), pal::ink);
        fill(img, circle(p, r), colours[i]);
        fill(img, circle({p.x - r * 0.3f, p.y - r * 0.3f}, r * 0.35f), withAlpha(pal::white, 0.6f));
    }
}

ASSETGEN_PAINTER(paintSparkle, "sparkle")
{
    const float s = static_cast<float>(img.width());
    const V2 c{s * 0.5f, s * 0.5f};
    glow(img, circle(c, s * 0.12f), s * 0.12f, withAlpha(hex(0xfff6c8), 0.9f));
    fill(img, star(c, s * 0.48f, s * 0.07f, 4, 0.f), withAlpha(pal::white, 0.95f));
    fill(img, star(c, s * 0.28f, s * 0.05f, 4, 45.f), withAlpha(hex(0xfff1a8), 0.9f));
}

}  // namespace assetgen
