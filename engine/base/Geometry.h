/*
 * Provides the 2D value types for points, sizes, rectangles and affine transforms, with the short
 * arithmetic inline. A Rect is kept as origin and size, and its edges are derived on demand.
 * Transforms map points, directions or whole rectangles and are chained with concat(). Nothing
 * here holds shared state, and default values are zero except for AffineTransform, which starts as
 * identity.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison with no tolerance, so results reached by different calculations may
    // compare unequal.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Zero for perpendicular vectors; a vector with itself gives its squared length.
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// The edges and tests assume sizes that are not negative: with a negative width getMaxX() falls
// left of getMinX(), and containsPoint() is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges are inside, as the usual engines count them.
    constexpr bool containsPoint(Vec2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& o) const
    {
        // Rectangles are apart only when one ends strictly before the other starts, so touching
        // counts: x ranges 0 to 10 and 10 to 15 still meet.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& o) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The pair a, b is where the unit x vector lands, and c, d where the unit y vector lands. A
    // quarter turn with a 0, b 1, c -1, d 0 takes (1, 0) to (0, 1).
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for sizes and directions).
    constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Returns the axis-aligned box around the mapped corners, which is larger than the shape
    // itself after a slanted rotation.
    Rect apply(const Rect& r) const;
    // this then `outer`: the result maps p to outer.apply(this->apply(p)).
    constexpr AffineTransform concat(const AffineTransform& outer) const
    {
        // Order matters: scale 2 then move 10 takes x = 3 to 16, while move 10 then scale 2 takes
        // it to 26.
        return {a * outer.a + b * outer.c,   a * outer.b + b * outer.d,
                c * outer.a + d * outer.c,   c * outer.b + d * outer.d,
                tx * outer.a + ty * outer.c + outer.tx, tx * outer.b + ty * outer.d + outer.ty};
    }
    AffineTransform inverse() const;
    constexpr bool operator==(const AffineTransform& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

constexpr float kPi = 3.14159265358979323846f;
// Angles are scaled by kPi / 180, so 90 degrees becomes about 1.5708.
constexpr float degreesToRadians(float deg) { return deg * kPi / 180.f; }
constexpr float radiansToDegrees(float rad) { return rad * 180.f / kPi; }

}  // namespace engine
