// The turret: body, the glass tank the game tints with the mixed colour, the muzzle, the eyes,
// the shield domes, and the laser. Positions follow the barbette geometry of the recipe
// (211x230 image; eyes at y 70 between x 81 and 135; muzzle at y 110 between x 160 and 205).
#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace assetgen {

namespace {

struct TurretLook {
    Col armour, armourDark, trim;
};

TurretLook turretLook(int level)
{
    switch (level) {
    case 2:
        return {hex(0xd98f4e), hex(0x8a4f22), hex(0xffd28a)};
    case 3:
        return {hex(0xb9cde0), hex(0x5f7896), hex(0xffffff)};
    case 4:
        return {hex(0xffc83d), hex(0xb06a0c), hex(0xfff3b0)};
    case 5:
        return {hex(0xa98cff), hex(0x4b2fa8), hex(0xfff1a8)};
    default:
        return {hex(0x8d99c4), hex(0x465080), hex(0xdfe6ff)};
    }
}

// Scale factors from the 211x230 reference to the image actually drawn.
struct Frame211 {
    float sx, sy;
    V2 p(float x, float y) const { return {x * sx, y * sy}; }
    float s(float v) const { return v * std::min(sx, sy); }
};

Frame211 frameOf(const Image& img) { return {static_cast<float>(img.width()) / 211.f, static_cast<float>(img.height()) / 230.f}; }

void drawBody(Image& img, int level)
{
    const Frame211 f = frameOf(img);
    const TurretLook L = turretLook(level);
    const Col ink = pal::ink;
    const float ow = f.s(3.f);
    // Plinth.
    const SP plinth = polygon({f.p(14, 230), f.p(197, 230), f.p(184, 196), f.p(27, 196)});
    const SP base = rrect(f.p(18, 0).x, f.p(0, 192).y, f.p(193, 0).x, f.p(0, 230).y, f.s(10));
    fill(img, grow(unite(plinth, base), ow), ink);
    Paint stone = Paint::vertical(f.p(0, 192).y, f.p(0, 230).y, hex(0x8a8ea8), hex(0x4e5270));
    stone.grain(0.15f, 4.f, 33u);
    fill(img, unite(plinth, base), stone);
    fill(img, rect(f.p(20, 0).x, f.p(0, 198).y, f.p(191, 0).x, f.p(0, 201).y), withAlpha(pal::white, 0.25f));
    // Torso with the round window for the tank.
    SP torso = rrect(f.p(36, 0).x, f.p(0, 104).y, f.p(160, 0).x, f.p(0, 200).y, f.s(26));
    const SP shoulder = circle(f.p(152, 110), f.s(20));
    torso = unite(torso, shoulder);
    const V2 tankC = f.p(98, 152);
    const float tankR = f.s(34);
    const SP window = circle(tankC, tankR);
    fill(img, grow(torso, ow), ink);
    fill(img, torso, Paint::linear(f.p(36, 104), f.p(160, 200), {{0.f, shade(L.armour, 0.3f)}, {0.6f, L.armour}, {1.f, L.armourDark}}));
    // Rivets and panel lines.
    for (float x : {48.f, 148.f})
        for (float y : {120.f, 186.f})
            fill(img, circle(f.p(x, y), f.s(3.2f)), withAlpha(L.trim, 0.9f));
    fill(img, ring(circle(f.p(152, 110), f.s(13)), f.s(3)), withAlpha(L.armourDark, 0.9f));
    fill(img, circle(f.p(152, 110), f.s(8)), shade(L.armourDark, -0.3f));
    // Window rim, then the window is cut out so the tank shows through.
    fill(img, circle(tankC, tankR + f.s(8)), ink);
    fill(img, circle(tankC, tankR + f.s(6)), Paint::linear({tankC.x - tankR, tankC.y - tankR}, {tankC.x + tankR, tankC.y + tankR}, {{0.f, L.trim}, {1.f, L.armourDark}}));
    fill(img, window, Col{0, 0, 0, 1}, 1.f, Blend::Erase);
    // Head: a dome with a visor band where the eyes go.
    const V2 hc = f.p(108, 70);
    const float hr = f.s(48);
    const SP head = unite(circle(hc, hr), rrect(f.p(64, 70).x, f.p(0, 70).y, f.p(152, 0).x, f.p(0, 108).y, f.s(10)));
    fill(img, grow(head, ow), ink);
    fill(img, head, Paint::radial({hc.x - hr * 0.35f, hc.y - hr * 0.45f}, hr * 1.6f, {{0.f, shade(L.armour, 0.45f)}, {0.6f, L.armour}, {1.f, L.armourDark}}));
    const SP visor = rrect(f.p(70, 0).x, f.p(0, 54).y, f.p(146, 0).x, f.p(0, 86).y, f.s(15));
    fill(img, grow(visor, f.s(2.5f)), ink);
    fill(img, visor, Paint::vertical(f.p(0, 54).y, f.p(0, 86).y, hex(0x1b1d45), hex(0x34397a)));
    fill(img, intersect(visor, rect(f.p(70, 0).x, f.p(0, 54).y, f.p(146, 0).x, f.p(0, 62).y)), withAlpha(pal::white, 0.15f));
    drawGloss(img, circle(hc, hr), circle(hc, hr)->bounds, 0.35f);
    // Level ornaments.
    if (level >= 2) {
        for (float x : {54.f, 142.f}) {
            const SP pad = ellipse(f.p(x, 108), f.s(22), f.s(12));
            fill(img, grow(pad, ow), ink);
            fill(img, pad, Paint::vertical(f.p(0, 96).y, f.p(0, 120).y, shade(L.trim, 0.2f), L.armourDark));
        }
    }
    if (level >= 3) {
        fill(img, capsule(f.p(108, 24), f.p(108, 6), f.s(3)), ink);
        fill(img, circle(f.p(108, 6), f.s(6)), ink);
        fill(img, circle(f.p(108, 6), f.s(4.5f)), hex(0xff6a6a));
    }
    if (level >= 4) {
        std::vector<SP> spikes;
        for (int i = -2; i <= 2; ++i) {
            const float x = 108.f + 18.f * static_cast<float>(i);
            spikes.push_back(polygon({f.p(x - 7, 36 + std::fabs(static_cast<float>(i)) * 6.f), f.p(x + 7, 36 + std::fabs(static_cast<float>(i)) * 6.f),
                                      f.p(x, 16 + std::fabs(static_cast<float>(i)) * 8.f)}));
        }
        const SP crown = unite(spikes);
        fill(img, grow(crown, ow * 0.8f), ink);
        fill(img, crown, Paint::vertical(f.p(0, 16).y, f.p(0, 50).y, hex(0xfff3b0), hex(0xe39a12)));
    }
    if (level >= 5) {
        for (float x : {30.f, 181.f}) {
            const SP gem = polygon({f.p(x, 150), f.p(x + 9, 170), f.p(x, 192), f.p(x - 9, 170)});
            fill(img, grow(gem, ow * 0.8f), ink);
            fill(img, gem, Paint::vertical(f.p(0, 150).y, f.p(0, 192).y, hex(0xe8f6ff), hex(0x7a6cff)));
        }
    }
}

void drawTank(Image& img)
{
    // White glass: the game multiplies it by the mixed colour.
    const Frame211 f = frameOf(img);
    const V2 c = f.p(98, 152);
    const float r = f.s(34);
    fill(img, circle(c, r + f.s(1)), Paint::radial({c.x - r * 0.3f, c.y - r * 0.35f}, r * 1.5f,
                                                   {{0.f, hex(0xffffff)}, {0.55f, hex(0xeef0f6)}, {1.f, hex(0xa8acc0)}}));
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
    const float recoil = frame == 0 ? 0.f : w * 0.14f * (1.f - phase);
    const float ow = std::max(1.5f, h * 0.07f);
    const float y = h * 0.5f;
    const float len = w * 0.86f;
    const float x0 = w * 0.04f - recoil;
    const float bh = h * (level >= 4 ? 0.3f : 0.36f);
    std::vector<SP> barrels;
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
    const float t = static_cast<float>(frame) / static_cast<float>(std::max(1, frames));
    if (mood == "win") {
        // Happy closed arcs, bobbing.
        const float bob = std::sin(t * 6.28318f) * r * 0.12f;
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
        const float a0 = t * 360.f * 2.f;
        for (int k = 0; k < 3; ++k) {
            const float rr = r * (0.3f + 0.22f * static_cast<float>(k));
            const V2 p = rotated({c.x + rr, c.y}, a0 + 120.f * static_cast<float>(k), c);
            fill(img, circle(p, r * 0.16f), pal::ink);
        }
        return;
    }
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
        fill(img, capsule({c.x - r * dir, c.y - r * 0.95f}, {c.x + r * 0.7f * dir, c.y - r * 0.55f}, r * 0.16f), pal::ink);
    }
    if (mood == "afraid") {
        const float dir = left ? -1.f : 1.f;
        fill(img, capsule({c.x - r * 0.7f * dir, c.y - r * 0.75f}, {c.x + r * dir, c.y - r * 1.05f}, r * 0.13f), pal::ink);
    }
}

}  // namespace

ASSETGEN_PAINTER(paintTurretBody, "turret_body") { drawBody(img, std::clamp(a.index(), 1, 5)); }

ASSETGEN_PAINTER(paintTurretTank, "turret_tank") { drawTank(img); }

ASSETGEN_PAINTER(paintTurretMuzzle, "turret_muzzle") { drawMuzzle(img, a.integer("level", 1), a.index(), a.integer("frames", 4)); }

// Both eyes in one frame, each filling its half.
ASSETGEN_PAINTER(paintTurretEyes, "turret_eyes")
{
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    const std::string mood = a.str("mood", "normal");
    int frames = 8;
    if (mood == "win")
        frames = 10;
    else if (mood != "normal")
        frames = 14;
    const float r = std::min(w * 0.22f, h * 0.42f);
    drawEye(img, {w * 0.25f, h * 0.5f}, r, mood, a.index(), frames, true);
    drawEye(img, {w * 0.75f, h * 0.5f}, r, mood, a.index(), frames, false);
}

// The whole turret as one picture (title menu).
ASSETGEN_PAINTER(paintTurretPicture, "turret_picture")
{
    const int level = a.integer("level", 3);
    const float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
    // The turret's 211x230 box scaled into the picture, a little margin for the barrel.
    const float k = std::min(w / 230.f, h / 240.f);
    const int tw = static_cast<int>(211.f * k), th = static_cast<int>(230.f * k);
    Image body(tw, th), tank(tw, th);
    drawBody(body, level);
    drawTank(tank);
    multiply(tank, hex(0x5fd8ff));
    Image muzzle(static_cast<int>(45.f * k), static_cast<int>(36.f * k));
    drawMuzzle(muzzle, level, 0, 4);
    Image eyes(static_cast<int>(54.f * k), static_cast<int>(26.f * k));
    const Json eyeRecipe{{"mood", "win"}};  // Args keeps a reference: the recipe must outlive it
    const Args eyeArgs(eyeRecipe, 2);
    paintImage("turret_eyes", eyes, eyeArgs);
    const float ox = (w - static_cast<float>(tw)) * 0.35f, oy = h - static_cast<float>(th);
    composite(img, muzzle, ox + 160.f * k, oy + 92.f * k);
    composite(img, tank, ox, oy);
    composite(img, body, ox, oy);
    composite(img, eyes, ox + 81.f * k, oy + 57.f * k);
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
            if (dome->dist(p) > -cell * 0.5f)
                continue;
            const float shimmer = 0.5f + 0.5f * std::sin(static_cast<float>(col + row * 3) * 0.9f + static_cast<float>(frame) * 1.25664f);
            stroke(img, regular(p, cell * 0.45f, 6, 0.f), withAlpha(pal::white, 0.08f + 0.18f * shimmer), 1.2f);
        }
    stroke(img, dome, withAlpha(shade(tone, 0.5f), 0.9f), 4.f);
    stroke(img, grow(dome, -6.f), withAlpha(pal::white, 0.35f), 2.f);
    // A moving glint along the rim.
    const float ang = 200.f + 30.f * static_cast<float>(frame);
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
    const float thick = (inner ? 0.18f : 0.36f) * h * (1.f + 0.12f * std::sin(static_cast<float>(frame) * 1.7f));
    // Wavy edges that change between frames.
    std::vector<V2> top, bottom;
    for (int i = 0; i <= 48; ++i) {
        const float x = w * static_cast<float>(i) / 48.f;
        const float taper = std::min(1.f, x / (h * 1.5f)) * (1.f - 0.25f * x / w);
        const float wob = inner ? 0.f : std::sin(x * 0.05f + static_cast<float>(frame) * 1.3f) * h * 0.04f;
        top.push_back({x, y - thick * taper - wob});
        bottom.push_back({x, y + thick * taper + wob});
    }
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
        Rng rng(50u + static_cast<std::uint32_t>(frame));
        for (int i = 0; i < 10; ++i) {
            const V2 p{rng.range(h, w - h), y + rng.range(-thick * 1.5f, thick * 1.5f)};
            fill(img, star(p, h * rng.range(0.08f, 0.16f), h * 0.03f, 4, 0.f), withAlpha(pal::white, 0.8f));
        }
    }
}

}  // namespace assetgen
