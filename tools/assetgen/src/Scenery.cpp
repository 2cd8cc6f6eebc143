/*
 * Paints background scenery straight into an image whose rows grow downwards, from sky and stars
 * to ridges, trees, a castle and flowers. The functions do not call one another and share no state
 * beyond the image, so callers must paint from back to front, as later fills cover earlier ones.
 * The randomly varied pieces take a seed, so equal arguments give an equal picture. Overlapping
 * shapes are often joined before filling, which avoids inner outlines and doubled translucent
 * colour.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

#include "Palette.h"

namespace assetgen {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void paintSky(Image& img, Col top, Col middle, Col bottom, float middleAt)
{
    const float h = static_cast<float>(img.height());
    fillRect(img, {0, 0, static_cast<float>(img.width()), h}, Paint::linear({0, 0}, {0, h}, {{0.f, top}, {middleAt, middle}, {1.f, bottom}}));
}

void paintStars(Image& img, int count, float maxY, std::uint32_t seed, float alpha)
{
    Rng rng(seed);
    const float w = static_cast<float>(img.width());
    for (int i = 0; i < count; ++i) {
        const V2 p{rng.range(0.f, w), rng.range(0.f, maxY)};
        const float r = rng.range(0.6f, 1.8f);
        // Stars fade towards the horizon: the last factor is 1 at row 0 and 0.4 at maxY. The max
        // keeps a maxY of 0 from dividing by zero.
        const float a = alpha * rng.range(0.4f, 1.f) * (1.f - p.y / std::max(maxY, 1.f) * 0.6f);
        if (r > 1.5f)
            fill(img, star(p, r * 2.6f, r * 0.6f, 4, 0.f), withAlpha(pal::white, a));
        else
            fill(img, circle(p, r), withAlpha(pal::white, a));
    }
}

void paintCloud(Image& img, V2 c, float width, Col light, Col dark, std::uint32_t seed)
{
    Rng rng(seed);
    const float h = width * 0.42f;
    std::vector<SP> puffs;
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        // For a width of 100, h is 42 and the middle puff has a radius of 33.6, the outer ones
        // about 22.6, each varied by up to 15 percent. The sine makes the cloud highest in the
        // middle.
        const float r = h * (0.42f + 0.38f * std::sin(t * 3.14159f)) * rng.range(0.85f, 1.15f);
        puffs.push_back(circle({c.x - width * 0.5f + t * width, c.y - r * 0.55f}, r));
    }
    // The puffs dip below the base line, so they are cut off just under c.y for a flat bottom. The
    // rounded bar then closes the notches between them.
    SP body = intersect(unite(puffs), rect(c.x - width, c.y - h * 2.f, c.x + width, c.y + h * 0.05f));
    body = unite(body, rrect(c.x - width * 0.48f, c.y - h * 0.35f, c.x + width * 0.48f, c.y + h * 0.05f, h * 0.2f));
    fill(img, body, Paint::vertical(c.y - h * 1.2f, c.y, light, dark));
    fill(img, intersect(body, rect(c.x - width, c.y - h * 0.22f, c.x + width, c.y + h)), withAlpha(dark, 0.5f));
}

void paintRidge(Image& img, float base, float height, Paint paint, std::uint32_t seed, float roughness, bool wrap)
{
    const float w = static_cast<float>(img.width());
    auto top = [&](float x) {
        float u = x / w;
        float v = 0.f;
        if (wrap) {
            // Periodic: sample the noise on a circle.
            const float a = u * kTwoPi;
            // The left and right edges are a full turn apart and land on the same noise point, so
            // copies set side by side join without a step. roughness is the circle's radius.
            v = fbm(2.f + std::cos(a) * roughness, 2.f + std::sin(a) * roughness, seed, 5);
        } else {
            v = fbm(u * roughness * 4.f, 0.5f, seed, 5);
        }
        // Sharpen into peaks.
        v = std::pow(std::clamp((v - 0.25f) / 0.55f, 0.f, 1.f), 1.3f);
        return base - height * v;
    };
    fillBelow(img, top, paint);
}

void paintHills(Image& img, float base, float amplitude, int waves, float phase, Paint paint, Col rim, float rimWidth)
{
    const float w = static_cast<float>(img.width());
    auto top = [&](float x) {
        const float a = x / w * kTwoPi;
        // Whole numbers of waves across the width, for example 2, 5 and 8, make the left and right
        // edges meet. The weights add up to 1, so the crest stays within amplitude of base.
        return base - amplitude * (0.55f * std::sin(a * static_cast<float>(waves) + phase) + 0.3f * std::sin(a * static_cast<float>(waves * 2 + 1) + phase * 1.7f) +
                                   0.15f * std::sin(a * static_cast<float>(waves * 3 + 2) + phase * 0.3f));
    };
    if (rimWidth > 0.f) {
        auto rimTop = [&](float x) { return top(x) - rimWidth; };
        fillBelow(img, rimTop, rim);
    }
    fillBelow(img, top, paint);
}

void paintTree(Image& img, V2 base, float height, TreeKind kind, Col canopy, bool snow, std::uint32_t seed)
{
    Rng rng(seed);
    const Col outline = withAlpha(pal::ink, 0.9f);
    const float trunkW = height * 0.09f;
    if (kind == TreeKind::Pine) {
        const SP trunk = rect(base.x - trunkW * 0.6f, base.y - height * 0.25f, base.x + trunkW * 0.6f, base.y);
        fillOutlined(img, trunk, hex(0x6b4226), outline, 1.5f);
        std::vector<SP> tiers;
        for (int i = 0; i < 3; ++i) {
            // The tiers start at 0.18, 0.44 and 0.70 of the height and are 0.42 high, so each
            // overlaps the next and the tip reaches 1.12 times the height.
            const float ty = base.y - height * (0.18f + 0.26f * static_cast<float>(i));
            const float tw = height * (0.36f - 0.08f * static_cast<float>(i));
            tiers.push_back(polygon({{base.x - tw, ty}, {base.x + tw, ty}, {base.x, ty - height * 0.42f}}));
        }
        const SP crown = unite(tiers);
        fillOutlined(img, crown, Paint::linear({base.x - height * 0.3f, 0}, {base.x + height * 0.3f, 0}, {{0.f, shade(canopy, 0.15f)}, {1.f, shade(canopy, -0.3f)}}), outline, 1.5f);
        if (snow)
            for (int i = 0; i < 3; ++i) {
                // Repeats the formula for each tier's tip; change both together or the snow no
                // longer sits on the points.
                const float ty = base.y - height * (0.18f + 0.26f * static_cast<float>(i)) - height * 0.42f;
                const float tw = height * (0.36f - 0.08f * static_cast<float>(i));
                fill(img, intersect(tiers[static_cast<std::size_t>(i)], rect(base.x - tw, ty, base.x + tw, ty + height * 0.2f)), pal::snow);
            }
        return;
    }
    const SP trunk = polygon({{base.x - trunkW, base.y}, {base.x + trunkW, base.y}, {base.x + trunkW * 0.6f, base.y - height * 0.5f}, {base.x - trunkW * 0.6f, base.y - height * 0.5f}});
    fillOutlined(img, trunk, hex(0x7a4a2a), outline, 1.5f);
    std::vector<SP> blobs;
    const float cr = height * 0.27f;
    // The crown is centred at 0.62 of the height with a radius of 0.27, so it reaches down to 0.35
    // and hides the trunk's top at 0.5.
    const V2 cc{base.x, base.y - height * 0.62f};
    blobs.push_back(circle(cc, cr));
    for (int i = 0; i < 5; ++i) {
        const float a = rng.range(0.f, kTwoPi);
        blobs.push_back(circle({cc.x + std::cos(a) * cr * 0.6f, cc.y + std::sin(a) * cr * 0.45f}, cr * rng.range(0.55f, 0.75f)));
    }
    const SP crown = unite(blobs);
    const Col c = kind == TreeKind::Autumn ? canopy : canopy;
    fillOutlined(img, crown, Paint::radial({cc.x - cr * 0.4f, cc.y - cr * 0.5f}, cr * 1.8f, {{0.f, shade(c, 0.25f)}, {1.f, shade(c, -0.35f)}}), outline, 1.5f);
    if (snow)
        fill(img, intersect(crown, rect(cc.x - cr * 2.f, cc.y - cr * 2.f, cc.x + cr * 2.f, cc.y - cr * 0.55f)), pal::snow);
}

void paintCastle(Image& img, V2 base, float height, Col body, Col roof, Col window, bool prism)
{
    // One unit is a tenth of the height, and the middle roof ends at 10 units. The prism rises to
    // 12.4, so a castle 100 high with a prism needs 124 rows above its base.
    const float u = height / 10.f;
    std::vector<SP> parts;
    parts.push_back(rect(base.x - 5.f * u, base.y - 4.f * u, base.x + 5.f * u, base.y));
    for (int i = -1; i <= 1; i += 2) {
        parts.push_back(rect(base.x + static_cast<float>(i) * 4.6f * u - 1.2f * u, base.y - 6.5f * u, base.x + static_cast<float>(i) * 4.6f * u + 1.2f * u, base.y));
    }
    parts.push_back(rect(base.x - 1.6f * u, base.y - 7.5f * u, base.x + 1.6f * u, base.y));
    // Battlements.
    for (int i = -4; i <= 4; ++i)
        if (i % 2 == 0)
            parts.push_back(rect(base.x + static_cast<float>(i) * 1.f * u - 0.4f * u, base.y - 4.6f * u, base.x + static_cast<float>(i) * 1.f * u + 0.4f * u, base.y - 3.9f * u));
    const SP walls = unite(parts);
    fill(img, walls, body);
    std::vector<SP> roofs;
    for (int i = -1; i <= 1; i += 2) {
        const float x = base.x + static_cast<float>(i) * 4.6f * u;
        roofs.push_back(polygon({{x - 1.5f * u, base.y - 6.5f * u}, {x + 1.5f * u, base.y - 6.5f * u}, {x, base.y - 9.f * u}}));
    }
    roofs.push_back(polygon({{base.x - 2.f * u, base.y - 7.5f * u}, {base.x + 2.f * u, base.y - 7.5f * u}, {base.x, base.y - 10.f * u}}));
    fill(img, unite(roofs), roof);
    for (float wx : {-4.6f, 0.f, 4.6f}) {
        const float x = base.x + wx * u;
        fill(img, rrect(x - 0.35f * u, base.y - 5.6f * u, x + 0.35f * u, base.y - 4.7f * u, 0.3f * u), window);
    }
    fill(img, rrect(base.x - 0.9f * u, base.y - 2.2f * u, base.x + 0.9f * u, base.y, 0.9f * u), shade(body, -0.35f));
    if (prism) {
        const V2 p{base.x, base.y - 11.2f * u};
        fill(img, polygon({{p.x, p.y - 1.2f * u}, {p.x + 0.9f * u, p.y + 0.6f * u}, {p.x - 0.9f * u, p.y + 0.6f * u}}), withAlpha(pal::white, 0.9f));
        glow(img, circle(p, 0.8f * u), 1.5f * u, withAlpha(hex(0xfff1a8), 0.8f));
    }
}

void paintSunDisc(Image& img, V2 c, float r, Col core, Col halo)
{
    // The halo fades to zero alpha at its own rim, so no edge shows. It is painted first to leave
    // the disc clear.
    fill(img, circle(c, r * 2.6f), Paint::radial(c, r * 2.6f, {{0.f, withAlpha(halo, 0.55f)}, {1.f, withAlpha(halo, 0.f)}}));
    fill(img, circle(c, r), Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f, {{0.f, shade(core, 0.5f)}, {1.f, core}}));
}

void paintMoon(Image& img, V2 c, float r)
{
    fill(img, circle(c, r * 3.f), Paint::radial(c, r * 3.f, {{0.f, withAlpha(hex(0xcfe6ff), 0.35f)}, {1.f, withAlpha(hex(0xcfe6ff), 0.f)}}));
    fill(img, circle(c, r), Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.4f, {{0.f, hex(0xffffff)}, {1.f, hex(0xd8e6f5)}}));
    fill(img, circle({c.x + r * 0.25f, c.y - r * 0.1f}, r * 0.2f), withAlpha(hex(0xb8c8dc), 0.7f));
    fill(img, circle({c.x - r * 0.35f, c.y + r * 0.3f}, r * 0.13f), withAlpha(hex(0xb8c8dc), 0.7f));
}

void paintRainbow(Image& img, V2 c, float r, float width, float alpha)
{
    const Col bands[] = {hex(0xff5a5a), hex(0xffa23a), hex(0xffe45a), hex(0x6fe06a), hex(0x5ab8ff), hex(0x9a7aff)};
    for (int i = 0; i < 6; ++i) {
        // With r 120 and width 60 the bands sit at 120, 110 and so on down to 70. Each is 0.8
        // thicker than the spacing, which closes the seams, and the rectangle ending at c.y keeps
        // the upper half.
        const float rr = r - width * static_cast<float>(i) / 6.f;
        fill(img, intersect(ring(circle(c, rr), width / 6.f + 0.8f), rect(c.x - r - 2, c.y - r - 2, c.x + r + 2, c.y)), withAlpha(bands[i], alpha));
    }
}

void paintGrassTufts(Image& img, float y0, float y1, Col c, std::uint32_t seed, int count)
{
    Rng rng(seed);
    const float w = static_cast<float>(img.width());
    for (int i = 0; i < count; ++i) {
        const V2 p{rng.range(0.f, w), rng.range(y0, y1)};
        // Tufts lower in the image look nearer, so their size factor grows from 0.6 at y0 to 1.4
        // at y1. The max covers y0 equal to y1.
        const float s = rng.range(4.f, 9.f) * (0.6f + 0.8f * (p.y - y0) / std::max(1.f, y1 - y0));
        for (int k = -1; k <= 1; ++k)
            fill(img, polygon({{p.x + static_cast<float>(k) * s * 0.5f - s * 0.18f, p.y}, {p.x + static_cast<float>(k) * s * 0.5f + s * 0.18f, p.y},
                               {p.x + static_cast<float>(k) * s * 0.9f, p.y - s * (k == 0 ? 1.6f : 1.1f)}}),
                 withAlpha(c, 0.8f));
    }
}

void paintFlowers(Image& img, float y0, float y1, std::uint32_t seed, int count)
{
    Rng rng(seed);
    const Col colours[] = {hex(0xffffff), hex(0xffe066), hex(0xff8fb1), hex(0xb39cff)};
    const float w = static_cast<float>(img.width());
    for (int i = 0; i < count; ++i) {
        const V2 p{rng.range(0.f, w), rng.range(y0, y1)};
        const float s = rng.range(1.8f, 3.2f);
        // The 4 must match the number of colours above.
        const Col c = colours[rng.next() % 4];
        for (int k = 0; k < 5; ++k) {
            // Petal centres lie s away from p at steps of 72 degrees, five to a full turn. The
            // yellow disc comes last to cover the place where they meet.
            const V2 q = rotated({p.x, p.y - s}, 72.f * static_cast<float>(k), p);
            fill(img, circle(q, s * 0.7f), c);
        }
        fill(img, circle(p, s * 0.55f), hex(0xffb020));
    }
}

}  // namespace assetgen
