/*
 * Builds corner data for sprites, progress bars, radial timers and nine-slice images with
 * stateless functions. makeSpriteQuad turns a piece of a texture into a quad in points; the
 * progress shapes and slices are cut from a finished quad through pointInQuad, which blends
 * position, texture coordinate and colour together, so flips and rotation already in the texture
 * coordinates carry over. Fractions count upwards from the bottom-left corner, while texture rows
 * count down from the top. The functions that fill vectors clear them first, so an early return
 * leaves them empty.
 */
#include "engine/render/QuadGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

QuadVertex lerp(const QuadVertex& a, const QuadVertex& b, float t)
{
    QuadVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.texCoord = a.texCoord + (b.texCoord - a.texCoord) * t;
    // Rounds to nearest instead of truncating: 0 to 255 at t = 0.5 gives 127.5, stored as 128.
    // With t outside 0..1 the result could leave the byte range and wrap.
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    v.color = Color4B(mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                      mix(a.color.a, b.color.a));
    return v;
}

constexpr float kTwoPi = 2 * kPi;

// Clockwise angle from twelve o'clock of the direction (dx, dy), in [0, 2 pi).
float clockAngle(float dx, float dy)
{
    // The arguments are swapped from the usual atan2(y, x), so zero points up and angles grow
    // clockwise: (1, 0) gives pi/2, and (-1, 0) gives -pi/2, which becomes 3 pi/2.
    float a = std::atan2(dx, dy);
    return a < 0 ? a + kTwoPi : a;
}

// Where the ray from `m` at clock angle `a` leaves the unit square.
Vec2 squareExit(Vec2 m, float a)
{
    float dx = std::sin(a), dy = std::cos(a);
    // The nearest side the ray meets decides the exit, so t shrinks to the smallest distance. From
    // (0.5, 0.5) at pi/4 both sides are 0.707 away, giving the corner (1, 1). Nearly parallel
    // sides are left out to avoid dividing by almost zero.
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -m.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -m.y / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(m.x + dx * t, 0.f, 1.f), std::clamp(m.y + dy * t, 0.f, 1.f)};
}

}  // namespace

Quad makeSpriteQuad(const SpritePiece& p, float contentScale)
{
    float s = contentScale > 0 ? contentScale : 1.f;
    Size original = (p.originalSizeInPixels.width > 0 && p.originalSizeInPixels.height > 0) ? p.originalSizeInPixels
                                                                                             : p.rectInPixels.size;
    float w = p.rectInPixels.size.width / s, h = p.rectInPixels.size.height / s;
    float ox = p.offsetInPixels.x / s, oy = p.offsetInPixels.y / s;
    // The trim offset is mirrored too, so a trimmed image flips about the centre of its untrimmed
    // size and not about its own.
    if (p.flipX) ox = -ox;
    if (p.flipY) oy = -oy;
    // The piece is centred in the untrimmed size, then shifted. With width 60 of 100 pixels,
    // offset 5 and scale 2, x0 = (50 - 30) / 2 + 2.5 = 12.5.
    float x0 = (original.width / s - w) / 2 + ox;
    float y0 = (original.height / s - h) / 2 + oy;

    float tw = p.textureSizeInPixels.width > 0 ? p.textureSizeInPixels.width : 1.f;
    float th = p.textureSizeInPixels.height > 0 ? p.textureSizeInPixels.height : 1.f;
    const Rect& r = p.rectInPixels;
    Vec2 tl, tr, bl, br;
    float u0 = r.origin.x / tw, v0 = r.origin.y / th;
    if (!p.rotated) {
        float u1 = (r.origin.x + r.size.width) / tw, v1 = (r.origin.y + r.size.height) / th;
        tl = {u0, v0};
        tr = {u1, v0};
        bl = {u0, v1};
        br = {u1, v1};
    } else {
        // Stored turned clockwise: the image's top edge is the region's right edge.
        float u1 = (r.origin.x + r.size.height) / tw, v1 = (r.origin.y + r.size.width) / th;
        // The rectangle keeps its unrotated size, so width and height trade places in the texture:
        // 30 x 50 at (10, 20) covers columns 10 to 60 and rows 20 to 50.
        tl = {u1, v0};
        tr = {u1, v1};
        br = {u0, v1};
        bl = {u0, v0};
    }
    // Flips come after the rotation so they act on the upright image. Only texture coordinates are
    // swapped; the positions stay in place.
    if (p.flipX) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (p.flipY) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    Quad q;
    const Color4B white{255, 255, 255, 255};
    q.bl = {{x0, y0}, white, bl};
    q.br = {{x0 + w, y0}, white, br};
    q.tl = {{x0, y0 + h}, white, tl};
    q.tr = {{x0 + w, y0 + h}, white, tr};
    return q;
}

QuadVertex pointInQuad(const Quad& q, float fx, float fy)
{
    return lerp(lerp(q.bl, q.br, fx), lerp(q.tl, q.tr, fx), fy);
}

Quad subQuad(const Quad& q, Vec2 min, Vec2 max)
{
    Quad out;
    out.bl = pointInQuad(q, min.x, min.y);
    out.br = pointInQuad(q, max.x, min.y);
    out.tl = pointInQuad(q, min.x, max.y);
    out.tr = pointInQuad(q, max.x, max.y);
    return out;
}

Quad barProgressQuad(const Quad& full, float percentage, Vec2 midpoint, Vec2 rate, bool reverse)
{
    float alpha = std::clamp(percentage, 0.f, 100.f) / 100.f;
    // An axis with rate 0 keeps half size 0.5 and is always full. At 50 % with rate (1, 0) this is
    // (0.25, 0.5).
    Vec2 half{((1 - rate.x) + alpha * rate.x) / 2, ((1 - rate.y) + alpha * rate.y) / 2};
    Vec2 mid{std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
    Vec2 min = mid - half, max = mid + half;
    // A bar that would stick out on one side grows on the other instead.
    if (min.x < 0) { max.x -= min.x; min.x = 0; }
    // For that half size and midpoint.x = 1, the span 0.75..1.25 moves to 0.5..1, keeping its
    // width.
    if (max.x > 1) { min.x -= max.x - 1; max.x = 1; }
    if (min.y < 0) { max.y -= min.y; min.y = 0; }
    if (max.y > 1) { min.y -= max.y - 1; max.y = 1; }
    // Moving the span back from the upper edge can leave min just below 0 through rounding.
    min.x = std::max(min.x, 0.f);
    min.y = std::max(min.y, 0.f);
    if (reverse) {
        // The complement along the growing axes: what a reversed bar leaves uncovered grows.
        Vec2 rmin = min, rmax = max;
        if (rate.x > 0) {
            // A span touching the lower edge leaves the part above it, so 0..0.5 becomes 0.5..1;
            // otherwise the part below it is taken.
            if (min.x <= 0) { rmin.x = max.x; rmax.x = 1; } else { rmin.x = 0; rmax.x = min.x; }
        }
        if (rate.y > 0) {
            if (min.y <= 0) { rmin.y = max.y; rmax.y = 1; } else { rmin.y = 0; rmax.y = min.y; }
        }
        return subQuad(full, rmin, rmax);
    }
    return subQuad(full, min, max);
}

void radialProgressFan(const Quad& full, float percentage, Vec2 midpoint, bool reverse,
                       std::vector<QuadVertex>& vertices, std::vector<int>& indices)
{
    vertices.clear();
    indices.clear();
    float alpha = std::clamp(percentage, 0.f, 100.f) / 100.f;
    if (alpha <= 0) return;
    Vec2 m{std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
    float sweep = alpha * kTwoPi;
    // The reversed sweep ends at twelve o'clock instead of starting there, so the vertices still
    // run clockwise: 25 % covers 3 pi/2 to 2 pi.
    float from = reverse ? kTwoPi - sweep : 0.f;
    float to = reverse ? kTwoPi : sweep;

    vertices.push_back(pointInQuad(full, m.x, m.y));
    Vec2 start = squareExit(m, from);
    vertices.push_back(pointInQuad(full, start.x, start.y));
    const Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    float angles[4];
    for (int i = 0; i < 4; ++i) angles[i] = clockAngle(corners[i].x - m.x, corners[i].y - m.y);
    // Corners in clockwise order from twelve o'clock, as far as the sweep goes.
    int order[4] = {0, 1, 2, 3};
    std::sort(order, order + 4, [&](int a, int b) { return angles[a] < angles[b]; });
    for (int i : order) {
        // The strict comparison drops corners that coincide with the start or end point, which
        // would add empty triangles.
        if (angles[i] > from && angles[i] < to) vertices.push_back(pointInQuad(full, corners[i].x, corners[i].y));
    }
    // A full turn reuses the start point so that the fan closes without a rounding gap.
    Vec2 end = alpha >= 1 ? start : squareExit(m, to);
    vertices.push_back(pointInQuad(full, end.x, end.y));
    // Vertex 0 is the midpoint, shared by every triangle. A centred 25 % fan has four vertices and
    // gives (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
}

void nineSliceQuads(const Quad& frameQuad, Size frameSize, Rect caps, Size size, Color4B color, std::vector<Quad>& out)
{
    out.clear();
    float W = frameSize.width, H = frameSize.height;
    if (W <= 0 || H <= 0 || size.width <= 0 || size.height <= 0) return;
    if (caps.size.width <= 0 && caps.size.height <= 0 && caps.origin == Vec2()) caps = Rect(W / 3, H / 3, W / 3, H / 3);
    // Cap insets count from the image's top-left corner, so getMinY gives the top border. Each
    // second border is limited to what the first leaves, so the two never overlap in the image.
    float left = std::clamp(caps.getMinX(), 0.f, W);
    float right = std::clamp(W - caps.getMaxX(), 0.f, W - left);
    float top = std::clamp(caps.getMinY(), 0.f, H);
    float bottom = std::clamp(H - caps.getMaxY(), 0.f, H - top);
    // Caps wider than the target shrink together so the image never folds over.
    float sx = (left + right > size.width) ? size.width / (left + right) : 1.f;
    // Borders of 10 + 10 on a target of height 15 scale by 0.75 to 7.5 each, and the middle row
    // vanishes.
    float sy = (top + bottom > size.height) ? size.height / (top + bottom) : 1.f;
    const float xs[4] = {0, left * sx, size.width - right * sx, size.width};
    const float ys[4] = {0, bottom * sy, size.height - top * sy, size.height};  // y up
    // Texture fractions use the unshrunk borders, so a shrunken cap still shows its whole part of
    // the image.
    const float fxs[4] = {0, left / W, (W - right) / W, 1};
    const float fys[4] = {0, bottom / H, (H - top) / H, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            Quad q = subQuad(frameQuad, {fxs[col], fys[row]}, {fxs[col + 1], fys[row + 1]});
            // Only the texture coordinates of the cut are kept; positions come from the target
            // size.
            q.bl.position = {xs[col], ys[row]};
            q.br.position = {xs[col + 1], ys[row]};
            q.tl.position = {xs[col], ys[row + 1]};
            q.tr.position = {xs[col + 1], ys[row + 1]};
            q.setColor(color);
            out.push_back(q);
        }
    }
}

}  // namespace engine
