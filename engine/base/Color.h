/*
 * Holds the plain value types for colours and for how they are blended. The byte colours run from
 * 0 to 255 and convert between forms with and without alpha, while the float colour stands apart
 * with no conversion here. Default values are opaque white and ordinary alpha blending.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Adds an alpha to a colour that has none; rgb() goes the other way and drops it.
    constexpr Color4B(Color3B c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4B o) const { return !(*this == o); }
    constexpr Color3B rgb() const { return {r, g, b}; }
};

// Colour in 0..1 floats, for particles and interpolation.
struct Color4F {
    // Plain floats with no clamping, so a computed value can step outside the range.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

// GL blend factors, as the content files name them.
struct BlendFunc {
    unsigned int src = 770;  // source alpha
    unsigned int dst = 771;  // one minus source alpha

    static constexpr unsigned int kZero = 0;
    static constexpr unsigned int kOne = 1;
    static constexpr unsigned int kSrcAlpha = 770;
    static constexpr unsigned int kOneMinusSrcAlpha = 771;
    static constexpr unsigned int kDstColor = 774;
    // The source is weighted by its alpha and the destination by the rest: alpha 0.25 gives a
    // quarter source and three quarters destination. A default BlendFunc equals this one.
    static constexpr BlendFunc alphaNonPremultiplied() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
    // Keeps the destination in full and adds the alpha-weighted source, so overlaps get brighter.
    static constexpr BlendFunc additive() { return {kSrcAlpha, kOne}; }
    constexpr bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(BlendFunc o) const { return !(*this == o); }
};

}  // namespace engine
