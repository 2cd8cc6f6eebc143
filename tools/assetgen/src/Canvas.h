#pragma once

// Software drawing for the generated art: premultiplied float images, anti-aliased shapes given
// as signed distance fields, gradient paints and a few image operations. Everything is plain
// arithmetic, so the same inputs give the same pixels on every machine.

#include <cstdint>
#include <memory>
#include <vector>

namespace assetgen {

struct V2 {
    float x = 0.f, y = 0.f;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float k) { return {a.x * k, a.y * k}; }
float dot(V2 a, V2 b);
float length(V2 a);
V2 lerp(V2 a, V2 b, float t);
V2 rotated(V2 p, float degrees, V2 pivot = {});

// Straight-alpha colour, channels 0..1.
struct Col {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
};
Col hex(std::uint32_t rgb, float alpha = 1.f);
Col mix(Col a, Col b, float t);
// k > 0 moves towards white, k < 0 towards black.
Col shade(Col c, float k);
Col withAlpha(Col c, float alpha);

struct Box {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
Box unite(Box a, Box b);
Box intersect(Box a, Box b);
Box inflate(Box b, float d);

// Premultiplied RGBA, top-left origin, y down.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    float* at(int x, int y) { return &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4]; }
    const float* at(int x, int y) const { return &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4]; }
    void clear(Col c);
    // Straight 8-bit RGBA, rounded.
    std::vector<std::uint8_t> toRGBA8() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_;
};

// Signed distance field: negative inside, in pixels.
class Shape {
public:
    virtual ~Shape() = default;
    virtual float dist(V2 p) const = 0;
    Box bounds;
};
using SP = std::shared_ptr<const Shape>;

SP circle(V2 c, float r);
SP ellipse(V2 c, float rx, float ry);
SP rect(float x0, float y0, float x1, float y1);
SP rrect(float x0, float y0, float x1, float y1, float radius);
SP capsule(V2 a, V2 b, float r);
// A capsule whose radius goes from ra at a to rb at b.
SP taper(V2 a, V2 b, float ra, float rb);
SP polygon(std::vector<V2> points);
SP star(V2 c, float outer, float inner, int points, float rotationDeg = -90.f);
SP regular(V2 c, float r, int sides, float rotationDeg = -90.f);
SP unite(SP a, SP b);
SP unite(std::vector<SP> parts);
SP intersect(SP a, SP b);
SP subtract(SP a, SP b);
SP smoothUnite(SP a, SP b, float k);
SP grow(SP s, float d);
SP ring(SP s, float width);
SP rotate(SP s, float degrees, V2 pivot);
SP translate(SP s, V2 d);
SP scale(SP s, float sx, float sy, V2 pivot);

struct Stop {
    float t;
    Col c;
};

class Paint {
public:
    enum class Kind { Solid, Linear, Radial };
    Paint() = default;
    Paint(Col c) : kind_(Kind::Solid), solid_(c) {}  // NOLINT: a colour is a paint
    static Paint linear(V2 a, V2 b, std::vector<Stop> stops);
    static Paint vertical(float y0, float y1, Col top, Col bottom);
    static Paint radial(V2 c, float r, std::vector<Stop> stops);
    // Multiplies brightness by 1 + amount * (noise - 0.5): paper, stone, grass.
    Paint& grain(float amount, float cellSize, std::uint32_t seed);
    Col at(V2 p) const;

private:
    Kind kind_ = Kind::Solid;
    Col solid_{};
    V2 a_{}, b_{};
    float r_ = 1.f;
    std::vector<Stop> stops_;
    float grain_ = 0.f, grainCell_ = 8.f;
    std::uint32_t seed_ = 0;
};

enum class Blend { Over, Add, Erase };

void fill(Image& img, const SP& s, const Paint& p, float opacity = 1.f, Blend mode = Blend::Over);
// The shape in `paint` with an outline of `width` pixels outside it.
void fillOutlined(Image& img, const SP& s, const Paint& p, Col outline, float width);
void stroke(Image& img, const SP& s, Col c, float width, float opacity = 1.f);
// Fills every pixel below the curve y = top(x) (image coordinates) with anti-aliased edges.
template <class F>
void fillBelow(Image& img, F top, const Paint& p, float bottom = 1e9f, float opacity = 1.f);
void fillRect(Image& img, Box b, const Paint& p, float opacity = 1.f);
// A soft drop shadow of a shape, blurred by `blur` pixels.
void shadow(Image& img, const SP& s, V2 offset, float blur, Col c);
// Soft glow around a shape (drawn under it).
void glow(Image& img, const SP& s, float radius, Col c);

void blurImage(Image& img, float radius);
void composite(Image& dst, const Image& src, float x, float y, float opacity = 1.f, Blend mode = Blend::Over);
// src drawn through the affine map dst = A*src + t (bilinear).
struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;  // x' = a x + c y + tx, y' = b x + d y + ty
    V2 apply(V2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& o) const;  // first this, then o
    Affine inverse() const;
};
Affine affineTRS(V2 t, float rotationDeg, float sx, float sy);
void compositeAffine(Image& dst, const Image& src, const Affine& m, float opacity = 1.f, Col tint = {1.f, 1.f, 1.f, 1.f});
Image resized(const Image& src, int w, int h);
void flipHorizontal(Image& img);
// Multiplies colour channels (keeps alpha).
void multiply(Image& img, Col c);
// Coloured silhouette of an image's alpha.
Image silhouette(const Image& src, Col c);
Image cropped(const Image& src, int x, int y, int w, int h);
void fadeAlpha(Image& img, float k);

// Deterministic value noise in [0, 1].
float noise2(float x, float y, std::uint32_t seed);
float fbm(float x, float y, std::uint32_t seed, int octaves = 4);

// Small seeded generator for scattered details.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint32_t next();
    float uniform();  // [0, 1)
    float range(float a, float b) { return a + (b - a) * uniform(); }

private:
    std::uint64_t s_;
};

std::uint32_t hashString(const char* s);

}  // namespace assetgen

#include "CanvasInline.h"
