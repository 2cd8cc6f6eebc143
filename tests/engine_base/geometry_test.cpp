/*
 * Checks affine transforms and rectangles against results worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Geometry, TransformConcatAndInverseRoundTrip)
{
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    AffineTransform move{1, 0, 0, 1, 10, 20};
    AffineTransform both = scale.concat(move);  // scale first, then move
    // (1, 1) scales to (2, 3), then moves to (12, 23); the opposite order would give (22, 63).
    Vec2 p = both.apply(Vec2{1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 23);
    Vec2 back = both.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(Geometry, RectContainsItsEdgesAndUnions)
{
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.containsPoint({10, 5}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    Rect u = r.unionWithRect(Rect(-5, 2, 1, 10));
    // x runs from -5 to 10 and y from 0 to 12, hence a size of 15 by 12.
    EXPECT_EQ(u, Rect(-5, 0, 15, 12));
    Rect turned = AffineTransform{0, 1, -1, 0, 0, 0}.apply(r);  // 90 degrees
    EXPECT_NEAR(turned.size.width, 5, 1e-5);
    EXPECT_NEAR(turned.size.height, 10, 1e-5);
}
