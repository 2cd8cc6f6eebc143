#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteFrame;

// How a sprite shows a piece of a texture: the piece (in the texture's pixels, stored turned
// clockwise when rotated), its trim offset and untrimmed size (pixels), and the flips.
struct SpritePiece {
    Size textureSizeInPixels;
    Rect rectInPixels;
    bool rotated = false;
    Vec2 offsetInPixels;
    Size originalSizeInPixels;  // empty: the rectangle's size
    bool flipX = false;
    bool flipY = false;
};

// The sprite's quad in its own points (content size = the untrimmed size), white.
Quad makeSpriteQuad(const SpritePiece& piece, float contentScale);

// A point at fractions (fx, fy) of `quad` (0,0 = bottom-left, 1,1 = top-right): position,
// texture coordinate and colour interpolated across the four corners.
QuadVertex pointInQuad(const Quad& quad, float fx, float fy);
// The part of `quad` between fractions `min` and `max`.
Quad subQuad(const Quad& quad, Vec2 min, Vec2 max);

// A bar progress: the part of `full` shown at `percentage` growing from `midpoint` at the rates
// of `barChangeRate` (1 = that axis grows, 0 = always full).
Quad barProgressQuad(const Quad& full, float percentage, Vec2 midpoint, Vec2 barChangeRate, bool reverse);

// A radial progress: the sweep clockwise (or counter-clockwise) from twelve o'clock about
// `midpoint`, as a fan. Leaves `vertices` and `indices` empty at 0 %.
void radialProgressFan(const Quad& full, float percentage, Vec2 midpoint, bool reverse,
                       std::vector<QuadVertex>& vertices, std::vector<int>& indices);

// The nine quads of a nine-slice image of `frameSize` (points) drawn at `size`; `capInsets` is
// the centre rectangle in the image's points (zero: the centre third). `frameQuad` is the whole
// image's quad (for its texture coordinates).
void nineSliceQuads(const Quad& frameQuad, Size frameSize, Rect capInsets, Size size, Color4B color,
                    std::vector<Quad>& out);

}  // namespace engine
