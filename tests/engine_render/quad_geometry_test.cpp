/*
 * Checks the positions, texture coordinates and index counts produced by the sprite, bar, radial
 * and nine-slice builders, without any renderer. One quad from makeSpriteQuad is the input to the
 * other builders, so a mistake there shows up in all the tests. Positions have y up, while texture
 * coordinates run down from the image's top row. The radial and nine-slice builders fill vectors
 * owned by the caller, which are reused between calls to show that old contents are replaced.
 */
#include <gtest/gtest.h>

#include "engine/render/QuadGeometry.h"

using namespace engine;

namespace {

// The piece covers its whole texture and leaves originalSizeInPixels unset; the tests still rely
// on the quad running from (0, 0) to (w, h).
Quad unitQuad(float w, float h)
{
    SpritePiece piece;
    piece.textureSizeInPixels = {w, h};
    piece.rectInPixels = Rect(0, 0, w, h);
    return makeSpriteQuad(piece, 1);
}

}  // namespace

TEST(QuadGeometry, TrimmedFramesSitAtTheirOffsetAndFlipsMirrorIt)
{
    SpritePiece piece;
    piece.textureSizeInPixels = {64, 64};
    piece.rectInPixels = Rect(8, 8, 20, 10);
    piece.offsetInPixels = {3, -2};
    piece.originalSizeInPixels = {40, 30};
    Quad q = makeSpriteQuad(piece, 1);
    EXPECT_EQ(q.bl.position, Vec2(13, 8));  // (40 - 20) / 2 + 3, (30 - 10) / 2 - 2
    EXPECT_EQ(q.tr.position, Vec2(33, 18));
    EXPECT_EQ(q.tl.texCoord, Vec2(8 / 64.f, 8 / 64.f));
    piece.flipX = true;
    Quad flipped = makeSpriteQuad(piece, 1);
    // Flipping mirrors the offset inside the 40 wide original: the right margin of 40 - 33 = 7
    // becomes the left margin. The y position stays at 8.
    EXPECT_EQ(flipped.bl.position, Vec2(7, 8));
    EXPECT_EQ(flipped.tl.texCoord, q.tr.texCoord);
}

TEST(QuadGeometry, BarGrowsFromItsMidpointAtItsRates)
{
    Quad full = unitQuad(100, 20);
    struct Case {
        float percent;
        Vec2 midpoint, rate;
        bool reverse;
        Rect expected;
    };
    // An axis with rate 0 keeps its full extent; one with rate 1 shrinks towards the midpoint, so
    // 50 percent of 100 about 0.5 leaves 25 free on each side. Reverse, in the last row, drops the
    // first 30 and keeps the remaining 70.
    const Case cases[] = {
        {50, {0, 0.5f}, {1, 0}, false, Rect(0, 0, 50, 20)},     // from the left
        {50, {1, 0.5f}, {1, 0}, false, Rect(50, 0, 50, 20)},    // from the right
        {50, {0.5f, 0.5f}, {1, 0}, false, Rect(25, 0, 50, 20)}, // from the middle out
        {25, {0, 0}, {0, 1}, false, Rect(0, 0, 100, 5)},        // upwards
        {0, {0, 0.5f}, {1, 0}, false, Rect(0, 0, 0, 20)},
        {130, {0, 0.5f}, {1, 0}, false, Rect(0, 0, 100, 20)},   // clamped
        {30, {0, 0.5f}, {1, 0}, true, Rect(30, 0, 70, 20)},
    };
    for (const Case& c : cases) {
        Quad q = barProgressQuad(full, c.percent, c.midpoint, c.rate, c.reverse);
        Rect got(q.bl.position, Size(q.tr.position.x - q.bl.position.x, q.tr.position.y - q.bl.position.y));
        EXPECT_NEAR(got.origin.x, c.expected.origin.x, 1e-3) << c.percent;
        EXPECT_NEAR(got.origin.y, c.expected.origin.y, 1e-3) << c.percent;
        EXPECT_NEAR(got.size.width, c.expected.size.width, 1e-3) << c.percent;
        EXPECT_NEAR(got.size.height, c.expected.size.height, 1e-3) << c.percent;
    }
}

TEST(QuadGeometry, RadialSweepsClockwiseFromTwelve)
{
    Quad full = unitQuad(100, 100);
    std::vector<QuadVertex> v;
    std::vector<int> idx;
    radialProgressFan(full, 0, {0.5f, 0.5f}, false, v, idx);
    EXPECT_TRUE(v.empty());
    radialProgressFan(full, 25, {0.5f, 0.5f}, false, v, idx);
    // centre, top middle, top-right corner, right middle
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].position, Vec2(50, 100));
    EXPECT_EQ(v[2].position, Vec2(100, 100));
    EXPECT_NEAR(v[3].position.x, 100, 1e-3);
    EXPECT_NEAR(v[3].position.y, 50, 1e-3);
    EXPECT_EQ(idx.size(), 6u);
    // The fan now starts at the far end of the sweep, on the left edge, and reaches the top-left
    // corner next.
    radialProgressFan(full, 25, {0.5f, 0.5f}, true, v, idx);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1].position.x, 0, 1e-3);  // counter-clockwise: the left quarter
    EXPECT_EQ(v[2].position, Vec2(0, 100));
    radialProgressFan(full, 100, {0.5f, 0.5f}, false, v, idx);
    EXPECT_EQ(v.size(), 7u);  // centre, top, four corners, top again
}

TEST(QuadGeometry, NineSliceKeepsCapsAndStretchesTheCentre)
{
    Quad frame = unitQuad(30, 30);
    std::vector<Quad> quads;
    // Quads are ordered in rows from the bottom left, which makes index 4 the centre: 100 - 10 -
    // 10 = 80 wide and 60 - 10 - 10 = 40 high.
    nineSliceQuads(frame, {30, 30}, Rect(10, 10, 10, 10), {100, 60}, {255, 255, 255, 255}, quads);
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].tr.position, Vec2(10, 10));      // bottom-left cap stays 10x10
    EXPECT_EQ(quads[4].bl.position, Vec2(10, 10));      // centre
    EXPECT_EQ(quads[4].tr.position, Vec2(90, 50));
    EXPECT_NEAR(quads[4].bl.texCoord.x, 1 / 3.f, 1e-5);  // centre third of the image
    EXPECT_NEAR(quads[4].tl.texCoord.y, 1 / 3.f, 1e-5);
    // A width of 10 is less than the two caps' 10 + 10.
    nineSliceQuads(frame, {30, 30}, Rect(10, 10, 10, 10), {10, 60}, {255, 255, 255, 255}, quads);
    ASSERT_FALSE(quads.empty());
    for (const Quad& q : quads) EXPECT_LE(q.tr.position.x, 10.f);  // caps shrink, never fold
}
