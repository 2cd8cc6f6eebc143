/*
 * Draws vector-like shapes, gradients and soft effects into a float image on the CPU. Shapes are
 * signed distance functions, negative inside, that combine into trees; fill samples a tree at
 * pixel centres, turns the distance into edge coverage and blends in the paint's colour. Images
 * hold premultiplied colour, while Col and Paint values are not premultiplied, so blending
 * multiplies by alpha and toRGBA8 divides it out again. Shadows and glows are painted into a
 * temporary image, blurred and composited. Hash-based noise at the end supplies the grain for
 * paints.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
float length(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
V2 lerp(V2 a, V2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// With pivot at the origin, 90 degrees takes (1, 0) to (0, 1), which is clockwise when y grows
// downwards.
V2 rotated(V2 p, float degrees, V2 pivot)
{
    const float r = degrees * kPi / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    const V2 d = p - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
}

// Reads 0xRRGGBB, so 0xFF8000 gives red 1, green about 0.502 and blue 0.
Col hex(std::uint32_t rgb, float alpha)
{
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, alpha};
}

// Alpha is blended along with the colour. t isn't clamped, so values outside 0 to 1 extrapolate.
Col mix(Col a, Col b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Col shade(Col c, float k)
{
    if (k >= 0.f)
        return {c.r + (1.f - c.r) * k, c.g + (1.f - c.g) * k, c.b + (1.f - c.b) * k, c.a};
    const float m = 1.f + k;
    return {c.r * m, c.g * m, c.b * m, c.a};
}

Col withAlpha(Col c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// An empty box is skipped, so that its coordinates don't stretch the result.
Box unite(Box a, Box b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that don't meet give x1 below x0 or y1 below y0, so callers test empty() before looping
// over the result.
Box intersect(Box a, Box b) { return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}; }
Box inflate(Box b, float d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }

// Negative sizes become 0. The pixel count is computed from w_ and h_, so the class must declare
// those two before px_. A new image is fully transparent.
Image::Image(int width, int height)
    : w_(std::max(0, width)), h_(std::max(0, height)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4, 0.f)
{
}

// Multiplies colour by alpha on the way in, the form that the blending code expects.
void Image::clear(Col c)
{
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

std::vector<std::uint8_t> Image::toRGBA8() const
{
    std::vector<std::uint8_t> out(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float a = clamp01(px_[i + 3]);
        const std::uint8_t a8 = static_cast<std::uint8_t>(std::lround(a * 255.f));
        out[i + 3] = a8;
        // Pixels whose alpha rounds to 0 become all zero, which also avoids dividing by zero
        // below.
        if (a8 == 0) {
            out[i] = out[i + 1] = out[i + 2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            out[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(clamp01(px_[i + static_cast<std::size_t>(k)] / a) * 255.f));
    }
    return out;
}

// ---------------------------------------------------------------- shapes

namespace {

// As in the other shapes, the constructor sets bounds to enclose the area where dist is negative.
// fill looks no further than one pixel outside bounds, so a box that is too small cuts the shape
// off.
class Circle final : public Shape {
public:
    Circle(V2 c, float r) : c_(c), r_(r) { bounds = {c.x - r, c.y - r, c.x + r, c.y + r}; }
    float dist(V2 p) const override { return length(p - c_) - r_; }

private:
    V2 c_;
    float r_;
};

class Ellipse final : public Shape {
public:
    // The minimum radius keeps the divisions in dist finite.
    Ellipse(V2 c, float rx, float ry) : c_(c), rx_(std::max(rx, 0.01f)), ry_(std::max(ry, 0.01f))
    {
        bounds = {c.x - rx, c.y - ry, c.x + rx, c.y + ry};
    }
    float dist(V2 p) const override
    {
        const V2 q = p - c_;
        const float k0 = std::sqrt((q.x / rx_) * (q.x / rx_) + (q.y / ry_) * (q.y / ry_));
        const float k1 = std::sqrt((q.x / (rx_ * rx_)) * (q.x / (rx_ * rx_)) + (q.y / (ry_ * ry_)) * (q.y / (ry_ * ry_)));
        // Close to the centre the formula would divide by almost zero; the distance to the nearest
        // edge there is the smaller radius.
        if (k1 < 1e-6f)
            return -std::min(rx_, ry_);
        // An estimate that is exact on the edge and good near it. With radii 10 and 5 and a point
        // 12 to the right, k0 = 1.2 and k1 = 0.12, which gives 2.
        return k0 * (k0 - 1.f) / k1;
    }

private:
    V2 c_;
    float rx_, ry_;
};

class RoundRect final : public Shape {
public:
    // The radius is capped at half the shorter side, so a 10 by 4 box with radius 5 gets 2 and
    // fully round ends.
    RoundRect(float x0, float y0, float x1, float y1, float r)
        : c_{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, h_{(x1 - x0) * 0.5f, (y1 - y0) * 0.5f},
          r_(std::min(r, std::min((x1 - x0), (y1 - y0)) * 0.5f))
    {
        bounds = {x0, y0, x1, y1};
    }
    float dist(V2 p) const override
    {
        // Mirrors the point into one quadrant and measures from the centre of the corner arc. For
        // half sizes 5 and 3, radius 1 and a point 7 to the right, q is (3, -2) and the result is
        // 3 - 1 = 2.
        const V2 q{std::fabs(p.x - c_.x) - h_.x + r_, std::fabs(p.y - c_.y) - h_.y + r_};
        const V2 m{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return length(m) + std::min(std::max(q.x, q.y), 0.f) - r_;
    }

private:
    V2 c_, h_;
    float r_;
};

class Taper final : public Shape {
public:
    Taper(V2 a, V2 b, float ra, float rb) : a_(a), b_(b), ra_(ra), rb_(rb)
    {
        bounds = unite(Box{a.x - ra, a.y - ra, a.x + ra, a.y + ra}, Box{b.x - rb, b.y - rb, b.x + rb, b.y + rb});
    }
    float dist(V2 p) const override
    {
        const V2 pa = p - a_, ba = b_ - a_;
        const float l2 = dot(ba, ba);
        // Position of the nearest point along the axis, held between the two ends. When both ends
        // coincide, t is 0 and the shape is a circle of radius ra.
        const float t = l2 > 0.f ? std::clamp(dot(pa, ba) / l2, 0.f, 1.f) : 0.f;
        // The radius changes linearly along the axis: 4 and 2 give 3 in the middle.
        return length(pa - ba * t) - (ra_ + (rb_ - ra_) * t);
    }

private:
    V2 a_, b_;
    float ra_, rb_;
};

class Polygon final : public Shape {
public:
    explicit Polygon(std::vector<V2> pts) : p_(std::move(pts))
    {
        if (p_.empty())
            return;
        bounds = {p_[0].x, p_[0].y, p_[0].x, p_[0].y};
        for (const V2& v : p_)
            bounds = {std::min(bounds.x0, v.x), std::min(bounds.y0, v.y), std::max(bounds.x1, v.x), std::max(bounds.y1, v.y)};
    }
    float dist(V2 p) const override
    {
        // Fewer than three points enclose nothing; the huge distance makes fill draw no pixels.
        if (p_.size() < 3)
            return 1e9f;
        // Works with squared distances and takes a single root at the end.
        float d = dot(p - p_[0], p - p_[0]);
        float s = 1.f;
        for (std::size_t i = 0, j = p_.size() - 1; i < p_.size(); j = i, ++i) {
            const V2 e = p_[j] - p_[i];
            const V2 w = p - p_[i];
            const float l2 = dot(e, e);
            const float t = l2 > 0.f ? std::clamp(dot(w, e) / l2, 0.f, 1.f) : 0.f;
            const V2 b = w - e * t;
            d = std::min(d, dot(b, b));
            // Tests whether a horizontal ray from p crosses this edge, and each crossing flips the
            // sign. The winding direction therefore doesn't matter, and doubly covered areas count
            // as holes. Using >= at one end and < at the other counts a shared vertex once.
            const bool c1 = p.y >= p_[i].y, c2 = p.y < p_[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                s = -s;
        }
        return s * std::sqrt(d);
    }

private:
    std::vector<V2> p_;
};

enum class Op { Union, Intersect, Subtract };

class Combine final : public Shape {
public:
    Combine(SP a, SP b, Op op, float k = 0.f) : a_(std::move(a)), b_(std::move(b)), op_(op), k_(k)
    {
        // A smooth union bulges beyond both parts, hence the extra k_. An intersection lies within
        // both boxes, and a subtraction can't reach outside a.
        if (op_ == Op::Union)
            bounds = inflate(unite(a_->bounds, b_->bounds), k_);
        else if (op_ == Op::Intersect)
            bounds = intersect(a_->bounds, b_->bounds);
        else
            bounds = a_->bounds;
    }
    float dist(V2 p) const override
    {
        const float da = a_->dist(p);
        const float db = b_->dist(p);
        switch (op_) {
        case Op::Union:
            if (k_ > 0.f) {
                // h is the share of a in the blend, 1 once a is nearer by k_ or more. With k_ = 4
                // and both distances 1, h is 0.5 and the result 0, so the joint is filled out to
                // there.
                const float h = std::clamp(0.5f + 0.5f * (db - da) / k_, 0.f, 1.f);
                return db + (da - db) * h - k_ * h * (1.f - h);
            }
            return std::min(da, db);
        case Op::Intersect:
            return std::max(da, db);
        case Op::Subtract:
            // Negating b's distance turns it inside out, leaving what is in a and not in b.
            return std::max(da, -db);
        }
        return da;
    }

private:
    SP a_, b_;
    Op op_;
    float k_;
};

class Grow final : public Shape {
public:
    Grow(SP s, float d, bool ringMode) : s_(std::move(s)), d_(d), ring_(ringMode)
    {
        // A ring reaches half its width beyond the edge. A negative d shrinks the shape, and the
        // old bounds still cover it.
        bounds = inflate(s_->bounds, ring_ ? d_ * 0.5f : std::max(d_, 0.f));
    }
    float dist(V2 p) const override
    {
        const float d = s_->dist(p);
        // A ring is centred on the edge: width 4 covers distances from -2 to 2.
        return ring_ ? std::fabs(d) - d_ * 0.5f : d - d_;
    }

private:
    SP s_;
    float d_;
    bool ring_;
};

class Transformed final : public Shape {
public:
    // m maps shape space to image space; distances shrink by `distScale`.
    Transformed(SP s, Affine m, float distScale) : s_(std::move(s)), inv_(m.inverse()), k_(distScale)
    {
        const Box b = s_->bounds;
        // All four corners are mapped, since a rotation can make any of them the outermost.
        const V2 c[4] = {m.apply({b.x0, b.y0}), m.apply({b.x1, b.y0}), m.apply({b.x0, b.y1}), m.apply({b.x1, b.y1})};
        bounds = {c[0].x, c[0].y, c[0].x, c[0].y};
        for (const V2& v : c)
            bounds = {std::min(bounds.x0, v.x), std::min(bounds.y0, v.y), std::max(bounds.x1, v.x), std::max(bounds.y1, v.y)};
    }
    // Turns the shape's distance back into pixels. scale passes the smaller factor, so that an
    // uneven stretch doesn't overstate the distance and make fill skip over part of the shape.
    float dist(V2 p) const override { return s_->dist(inv_.apply(p)) * k_; }

private:
    SP s_;
    Affine inv_;
    float k_;
};

}  // namespace

SP circle(V2 c, float r) { return std::make_shared<Circle>(c, r); }
SP ellipse(V2 c, float rx, float ry) { return std::make_shared<Ellipse>(c, rx, ry); }
SP rect(float x0, float y0, float x1, float y1) { return std::make_shared<RoundRect>(x0, y0, x1, y1, 0.f); }
SP rrect(float x0, float y0, float x1, float y1, float radius) { return std::make_shared<RoundRect>(x0, y0, x1, y1, radius); }
SP capsule(V2 a, V2 b, float r) { return std::make_shared<Taper>(a, b, r, r); }
SP taper(V2 a, V2 b, float ra, float rb) { return std::make_shared<Taper>(a, b, ra, rb); }
SP polygon(std::vector<V2> points) { return std::make_shared<Polygon>(std::move(points)); }

// Alternates outer and inner vertices, 180 / points degrees apart, which is 36 for five points. At
// rotation 0 the first tip points along +x. Fewer than two points draw nothing.
SP star(V2 c, float outer, float inner, int points, float rotationDeg)
{
    std::vector<V2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (rotationDeg + 180.f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return polygon(pts);
}

// r reaches to the vertices, not to the middle of the sides. Fewer than three sides draw nothing.
SP regular(V2 c, float r, int sides, float rotationDeg)
{
    std::vector<V2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = (rotationDeg + 360.f * static_cast<float>(i) / static_cast<float>(sides)) * kPi / 180.f;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return polygon(pts);
}

SP unite(SP a, SP b) { return std::make_shared<Combine>(std::move(a), std::move(b), Op::Union); }

SP unite(std::vector<SP> parts)
{
    // Returns a usable shape instead of null. The nearest pixel centre to this zero-size rect is
    // about 0.71 away, beyond the half pixel that fill covers, so it leaves no mark.
    if (parts.empty())
        return rect(0, 0, 0, 0);
    SP acc = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        acc = unite(acc, parts[i]);
    return acc;
}

SP intersect(SP a, SP b) { return std::make_shared<Combine>(std::move(a), std::move(b), Op::Intersect); }
SP subtract(SP a, SP b) { return std::make_shared<Combine>(std::move(a), std::move(b), Op::Subtract); }
SP smoothUnite(SP a, SP b, float k) { return std::make_shared<Combine>(std::move(a), std::move(b), Op::Union, k); }
SP grow(SP s, float d) { return std::make_shared<Grow>(std::move(s), d, false); }
SP ring(SP s, float width) { return std::make_shared<Grow>(std::move(s), width, true); }

SP rotate(SP s, float degrees, V2 pivot)
{
    const float r = degrees * kPi / 180.f;
    const float c = std::cos(r), sn = std::sin(r);
    // The translation is chosen so that pivot maps onto itself.
    Affine a{c, sn, -sn, c, pivot.x - c * pivot.x + sn * pivot.y, pivot.y - sn * pivot.x - c * pivot.y};
    return std::make_shared<Transformed>(std::move(s), a, 1.f);
}

SP translate(SP s, V2 d) { return std::make_shared<Transformed>(std::move(s), Affine{1, 0, 0, 1, d.x, d.y}, 1.f); }

SP scale(SP s, float sx, float sy, V2 pivot)
{
    Affine a{sx, 0, 0, sy, pivot.x - sx * pivot.x, pivot.y - sy * pivot.y};
    // Absolute values allow mirroring with a negative factor while distances keep their sign.
    return std::make_shared<Transformed>(std::move(s), a, std::min(std::fabs(sx), std::fabs(sy)));
}

// ---------------------------------------------------------------- paints

Paint Paint::linear(V2 a, V2 b, std::vector<Stop> stops)
{
    Paint p;
    p.kind_ = Kind::Linear;
    p.a_ = a;
    p.b_ = b;
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::vertical(float y0, float y1, Col top, Col bottom) { return linear({0, y0}, {0, y1}, {{0.f, top}, {1.f, bottom}}); }

Paint Paint::radial(V2 c, float r, std::vector<Stop> stops)
{
    Paint p;
    p.kind_ = Kind::Radial;
    p.a_ = c;
    // Keeps the division by r_ in at() finite.
    p.r_ = std::max(r, 0.001f);
    p.stops_ = std::move(stops);
    return p;
}

// Changes this paint and returns it, so the call can be chained onto a factory result. Cells have
// a minimum size because at() divides by it.
Paint& Paint::grain(float amount, float cellSize, std::uint32_t seed)
{
    grain_ = amount;
    grainCell_ = std::max(cellSize, 0.5f);
    seed_ = seed;
    return *this;
}

Col Paint::at(V2 p) const
{
    Col c = solid_;
    if (kind_ != Kind::Solid && !stops_.empty()) {
        float t = 0.f;
        if (kind_ == Kind::Linear) {
            const V2 d = b_ - a_;
            const float l2 = dot(d, d);
            // Projects p onto the axis from a_ to b_; 0 is the start and 1 the end. A zero-length
            // axis gives 0.
            t = l2 > 0.f ? dot(p - a_, d) / l2 : 0.f;
        } else {
            t = length(p - a_) / r_;
        }
        // Outside the stops the nearest end colour continues. Stops must be sorted by rising t, as
        // the search takes the first interval that reaches t.
        if (t <= stops_.front().t) {
            c = stops_.front().c;
        } else if (t >= stops_.back().t) {
            c = stops_.back().c;
        } else {
            for (std::size_t i = 1; i < stops_.size(); ++i) {
                if (t <= stops_[i].t) {
                    const float span = stops_[i].t - stops_[i - 1].t;
                    // With stops at 0, 0.5 and 1, t = 0.75 falls in the last interval and mixes
                    // its two colours half and half. Two stops at the same t give a hard edge.
                    c = mix(stops_[i - 1].c, stops_[i].c, span > 0.f ? (t - stops_[i - 1].t) / span : 0.f);
                    break;
                }
            }
        }
    }
    if (grain_ != 0.f) {
        // Noise of 0 to 1 is centred on zero, so an amount of 0.2 varies brightness between 0.9
        // and 1.1. It is sampled at image coordinates, so the pattern doesn't move with the shape.
        const float n = fbm(p.x / grainCell_, p.y / grainCell_, seed_, 3) - 0.5f;
        const float k = 1.f + grain_ * n;
        c = {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a};
    }
    return c;
}

// ---------------------------------------------------------------- drawing

void blendPixel(float* dst, Col c, float coverage, Blend mode)
{
    // c is straight colour and dst premultiplied, so colour is weighted by alpha times coverage
    // here.
    const float a = c.a * coverage;
    if (a <= 0.f)
        return;
    switch (mode) {
    case Blend::Over: {
        const float k = 1.f - a;
        dst[0] = c.r * a + dst[0] * k;
        dst[1] = c.g * a + dst[1] * k;
        dst[2] = c.b * a + dst[2] * k;
        dst[3] = a + dst[3] * k;
        break;
    }
    case Blend::Add:
        dst[0] = std::min(1.f, dst[0] + c.r * a);
        dst[1] = std::min(1.f, dst[1] + c.g * a);
        dst[2] = std::min(1.f, dst[2] + c.b * a);
        dst[3] = std::min(1.f, dst[3] + a);
        break;
    case Blend::Erase: {
        const float k = 1.f - a;
        // Scaling colour together with alpha keeps the pixel correctly premultiplied.
        for (int i = 0; i < 4; ++i)
            dst[i] *= k;
        break;
    }
    }
}

void fill(Image& img, const SP& s, const Paint& p, float opacity, Blend mode)
{
    if (!s || img.empty())
        return;
    // The extra pixel makes room for the soft edge, and clipping to the image keeps the pixel
    // access below within range.
    const Box b = intersect(inflate(s->bounds, 1.f), Box{0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())});
    if (b.empty())
        return;
    const int x0 = static_cast<int>(std::floor(b.x0)), x1 = static_cast<int>(std::ceil(b.x1));
    const int y0 = static_cast<int>(std::floor(b.y0)), y1 = static_cast<int>(std::ceil(b.y1));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const V2 c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = s->dist(c);
            if (d >= 0.5f) {
                // Skip ahead: nothing of the shape is nearer than d.
                const int skip = static_cast<int>((d - 0.5f) * 0.7f);
                if (skip > 1)
                    x += skip - 1;
                continue;
            }
            // Coverage goes from full at half a pixel inside to none at half a pixel outside; a
            // centre right on the edge gets half.
            const float cov = clamp01(0.5f - d) * opacity;
            blendPixel(img.at(x, y), p.at(c), cov, mode);
        }
    }
}

// The grown shape is painted first and the shape itself on top, so the visible outline lies
// outside the edge. A translucent paint lets the outline colour show through.
void fillOutlined(Image& img, const SP& s, const Paint& p, Col outline, float width)
{
    if (width > 0.f)
        fill(img, grow(s, width), outline);
    fill(img, s, p);
}

// The line straddles the edge, with half its width on each side.
void stroke(Image& img, const SP& s, Col c, float width, float opacity) { fill(img, ring(s, width), c, opacity); }

void fillRect(Image& img, Box b, const Paint& p, float opacity) { fill(img, rect(b.x0, b.y0, b.x1, b.y1), p, opacity); }

void shadow(Image& img, const SP& s, V2 offset, float blur, Col c)
{
    // The margin leaves room for the blur to spread, so that it isn't cut off at the border of the
    // temporary image. s must not be null here, unlike in fill.
    const Box b = inflate(s->bounds, blur * 2.f + 2.f);
    const int w = static_cast<int>(std::ceil(b.x1 - b.x0)), h = static_cast<int>(std::ceil(b.y1 - b.y0));
    Image tmp(w, h);
    // Moves the padded box to the origin of the temporary image; the composite puts it back and
    // adds the offset.
    fill(tmp, translate(s, {-b.x0, -b.y0}), c);
    blurImage(tmp, blur);
    // Whole-pixel positions keep composite from shifting the image by its own rounding.
    composite(img, tmp, std::floor(b.x0 + offset.x), std::floor(b.y0 + offset.y));
}

void glow(Image& img, const SP& s, float radius, Col c)
{
    const Box b = inflate(s->bounds, radius * 3.f + 2.f);
    const int w = static_cast<int>(std::ceil(b.x1 - b.x0)), h = static_cast<int>(std::ceil(b.y1 - b.y0));
    Image tmp(w, h);
    // Growing by half the radius first keeps the light strong at the shape's edge after blurring.
    // This also needs the wider margin above.
    fill(tmp, grow(translate(s, {-b.x0, -b.y0}), radius * 0.5f), c);
    blurImage(tmp, radius);
    composite(img, tmp, std::floor(b.x0), std::floor(b.y0));
}

namespace {

// Keeps a running sum over 2r + 1 pixels, so the cost doesn't rise with r. src and dst must be
// different images, since pixels leaving the window are read again unblurred.
void boxBlurH(const Image& src, Image& dst, int r)
{
    const int w = src.width(), h = src.height();
    const float inv = 1.f / static_cast<float>(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float acc[4] = {0, 0, 0, 0};
        for (int x = -r; x <= r; ++x) {
            const float* p = src.at(std::clamp(x, 0, w - 1), y);
            // Outside pixels count as transparent, so borders fade out; the clamp above just keeps
            // the pointer valid.
            for (int k = 0; k < 4; ++k)
                acc[k] += (x < 0 || x >= w) ? 0.f : p[k];
        }
        for (int x = 0; x < w; ++x) {
            float* d = dst.at(x, y);
            for (int k = 0; k < 4; ++k)
                d[k] = acc[k] * inv;
            // Moves the window on by one: with r = 1 at x = 5, pixel 4 leaves and pixel 7 enters.
            const int xo = x - r, xi = x + r + 1;
            if (xo >= 0) {
                const float* p = src.at(xo, y);
                for (int k = 0; k < 4; ++k)
                    acc[k] -= p[k];
            }
            if (xi < w) {
                const float* p = src.at(xi, y);
                for (int k = 0; k < 4; ++k)
                    acc[k] += p[k];
            }
        }
    }
}

// dst must already have width and height swapped.
void transpose(const Image& src, Image& dst)
{
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const float* s = src.at(x, y);
            float* d = dst.at(y, x);
            for (int k = 0; k < 4; ++k)
                d[k] = s[k];
        }
}

}  // namespace

void blurImage(Image& img, float radius)
{
    if (radius < 0.5f || img.empty())
        return;
    // Three box passes approximate a gaussian of this radius.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.8f)));
    Image tmp(img.width(), img.height());
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurH(img, tmp, r);
        img = tmp;
    }
    // The vertical blur is the same horizontal pass run on a transposed copy.
    Image t1(img.height(), img.width()), t2(img.height(), img.width());
    transpose(img, t1);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurH(t1, t2, r);
        t1 = t2;
    }
    transpose(t1, img);
}

void composite(Image& dst, const Image& src, float x, float y, float opacity, Blend mode)
{
    // Rounds to whole pixels, so nothing is resampled; compositeAffine handles fractional
    // positions.
    const int ox = static_cast<int>(std::lround(x)), oy = static_cast<int>(std::lround(y));
    for (int sy = 0; sy < src.height(); ++sy) {
        const int dy = sy + oy;
        if (dy < 0 || dy >= dst.height())
            continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            const int dx = sx + ox;
            if (dx < 0 || dx >= dst.width())
                continue;
            const float* s = src.at(sx, sy);
            if (s[3] <= 0.f)
                continue;
            float* d = dst.at(dx, dy);
            const float a = s[3] * opacity;
            if (mode == Blend::Erase) {
                for (int k = 0; k < 4; ++k)
                    d[k] *= 1.f - a;
                continue;
            }
            if (mode == Blend::Add) {
                for (int k = 0; k < 4; ++k)
                    d[k] = std::min(1.f, d[k] + s[k] * opacity);
                continue;
            }
            const float kk = 1.f - a;
            for (int k = 0; k < 4; ++k)
                d[k] = s[k] * opacity + d[k] * kk;
        }
    }
}

// The result applies this transform first and o second. Doubling and then moving by 3 takes x = 1
// to 5, while the other order gives 8.
Affine Affine::then(const Affine& o) const
{
    // o * this
    return {o.a * a + o.c * b, o.b * a + o.d * b, o.a * c + o.c * d, o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx,
            o.b * tx + o.d * ty + o.ty};
}

Affine Affine::inverse() const
{
    const float det = a * d - b * c;
    // A flattened transform has no inverse, so a default Affine is returned instead of dividing by
    // almost zero.
    if (std::fabs(det) < 1e-12f)
        return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone after the linear part, so it has to pass through the inverse
    // matrix.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// Scales first, then rotates, then moves by t, so t isn't affected by the other two.
Affine affineTRS(V2 t, float rotationDeg, float sx, float sy)
{
    const float r = rotationDeg * kPi / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {c * sx, s * sx, -s * sy, c * sy, t.x, t.y};
}

// Walks the destination pixels and looks up where each one comes from, so enlarging leaves no
// holes. tint multiplies the colour, and its alpha acts as further opacity.
void compositeAffine(Image& dst, const Image& src, const Affine& m, float opacity, Col tint)
{
    if (src.empty())
        return;
    const Affine inv = m.inverse();
    const float sw = static_cast<float>(src.width()), sh = static_cast<float>(src.height());
    const V2 c[4] = {m.apply({0, 0}), m.apply({sw, 0}), m.apply({0, sh}), m.apply({sw, sh})};
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const V2& v : c)
        b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
    b = intersect(inflate(b, 1.f), Box{0, 0, static_cast<float>(dst.width()), static_cast<float>(dst.height())});
    if (b.empty())
        return;
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(std::ceil(b.y1)); ++y) {
        for (int x = static_cast<int>(b.x0); x < static_cast<int>(std::ceil(b.x1)); ++x) {
            const V2 s = inv.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Pixel values sit at centres, so subtracting half a pixel makes whole numbers fall on
            // source pixels.
            const float fx = s.x - 0.5f, fy = s.y - 0.5f;
            if (fx < -1.f || fy < -1.f || fx > sw || fy > sh)
                continue;
            const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
            const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const int px = ix + (k & 1), py = iy + (k >> 1);
                // Neighbours outside the source add nothing, which softens the edges of the drawn
                // image.
                if (px < 0 || py < 0 || px >= src.width() || py >= src.height())
                    continue;
                // Bit 0 of k picks the column and bit 1 the row. At fx = 2.25, column 2 weighs
                // 0.75 and column 3 weighs 0.25.
                const float wgt = ((k & 1) ? tx : 1.f - tx) * ((k >> 1) ? ty : 1.f - ty);
                const float* p = src.at(px, py);
                for (int j = 0; j < 4; ++j)
                    acc[j] += p[j] * wgt;
            }
            if (acc[3] <= 0.f)
                continue;
            float* d = dst.at(x, y);
            const float a = acc[3] * opacity * tint.a;
            const float kk = 1.f - a;
            d[0] = acc[0] * tint.r * opacity * tint.a + d[0] * kk;
            d[1] = acc[1] * tint.g * opacity * tint.a + d[1] * kk;
            d[2] = acc[2] * tint.b * opacity * tint.a + d[2] * kk;
            d[3] = a + d[3] * kk;
        }
    }
}

Image resized(const Image& src, int w, int h)
{
    Image out(w, h);
    if (src.empty() || w <= 0 || h <= 0)
        return out;
    // Area-average when shrinking, bilinear when growing.
    const float kx = static_cast<float>(src.width()) / static_cast<float>(w);
    const float ky = static_cast<float>(src.height()) / static_cast<float>(h);
    // If either axis grows, both go through the bilinear path.
    if (kx >= 1.f && ky >= 1.f) {
        for (int y = 0; y < h; ++y) {
            const float sy0 = static_cast<float>(y) * ky, sy1 = sy0 + ky;
            for (int x = 0; x < w; ++x) {
                const float sx0 = static_cast<float>(x) * kx, sx1 = sx0 + kx;
                float acc[4] = {0, 0, 0, 0};
                float total = 0.f;
                for (int yy = static_cast<int>(sy0); yy < std::min(src.height(), static_cast<int>(std::ceil(sy1))); ++yy) {
                    // Length of the overlap between source row and target row. Going from 3 rows
                    // to 2, the first target row takes row 0 whole and half of row 1.
                    const float wy = std::min(sy1, static_cast<float>(yy + 1)) - std::max(sy0, static_cast<float>(yy));
                    for (int xx = static_cast<int>(sx0); xx < std::min(src.width(), static_cast<int>(std::ceil(sx1))); ++xx) {
                        const float wx = std::min(sx1, static_cast<float>(xx + 1)) - std::max(sx0, static_cast<float>(xx));
                        const float* p = src.at(xx, yy);
                        for (int k = 0; k < 4; ++k)
                            acc[k] += p[k] * wx * wy;
                        total += wx * wy;
                    }
                }
                float* d = out.at(x, y);
                for (int k = 0; k < 4; ++k)
                    d[k] = total > 0.f ? acc[k] / total : 0.f;
            }
        }
        return out;
    }
    compositeAffine(out, src, Affine{1.f / kx, 0, 0, 1.f / ky, 0, 0});
    return out;
}

void flipHorizontal(Image& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width() / 2; ++x) {
            float* a = img.at(x, y);
            float* b = img.at(img.width() - 1 - x, y);
            for (int k = 0; k < 4; ++k)
                std::swap(a[k], b[k]);
        }
}

// Ignores c.a and leaves alpha alone. Factors up to 1 keep the colour within its alpha.
void multiply(Image& img, Col c)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float* p = img.at(x, y);
            p[0] *= c.r;
            p[1] *= c.g;
            p[2] *= c.b;
        }
}

// Keeps the alpha shape of the source and replaces its colours, storing them premultiplied.
Image silhouette(const Image& src, Col c)
{
    Image out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const float a = src.at(x, y)[3] * c.a;
            float* d = out.at(x, y);
            d[0] = c.r * a;
            d[1] = c.g * a;
            d[2] = c.b * a;
            d[3] = a;
        }
    return out;
}

Image cropped(const Image& src, int x, int y, int w, int h)
{
    Image out(w, h);
    // The negative offset brings (x, y) to the origin. Parts of the area that lie outside src stay
    // transparent.
    composite(out, src, static_cast<float>(-x), static_cast<float>(-y));
    return out;
}

void fadeAlpha(Image& img, float k)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float* p = img.at(x, y);
            // All four channels are scaled because the colour is premultiplied.
            for (int j = 0; j < 4; ++j)
                p[j] *= k;
        }
}

// ---------------------------------------------------------------- noise

namespace {

// Unsigned arithmetic lets the products wrap with defined results, for negative coordinates too.
// The same inputs give the same hash.
std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) { return static_cast<float>(hash3(x, y, seed) & 0xffffu) / 65535.f; }

}  // namespace

float noise2(float x, float y, std::uint32_t seed)
{
    // floor instead of a plain cast keeps cells the same size across zero: -0.25 belongs to cell
    // -1 with an offset of 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const std::int32_t ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float tx = x - fx, ty = y - fy;
    // Smooths the offset so that the slope is zero at lattice points and cell borders don't show;
    // 0.25 becomes about 0.156.
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, std::uint32_t seed, int octaves)
{
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        // A different seed per octave gives each one its own lattice.
        sum += noise2(x, y, seed + static_cast<std::uint32_t>(i) * 101u) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Divides by the total weight, 0.875 for three octaves, to stay within 0 to 1. At least one
    // octave is needed, or this divides zero by zero.
    return sum / norm;
}

// Every call advances s_, so results depend on the seed and on how many numbers were drawn before.
std::uint32_t Rng::next()
{
    // splitmix64
    std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and 1 isn't reached.
float Rng::uniform() { return static_cast<float>(next() >> 8) / 16777216.f; }

std::uint32_t hashString(const char* s)
{
    std::uint32_t h = 2166136261u;
    for (; *s; ++s) {
        // The unsigned cast gives bytes above 127 the same hash whether or not char is signed.
        h ^= static_cast<unsigned char>(*s);
        h *= 16777619u;
    }
    return h;
}

}  // namespace assetgen
