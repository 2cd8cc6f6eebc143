// The turret: body, the glass tank the game tints with the mixed colour, the muzzle, the eyes,
// the shield domes, and the laser. Each level's size and its eye and muzzle points come from
// the recipe's "turrets" table, which mirrors barbettes.xml: the eye frame spans the two eye
// points and the muzzle frame the two muzzle points, so the art is laid out around them.
#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace assetgen {

namespace {

// Both the body and the muzzle take their colours from one lookup of this type, so the two
// separate images match when they are put together.
struct TurretLook {
    Col armour, armourDark, trim;
};

TurretLook turretLook(int level)
{
    switch (level) {
    case 2:  // Beacon
        return {hex(0x45c9b8), hex(0x17675f), hex(0xe8fffb)};
    case 3:  // Lighthouse
        return {hex(0xf4f1ea), hex(0x9a9488), hex(0xe0402a)};
    case 4:  // Sunforge
        return {hex(0xffc23d), hex(0xb0600c), hex(0xfff3b0)};
    case 5:  // Prism Crown
        return {hex(0xa98cff), hex(0x4b2fa8), hex(0xfff1a8)};
    default:  // Lantern
        return {hex(0xd9a24a), hex(0x7a4a1a), hex(0xffe6a8)};
    }
}

// Points are in the level's own pixels, with y growing downwards. The initial values form a
// complete 256 by 256 layout, used below wherever a comment gives default figures.
struct TurretGeom {
    float w = 256.f, h = 256.f;
    V2 eyeL{100.f, 112.f}, eyeR{156.f, 112.f}, muzL{184.f, 150.f}, muzR{244.f, 150.f};
};

TurretGeom turretGeom(int level)
{
    TurretGeom g;
    const Json* recipe = currentRecipe();
    const Json* list = recipe ? jfind(*recipe, "turrets") : nullptr;
    if (!list || !list->is_array())
        return g;
    // The loop doesn't stop at a match, so if a level is listed twice the later entry overwrites
    // the earlier one.
    for (const Json& t : *list) {
        if (jint(t, "level") != level)
            continue;
        const Args a(t, 0);
        const std::vector<float> size = a.nums("size"), eyes = a.nums("eyes"), muzzle = a.nums("muzzle");
        // A field is taken only when its list has the exact length, two for a size and four for a
        // pair of points; otherwise it keeps its previous value and the others still apply.
        if (size.size() == 2) {
            g.w = size[0];
            g.h = size[1];
        }
        if (eyes.size() == 4) {
            g.eyeL = {eyes[0], eyes[1]};
            g.eyeR = {eyes[2], eyes[3]};
        }
        if (muzzle.size() == 4) {
            g.muzL = {muzzle[0], muzzle[1]};
            g.muzR = {muzzle[2], muzzle[3]};
        }
    }
    return g;
}

// Everything is drawn in the level's own pixel frame and scaled if the image differs.
struct Layout {
    // kx and ky turn level pixels into image pixels. S is the level's width over 256, so details
    // are written as a number times S before scaling: in a level 384 wide, S = 1.5 and 20 * S
    // covers 30 level pixels.
    float kx, ky, S;
    TurretGeom g;
    V2 p(float x, float y) const { return {x * kx, y * ky}; }
    // Lengths use the smaller factor, so circles stay round when the image's proportions differ
    // from the level's.
    float s(float v) const { return v * std::min(kx, ky); }
    V2 eyeCentre() const { return {(g.eyeL.x + g.eyeR.x) * 0.5f, (g.eyeL.y + g.eyeR.y) * 0.5f}; }
    float span() const { return g.eyeR.x - g.eyeL.x; }
    // The torso hangs from the eye points and ends above the frame's bottom. By default the eye
    // centre is (128, 112), so it runs from 112 + 34 = 146 to 256 - 30 = 226.
    float torsoTop() const { return eyeCentre().y + 34.f * S; }
    float torsoBottom() const { return g.h - 30.f * S; }
    V2 tankCentre() const { return {g.w * 0.46f, (torsoTop() + torsoBottom()) * 0.5f + 4.f * S}; }
    // Width or torso height limits the tank, whichever is tighter. By default that is min(51.2, 80
    // * 0.4) = 32 around y = 190, so it spans 158 to 222.
    float tankRadius() const { return std::min(g.w * 0.2f, (torsoBottom() - torsoTop()) * 0.4f); }
};

// The body and tank painters each build a layout from their own image. The tank lines up with the
// hole in the body only if both get the same level and image size.
Layout layoutFor(const Image& img, int level)
{
    Layout L;
    L.g = turretGeom(level);
    L.kx = static_cast<float>(img.width()) / L.g.w;
    L.ky = static_cast<float>(img.height()) / L.g.h;
    L.S = L.g.w / 256.f;
    return L;
}

void drawBody(Image& img, int level)
{
    const Layout L = layoutFor(img, level);
    const TurretLook T = turretLook(level);
    const float S = L.S;
    const float W = L.g.w, H = L.g.h;
    const V2 e = L.eyeCentre();
    const float span = L.span();
    const Col ink = pal::ink;
    // Shapes are outlined by filling a copy grown by about this width in ink, then the shape
    // itself on top. The ink has to come first, so that just its rim stays visible.
    const float ow = L.s(3.f * S);
    // Plinth.
    const SP plinth = unite(polygon({L.p(0.05f * W, H), L.p(0.95f * W, H), L.p(0.9f * W, H - 34.f * S), L.p(0.1f * W, H - 34.f * S)}),
                            rrect(L.p(0.08f * W, 0).x, L.p(0, H - 40.f * S).y, L.p(0.92f * W, 0).x, L.p(0, H - 28.f * S).y, L.s(6.f * S)));
    fill(img, grow(plinth, ow), ink);
    Paint stone = Paint::vertical(L.p(0, H - 40.f * S).y, L.p(0, H).y, hex(0x8a8ea8), hex(0x4e5270));
    stone.grain(0.15f, 4.f, 33u);
    fill(img, plinth, stone);
    fill(img, rect(L.p(0.09f * W, 0).x, L.p(0, H - 39.f * S).y, L.p(0.91f * W, 0).x, L.p(0, H - 36.f * S).y), withAlpha(pal::white, 0.25f));
    // Torso, with the barrel's socket at the muzzle height.
    const float torsoRight = std::min(L.g.muzL.x + 4.f * S, 0.8f * W);
    // The right edge follows the muzzle point but stops at 0.8 * W, which keeps the torso within
    // the plinth. By default it is min(188, 204.8) = 188.
    SP torso = rrect(L.p(0.18f * W, 0).x, L.p(0, L.torsoTop()).y, L.p(torsoRight, 0).x, L.p(0, L.torsoBottom()).y, L.s(22.f * S));
    const V2 socket = L.p(L.g.muzL.x - 2.f * S, L.g.muzL.y);
    // Joined before the outline is filled, so the ink runs around one silhouette and doesn't cut
    // between torso and socket.
    torso = unite(torso, circle(socket, L.s(18.f * S)));
    fill(img, grow(torso, ow), ink);
    fill(img, torso, Paint::linear(L.p(0.18f * W, L.torsoTop()), L.p(torsoRight, L.torsoBottom()), {{0.f, shade(T.armour, 0.3f)}, {0.6f, T.armour}, {1.f, T.armourDark}}));
    if (level == 3)
        for (float f : {0.3f, 0.72f}) {
            const float y = L.torsoTop() + (L.torsoBottom() - L.torsoTop()) * f;
            fill(img, intersect(torso, rect(0, L.p(0, y - 6.f * S).y, static_cast<float>(img.width()), L.p(0, y + 6.f * S).y)), T.trim);
        }
    for (float x : {0.24f * W, torsoRight - 0.06f * W})
        for (float y : {L.torsoTop() + 14.f * S, L.torsoBottom() - 12.f * S})
            fill(img, circle(L.p(x, y), L.s(3.2f * S)), withAlpha(level == 3 ? T.armourDark : T.trim, 0.9f));
    stroke(img, circle(socket, L.s(12.f * S)), withAlpha(T.armourDark, 0.9f), L.s(3.f * S));
    fill(img, circle(socket, L.s(7.f * S)), shade(T.armourDark, -0.3f));
    // The window the tank shows through.
    const V2 tc = L.p(L.tankCentre().x, L.tankCentre().y);
    const float tr = L.s(L.tankRadius());
    fill(img, circle(tc, tr + L.s(8.f * S)), ink);
    fill(img, circle(tc, tr + L.s(6.f * S)), Paint::linear({tc.x - tr, tc.y - tr}, {tc.x + tr, tc.y + tr}, {{0.f, level == 3 ? hex(0xffffff) : T.trim}, {1.f, T.armourDark}}));
    // Cuts a transparent hole, because the tank is a separate image laid beneath the body. It must
    // follow the torso and the frame, which would fill the hole again, and precede the head, which
    // can then overlap the window without being cut.
    fill(img, circle(tc, tr), Col{0, 0, 0, 1}, 1.f, Blend::Erase);
    // Head: a dome with a visor band where the eyes go.
    const V2 hc = L.p(e.x, e.y - 6.f * S);
    // The radius grows with the distance between the eyes. By default it is 28 + 24 = 52 around y
    // = 106, so the head reaches 158 and covers the torso's top at 146.
    const float hr = L.s(span * 0.5f + 24.f * S);
    const SP head = circle(hc, hr);
    fill(img, grow(head, ow), ink);
    fill(img, head, Paint::radial({hc.x - hr * 0.35f, hc.y - hr * 0.45f}, hr * 1.6f, {{0.f, shade(T.armour, 0.45f)}, {0.6f, T.armour}, {1.f, T.armourDark}}));
    // The eyes are a separate image as wide as the eye span, so the visor extends 10 * S past it
    // at each side. A corner radius equal to the half-height makes the ends round.
    const float vx = span * 0.5f + 10.f * S, vy = span * 0.28f + 6.f * S;
    const SP visor = rrect(L.p(e.x - vx, 0).x, L.p(0, e.y - vy).y, L.p(e.x + vx, 0).x, L.p(0, e.y + vy).y, L.s(vy));
    fill(img, grow(visor, L.s(2.5f * S)), ink);
    fill(img, visor, Paint::vertical(L.p(0, e.y - vy).y, L.p(0, e.y + vy).y, hex(0x1b1d45), hex(0x34397a)));
    fill(img, intersect(visor, rect(0, L.p(0, e.y - vy).y, static_cast<float>(img.width()), L.p(0, e.y - vy * 0.45f).y)), withAlpha(pal::white, 0.15f));
    drawGloss(img, head, head->bounds, 0.35f);
    // What each level wears on its head.
    const V2 top = {hc.x, hc.y - hr};
    // Ornaments go over the finished head and start a little below its top, which hides the join.
    // Level 5 uses the default branch.
    switch (level) {
    case 1: {  // a lantern cap with a ring
        stroke(img, circle({top.x, top.y - L.s(10.f * S)}, L.s(8.f * S)), ink, L.s(5.f * S));
        stroke(img, circle({top.x, top.y - L.s(10.f * S)}, L.s(8.f * S)), T.trim, L.s(2.5f * S));
        const SP cap = polygon({{top.x - L.s(26.f * S), top.y + L.s(6.f * S)}, {top.x + L.s(26.f * S), top.y + L.s(6.f * S)}, {top.x, top.y - L.s(8.f * S)}});
        fill(img, grow(cap, ow * 0.8f), ink);
        fill(img, cap, Paint::vertical(top.y - L.s(8.f * S), top.y + L.s(6.f * S), T.trim, T.armourDark));
        break;
    }
    case 2: {  // an antenna with a beacon light
        fill(img, capsule({top.x, top.y + L.s(4.f * S)}, {top.x, top.y - L.s(16.f * S)}, L.s(3.f * S)), ink);
        glow(img, circle({top.x, top.y - L.s(20.f * S)}, L.s(6.f * S)), L.s(6.f * S), withAlpha(hex(0x7affea), 0.8f));
        fill(img, circle({top.x, top.y - L.s(20.f * S)}, L.s(7.f * S)), ink);
        fill(img, circle({top.x, top.y - L.s(20.f * S)}, L.s(5.f * S)), hex(0xb8fff4));
        break;
    }
    case 3: {  // the lighthouse lamp roof
        // The base is 10 * S below the head's top because the head curves away: at a radius of 52,
        // its surface 30 pixels off centre is about 9.5 pixels lower.
        const SP roof = unite(polygon({{top.x - L.s(30.f * S), top.y + L.s(10.f * S)}, {top.x + L.s(30.f * S), top.y + L.s(10.f * S)}, {top.x, top.y - L.s(16.f * S)}}),
                              circle({top.x, top.y - L.s(18.f * S)}, L.s(5.f * S)));
        fill(img, grow(roof, ow * 0.8f), ink);
        fill(img, roof, Paint::vertical(top.y - L.s(20.f * S), top.y + L.s(10.f * S), hex(0xff7a5a), hex(0xb8281a)));
        break;
    }
    case 4: {  // a crown of sun rays
        std::vector<SP> rays;
        // Seven rays, from -66 to 66 degrees, are built upright and turned about the head's
        // centre. Uniting them lets the outline run around the whole crown and not around each
        // ray.
        for (int i = -3; i <= 3; ++i) {
            const float a = static_cast<float>(i) * 22.f;
            const V2 b0 = rotated({hc.x, hc.y - hr * 0.9f}, a, hc), b1 = rotated({hc.x, hc.y - hr * 1.32f}, a, hc);
            rays.push_back(taper(b0, b1, L.s(7.f * S), L.s(2.f * S)));
        }
        const SP crown = unite(rays);
        fill(img, grow(crown, ow * 0.8f), ink);
        fill(img, crown, Paint::vertical(hc.y - hr * 1.35f, hc.y - hr * 0.9f, hex(0xfff3b0), hex(0xf08a16)));
        break;
    }
    default: {  // a crown of crystals
        std::vector<SP> gems;
        for (int i = -2; i <= 2; ++i) {
            const float a = static_cast<float>(i) * 26.f;
            const V2 b = rotated({hc.x, hc.y - hr * 0.92f}, a, hc), t1 = rotated({hc.x, hc.y - hr * (1.3f + 0.12f * static_cast<float>(2 - std::abs(i)))}, a, hc);
            const V2 d = t1 - b;
            // A quarter turn of d, cut to 0.3 of its length, gives the half-width. The crystal
            // widens from 0.6 n at the base to n at 60 percent of its height, then closes at the
            // tip.
            const V2 n{-d.y * 0.3f, d.x * 0.3f};
            gems.push_back(polygon({b - n * 0.6f, lerp(b, t1, 0.6f) - n, t1, lerp(b, t1, 0.6f) + n, b + n * 0.6f}));
        }
        const SP crown = unite(gems);
        fill(img, grow(crown, ow * 0.8f), ink);
        fill(img, crown, Paint::linear({hc.x - hr, 0}, {hc.x + hr, 0}, {{0.f, hex(0xffb0e8)}, {0.5f, hex(0xe8f6ff)}, {1.f, hex(0x9a8cff)}}));
        for (float x : {0.12f * W, 0.88f * W}) {
            const SP gem = polygon({L.p(x, L.torsoBottom() - 30.f * S), L.p(x + 9.f * S, L.torsoBottom() - 12.f * S), L.p(x, L.torsoBottom() + 6.f * S),
                                    L.p(x - 9.f * S, L.torsoBottom() - 12.f * S)});
            fill(img, grow(gem, ow * 0.8f), ink);
            fill(img, gem, Paint::vertical(gem->bounds.y0, gem->bounds.y1, hex(0xe8f6ff), hex(0x7a6cff)));
        }
        break;
    }
    }
    // Shoulder pads from the second level on.
    if (level >= 2)
        for (float x : {0.2f * W, torsoRight - 0.04f * W}) {
            const SP pad = ellipse(L.p(x, L.torsoTop() + 2.f * S), L.s(20.f * S), L.s(11.f * S));
            fill(img, grow(pad, ow), ink);
            fill(img, pad, Paint::vertical(pad->bounds.y0, pad->bounds.y1, shade(level == 3 ? T.trim : T.armour, 0.25f), level == 3 ? shade(T.trim, -0.3f) : T.armourDark));
        }
}

void drawTank(Image& img, int level)
{
    // White glass: the game multiplies it by the mixed colour.
    const Layout L = layoutFor(img, level);
    const V2 c = L.p(L.tankCentre().x, L.tankCentre().y);
    const float r = L.s(L.tankRadius());
    // The glass reaches one scaled pixel past the hole, so the body's frame covers its edge and no
    // seam shows.
    fill(img, circle(c, r + L.s(1.f)), Paint::radial({c.x - r * 0.3f, c.y - r * 0.35f}, r * 1.5f, {{0.f, hex(0xffffff)}, {0.55f, hex(0xeef0f6)}, {1.f, hex(0xa8acc0)}}));
    // Liquid line and bubbles.
    fill(img, intersect(circle(c, r), rect(c.x - r, c.y + r * 0.2f, c.x + r, c.y + r)), withAlpha(hex(0xd6d9e6), 0.8f));
    fill(img, circle({c.x + r * 0.3f, c.y + r * 0.45f}, r * 0.09f), withAlpha(pal::white, 0.9f));
    fill(img, circle({c.x - r * 0.2f, c.y + r * 0.6f}, r * 0.06f), withAlpha(pal::white, 0.9f));
    fill(img, intersect(circle(c, r * 0.85f), ellipse({c.x - r * 0.2f, c.y - r * 0.5f}, r * 0.5f, r * 0.28f)), withAlpha(pal::white, 0.9f));
}

void drawMuzzle(Image& img, int level, int frame, int frames)
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const TurretLook L = turretLook(level);
    // Recoil then return; the flash shows on the first frames.
    const float phase = static_cast<float>(frame) / static_cast<float>(std::max(1, frames - 1));
    // Frame 0 is at rest and frame 1 is furthest back. With four frames the offsets are 0, 0.093
    // w, 0.047 w and 0, so the cycle ends where it began.
    const float recoil = frame == 0 ? 0.f : w * 0.14f * (1.f - phase);
    const float ow = std::max(1.5f, h * 0.07f);
    const float y = h * 0.5f;
    const float len = w * 0.86f;
    const float x0 = w * 0.04f - recoil;
    const float bh = h * (level >= 4 ? 0.3f : 0.36f);
    std::vector<SP> barrels;
    // From level 4 there are two barrels, each 1.1 bh high with 0.1 bh between them. At bh = 0.3 h
    // the pair covers 0.69 h, within the lip's 0.84 h.
    if (level >= 4) {
        barrels.push_back(rrect(x0, y - bh * 1.15f, x0 + len, y - bh * 0.05f, bh * 0.3f));
        barrels.push_back(rrect(x0, y + bh * 0.05f, x0 + len, y + bh * 1.15f, bh * 0.3f));
    } else {
        barrels.push_back(rrect(x0, y - bh * 0.5f, x0 + len, y + bh * 0.5f, bh * 0.3f));
    }
    const SP barrel = unite(barrels);
    const SP lip = rrect(x0 + len - w * 0.14f, y - h * 0.42f, x0 + len + w * 0.02f, y + h * 0.42f, h * 0.1f);
    const SP all = unite(barrel, lip);
    fill(img, grow(all, ow), pal::ink);
    fill(img, all, Paint::vertical(y - h * 0.42f, y + h * 0.42f, shade(L.armour, 0.4f), L.armourDark));
    fill(img, rect(x0 + len * 0.35f, y - h * 0.45f, x0 + len * 0.42f, y + h * 0.45f), withAlpha(L.trim, 0.8f));
    if (level == 5)
        fill(img, polygon({{x0 + len * 0.55f, y}, {x0 + len * 0.7f, y - h * 0.2f}, {x0 + len * 0.85f, y}, {x0 + len * 0.7f, y + h * 0.2f}}), hex(0xe8f6ff));
    // The flash shrinks on its second frame and rides with the recoiling muzzle. Its centre is
    // held back so that 0.6 of its radius stays inside the right edge.
    if (frame > 0 && frame <= 2) {
        const float fr = h * (frame == 1 ? 0.5f : 0.38f);
        const V2 fc{std::min(w - fr * 0.6f, x0 + len + fr * 0.3f), y};
        fill(img, star(fc, fr, fr * 0.45f, 8, 0.f), withAlpha(hex(0xfff6c8), 0.95f));
        fill(img, circle(fc, fr * 0.35f), pal::white);
    }
}

void drawEye(Image& img, V2 c, float r, const std::string& mood, int frame, int frames, bool left)
{
    const Col white = hex(0xfdfdff);
    const Col iris = hex(0x3ad6ff);
    // Dividing by the full count leaves the last frame one step short of a cycle, so frame 0
    // follows it without a repeated pose.
    const float t = static_cast<float>(frame) / static_cast<float>(std::max(1, frames));
    if (mood == "win") {
        // Happy closed arcs, bobbing.
        const float bob = std::sin(t * 6.28318f) * r * 0.12f;
        // The arc is the top of a ring. The clip rectangle moves with bob too, or the arc would
        // change length as it bobs.
        const SP arc = intersect(ring(circle({c.x, c.y + r * 0.35f + bob}, r * 0.7f), r * 0.35f), rect(c.x - r, c.y - r * 2.f, c.x + r, c.y + r * 0.3f + bob));
        fill(img, grow(arc, 1.5f), pal::ink);
        fill(img, arc, hex(0xfff1a8));
        if (frame % 3 == 0)
            fill(img, star({c.x + (left ? -r * 0.9f : r * 0.9f), c.y - r * 0.6f}, r * 0.45f, r * 0.12f, 4, 0.f), pal::white);
        return;
    }
    if (mood == "failed") {
        // Dizzy spirals turning.
        fill(img, circle(c, r + 1.5f), pal::ink);
        fill(img, circle(c, r), white);
        // Two whole turns per cycle bring the dots back to their starting angles when the frames
        // repeat.
        const float a0 = t * 360.f * 2.f;
        for (int k = 0; k < 3; ++k) {
            const float rr = r * (0.3f + 0.22f * static_cast<float>(k));
            const V2 p = rotated({c.x + rr, c.y}, a0 + 120.f * static_cast<float>(k), c);
            fill(img, circle(p, r * 0.16f), pal::ink);
        }
        return;
    }
    // The remaining moods share the drawing below and start from these values. An unknown mood
    // keeps them and gets a still, wide-open eye.
    float open = 1.f;
    V2 look{0, 0};
    float pupil = 0.45f;
    if (mood == "normal") {
        // A blink on the last frames; a slow glance.
        if (frame == frames - 2)
            open = 0.35f;
        else if (frame == frames - 1)
            open = 0.1f;
        look = {std::sin(t * 6.28318f) * r * 0.15f, 0};
    } else if (mood == "afraid") {
        pupil = 0.25f;
        look = {(frame % 2 ? 1.f : -1.f) * r * 0.08f, -r * 0.05f};
    } else if (mood == "attacked") {
        pupil = 0.5f;
        look = {r * 0.25f, 0};
        open = 0.7f;
    }
    // open squashes the eye vertically. Iris, pupil and glint are intersected with this shape, so
    // the lids hide them as it closes.
    const SP eye = ellipse(c, r, r * open);
    fill(img, grow(eye, 1.5f), pal::ink);
    fill(img, eye, white);
    const SP ball = intersect(eye, circle({c.x + look.x, c.y + look.y}, r * pupil * 1.5f));
    fill(img, ball, Paint::radial({c.x + look.x, c.y + look.y}, r * pupil * 1.5f, {{0.f, shade(iris, 0.3f)}, {1.f, shade(iris, -0.3f)}}));
    fill(img, intersect(eye, circle({c.x + look.x, c.y + look.y}, r * pupil * 0.8f)), pal::ink);
    fill(img, intersect(eye, circle({c.x + look.x - r * 0.2f, c.y + look.y - r * 0.25f}, r * 0.16f)), pal::white);
    if (mood == "attacked") {
        // Determined brows.
        const float dir = left ? 1.f : -1.f;
        // dir mirrors the brow, so for either eye the end nearer the middle of the face is the
        // lower one.
        fill(img, capsule({c.x - r * dir, c.y - r * 0.95f}, {c.x + r * 0.7f * dir, c.y - r * 0.55f}, r * 0.16f), pal::ink);
    }
    if (mood == "afraid") {
        const float dir = left ? -1.f : 1.f;
        fill(img, capsule({c.x - r * 0.7f * dir, c.y - r * 0.75f}, {c.x + r * dir, c.y - r * 1.05f}, r * 0.13f), pal::ink);
    }
}

}  // namespace

// The image index is the level here, not a frame number; clamping makes index 0 paint level 1.
ASSETGEN_PAINTER(paintTurretBody, "turret_body") { drawBody(img, std::clamp(a.index(), 1, 5)); }

ASSETGEN_PAINTER(paintTurretTank, "turret_tank") { drawTank(img, std::clamp(a.index(), 1, 5)); }

ASSETGEN_PAINTER(paintTurretMuzzle, "turret_muzzle") { drawMuzzle(img, a.integer("level", 1), a.index(), a.integer("frames", 4)); }

// Both eyes in one frame, each filling its half.
ASSETGEN_PAINTER(paintTurretEyes, "turret_eyes")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const std::string mood = a.str("mood", "normal");
    // These are the cycle lengths drawEye divides by, and the normal blink falls on the last two
    // of its eight frames. A sequence with another number of images would jump where it wraps.
    int frames = 8;
    if (mood == "win")
        frames = 10;
    else if (mood != "normal")
        frames = 14;
    const float r = std::min(w * 0.22f, h * 0.42f);
    drawEye(img, {w * 0.25f, h * 0.5f}, r, mood, a.index(), frames, true);
    drawEye(img, {w * 0.75f, h * 0.5f}, r, mood, a.index(), frames, false);
}

// The whole turret as one picture (title menu), with its parts where the game puts them.
ASSETGEN_PAINTER(paintTurretPicture, "turret_picture")
{
    const int level = a.integer("level", 3);
    const TurretGeom g = turretGeom(level);
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // Fits the turret with 6 percent of spare width. For a 512 square image and the default
    // layout, k = min(1.887, 2), giving 483 by 483 pixels.
    const float k = std::min(w / (g.w * 1.06f), h / g.h);
    const int tw = static_cast<int>(g.w * k), th = static_cast<int>(g.h * k);
    Image body(tw, th), tank(tw, th);
    drawBody(body, level);
    drawTank(tank, level);
    multiply(tank, hex(0x5fd8ff));
    const float mw = (g.muzR.x - g.muzL.x) * k;
    Image muzzle(static_cast<int>(mw), static_cast<int>(mw * 0.62f));
    drawMuzzle(muzzle, level, 0, 4);
    const float ew = (g.eyeR.x - g.eyeL.x) * k;
    Image eyes(static_cast<int>(ew), static_cast<int>(ew * 30.f / 64.f));
    paintImage("turret_eyes", eyes, Args(Json{{"mood", "win"}}, 2));
    // Spare width is split 30 to 70, leaving more room on the muzzle side, and spare height goes
    // above so the plinth stands on the bottom edge.
    const float ox = (w - static_cast<float>(tw)) * 0.3f, oy = h - static_cast<float>(th);
    // The order matters: the body hides the barrel's rear and shows the tank through its hole, so
    // both go beneath it, and the eyes go last. Muzzle and eyes hang from their left point, which
    // marks the middle of their height.
    composite(img, muzzle, ox + g.muzL.x * k, oy + g.muzL.y * k - static_cast<float>(muzzle.height()) * 0.5f);
    composite(img, tank, ox, oy);
    composite(img, body, ox, oy);
    composite(img, eyes, ox + g.eyeL.x * k, oy + g.eyeL.y * k - static_cast<float>(eyes.height()) * 0.5f);
}

// Shield domes: a translucent bubble standing on the turret's bottom line.
ASSETGEN_PAINTER(paintShieldDome, "shield_dome")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const int layer = a.integer("layer", 1);
    const int frame = a.index();
    const Col tone = layer == 1 ? hex(0x6fe0ff) : hex(0xffd866);
    const V2 c{w * 0.5f, h};
    const SP dome = ellipse(c, w * 0.48f, h * 0.97f);
    const SP cut = intersect(dome, rect(0, 0, w, h));
    fill(img, cut, Paint::radial({c.x, h * 0.6f}, w * 0.5f, {{0.f, withAlpha(tone, 0.04f)}, {0.8f, withAlpha(tone, 0.16f)}, {1.f, withAlpha(tone, 0.4f)}}));
    // Honeycomb that shimmers frame by frame.
    const float cell = w * 0.07f;
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 16; ++col) {
            const V2 p{static_cast<float>(col) * cell * 1.5f + (row % 2 ? cell * 0.75f : 0.f), h - static_cast<float>(row) * cell * 0.87f};
            // dist is negative inside. Asking for half a cell of depth keeps a hexagon of radius
            // 0.45 cell from crossing the rim.
            if (dome->dist(p) > -cell * 0.5f)
                continue;
            // 1.25664 is a fifth of a full turn, so the shimmer repeats after five frames. Column
            // and row shift the phase between cells.
            const float shimmer = 0.5f + 0.5f * std::sin(static_cast<float>(col + row * 3) * 0.9f + static_cast<float>(frame) * 1.25664f);
            stroke(img, regular(p, cell * 0.45f, 6, 0.f), withAlpha(pal::white, 0.08f + 0.18f * shimmer), 1.2f);
        }
    stroke(img, dome, withAlpha(shade(tone, 0.5f), 0.9f), 4.f);
    stroke(img, grow(dome, -6.f), withAlpha(pal::white, 0.35f), 2.f);
    // A moving glint along the rim.
    const float ang = 200.f + 30.f * static_cast<float>(frame);
    // With y growing downwards, angles from 180 to 360 lie above the base line. The glint starts
    // at 200 degrees on the left and reaches 350 at frame 5.
    const V2 g{c.x + std::cos(ang * 3.14159f / 180.f) * w * 0.44f, c.y + std::sin(ang * 3.14159f / 180.f) * h * 0.9f};
    fill(img, star(g, w * 0.05f, w * 0.012f, 4, 0.f), withAlpha(pal::white, 0.9f));
    fill(img, intersect(dome, ellipse({w * 0.34f, h * 0.25f}, w * 0.1f, h * 0.08f)), withAlpha(pal::white, 0.35f));
}

// The last boss's own shield: grows in, shimmers, fades out.
ASSETGEN_PAINTER(paintBossShield, "boss_shield")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const std::string phase = a.str("phase", "showing");
    const int frames = a.integer("frames", 6);
    const float t = static_cast<float>(a.index()) / static_cast<float>(std::max(1, frames - 1));
    float grow01 = 1.f, alpha = 1.f;
    // Growth ends at scale 1 and full opacity, the state in which the other two phases begin, so
    // they join without a jump.
    if (phase == "in")
        grow01 = 0.35f + 0.65f * t;
    else if (phase == "out") {
        grow01 = 1.f + 0.15f * t;
        alpha = 1.f - 0.85f * t;
    }
    const V2 c{w * 0.5f, h * 0.5f};
    const SP bubble = ellipse(c, w * 0.46f * grow01, h * 0.47f * grow01);
    const Col tone = hex(0xff7ad0);
    fill(img, bubble, Paint::radial(c, w * 0.5f * grow01, {{0.f, withAlpha(tone, 0.05f * alpha)}, {0.75f, withAlpha(tone, 0.18f * alpha)}, {1.f, withAlpha(tone, 0.5f * alpha)}}));
    stroke(img, bubble, withAlpha(shade(tone, 0.5f), 0.95f * alpha), 3.f);
    // The stars are 60 degrees apart, so turning by 60 puts each where its neighbour was, and the
    // first and last frames of showing match. Other phases keep the starting angle.
    const float spin = (phase == "showing" ? t : 0.f) * 60.f;
    for (int i = 0; i < 6; ++i) {
        const float ang = (60.f * static_cast<float>(i) + spin) * 3.14159f / 180.f;
        const V2 p{c.x + std::cos(ang) * w * 0.36f * grow01, c.y + std::sin(ang) * h * 0.4f * grow01};
        fill(img, star(p, w * 0.06f, w * 0.015f, 4, 0.f), withAlpha(pal::white, 0.85f * alpha));
    }
    fill(img, intersect(bubble, ellipse({c.x - w * 0.15f, c.y - h * 0.28f}, w * 0.14f, h * 0.07f)), withAlpha(pal::white, 0.4f * alpha));
}

// Laser beams, white so that the game's tint gives them the shot's colour.
ASSETGEN_PAINTER(paintLaser, "laser")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const bool inner = a.flag("inner");
    const int frame = a.index();
    const float y = h * 0.5f;
    // This is the half-height. At most, 0.36 * 1.12 h plus the 0.04 h wave makes 0.443 h, within
    // the 0.5 h available.
    const float thick = (inner ? 0.18f : 0.36f) * h * (1.f + 0.12f * std::sin(static_cast<float>(frame) * 1.7f));
    // Wavy edges that change between frames.
    std::vector<V2> top, bottom;
    for (int i = 0; i <= 48; ++i) {
        const float x = w * static_cast<float>(i) / 48.f;
        // Opens from zero at the left to full size by x = 1.5 h, while thinning steadily to 75
        // percent at the far end.
        const float taper = std::min(1.f, x / (h * 1.5f)) * (1.f - 0.25f * x / w);
        const float wob = inner ? 0.f : std::sin(x * 0.05f + static_cast<float>(frame) * 1.3f) * h * 0.04f;
        top.push_back({x, y - thick * taper - wob});
        bottom.push_back({x, y + thick * taper + wob});
    }
    // The lower edge is added in reverse so the points go once around the beam; in forward order
    // the outline would cross itself.
    std::vector<V2> shape = top;
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it)
        shape.push_back(*it);
    const SP beam = polygon(shape);
    if (!inner)
        glow(img, beam, h * 0.16f, withAlpha(pal::white, 0.55f));
    fill(img, beam, Paint::vertical(y - thick, y + thick, withAlpha(pal::white, inner ? 1.f : 0.85f), withAlpha(hex(0xf0f0f0), inner ? 1.f : 0.85f)));
    // Flare at the muzzle and sparks along the beam.
    fill(img, star({h * 0.4f, y}, h * (inner ? 0.3f : 0.5f), h * 0.12f, 6, static_cast<float>(frame) * 15.f), withAlpha(pal::white, 0.95f));
    if (!inner) {
        // Seeding from the frame number gives each frame its own sparks, the same on every run.
        Rng rng(50u + static_cast<std::uint32_t>(frame));
        for (int i = 0; i < 10; ++i) {
            // Braces are evaluated left to right, so x takes the first random number and y the
            // second. The range for x needs a beam longer than twice its height.
            const V2 p{rng.range(h, w - h), y + rng.range(-thick * 1.5f, thick * 1.5f)};
            fill(img, star(p, h * rng.range(0.08f, 0.16f), h * 0.03f, 4, 0.f), withAlpha(pal::white, 0.8f));
        }
    }
}

}  // namespace assetgen
