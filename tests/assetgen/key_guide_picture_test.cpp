// The generated key-guide picture: its labels stand clear of the gamepad drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_render/PixelProbe.h"
#include "support/TreePaths.h"

namespace {

std::string packDir()
{
    return testsupport::binaryDir() + "/content/";
}

// The pad's body: a light grey-blue from the top of its gradient (#e8ecf6) to the bottom
// (#9aa0b8). Nothing else of the picture has that colour: the panel is darker and bluer, the
// text white, the swatches and buttons saturated.
bool isPadBody(engine::Color4B p)
{
    const int r = p.r, g = p.g, b = p.b;
    if (r < 150 || r > 236 || g - r < 2 || g - r > 8) return false;
    const float expectedBlue = 14.f + static_cast<float>(232 - r) / 78.f * 16.f;
    return std::abs(static_cast<float>(b - r) - expectedBlue) <= 3.f;
}

bool isText(engine::Color4B p)
{
    return p.r >= 245 && p.g >= 245 && p.b >= 245;
}

TEST(KeyGuidePicture, NoLabelTouchesTheGamepad)
{
    engine_test::PixelProbe picture(packDir() + "game_guide.png");
    ASSERT_TRUE(picture.ok()) << "the build has not generated game_guide.png in " << packDir();
    const int w = picture.width(), h = picture.height();
    std::vector<char> pad(static_cast<std::size_t>(w * h), 0);
    int count = 0, minX = w, maxX = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isPadBody(picture.at(static_cast<float>(x), static_cast<float>(y)))) {
                pad[static_cast<std::size_t>(y * w + x)] = 1;
                ++count;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GT(count, w * h / 50) << "no gamepad drawn";
    // The callouts fill the outer thirds; the pad keeps to the middle.
    EXPECT_GT(minX, w / 3) << "the pad reaches into the left callouts";
    EXPECT_LT(maxX, w * 2 / 3) << "the pad reaches into the right callouts";
    // No white letter stands on the pad's body (its own button letters sit on the buttons).
    constexpr int kReach = 3;
    int touching = 0;
    for (int y = kReach; y < h - kReach; ++y)
        for (int x = kReach; x < w - kReach; ++x) {
            if (!isText(picture.at(static_cast<float>(x), static_cast<float>(y)))) continue;
            bool near = false;
            for (int dy = -kReach; dy <= kReach && !near; ++dy)
                for (int dx = -kReach; dx <= kReach && !near; ++dx) near = pad[static_cast<std::size_t>((y + dy) * w + x + dx)];
            if (near) ++touching;
        }
    EXPECT_EQ(touching, 0) << "white text pixels on the pad";
}

}  // namespace
