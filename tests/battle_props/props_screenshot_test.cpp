// Headless screenshots of each plane skill and of the snow storm in the default pack's level 6,
// saved under the build's screenshots/battle_props/ and read back where the effect should be.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PropsFixture.h"
#include "battle/RenderedBattle.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropSprite.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "engine_render/PixelProbe.h"
#include "platform/HostEvent.h"
#include "support/TreePaths.h"

namespace battletest {
namespace {

constexpr float kW = 960.f;
constexpr float kH = 640.f;

// Pixel box (y up) of what differs between two frames.
struct Changed {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int pixels = 0;
    bool any() const { return maxX >= 0; }
    float centreX() const { return (minX + maxX + 1) / 2.f; }
    float centreY() const { return (minY + maxY + 1) / 2.f; }
};

Changed difference(const engine_test::PixelProbe& a, const engine_test::PixelProbe& b)
{
    Changed box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (engine_test::near(a.at(x + 0.5f, y + 0.5f), b.at(x + 0.5f, y + 0.5f), 8)) continue;
            ++box.pixels;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

std::string screenshotDir()
{
    const std::string dir = testsupport::binaryDir() + "/screenshots/battle_props";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return dir;
}

class PropsScreenshot : public Rendered<PropsTest> {
protected:
    void SetUp() override
    {
        Rendered<PropsTest>::SetUp();
        unlockColors(6);  // level 6 needs six colours: no showcase
    }
    // The next frame, kept as `name`.png; the test reads the file back.
    std::unique_ptr<engine_test::PixelProbe> saveShot(const std::string& name)
    {
        frames(1);
        SDL_Surface* surface = renderer_->captureFrame();
        EXPECT_TRUE(surface);
        if (!surface) return std::make_unique<engine_test::PixelProbe>(nullptr);
        const std::string path = screenshotDir() + "/" + name + ".png";
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
        SDL_FreeSurface(surface);
        return std::make_unique<engine_test::PixelProbe>(path);
    }
    // What `nodes` cover in the current picture: the change when they are hidden (no frame
    // passes for the game in between: the director is paused while the two pictures are taken).
    Changed footprint(std::initializer_list<engine::Node*> nodes)
    {
        engine::Director& director = engine::Director::shared();
        director.pause();
        frames(1);
        auto shown = std::make_unique<engine_test::PixelProbe>(renderer_->captureFrame());
        for (engine::Node* node : nodes) node->setVisible(false);
        frames(1);
        auto hidden = std::make_unique<engine_test::PixelProbe>(renderer_->captureFrame());
        for (engine::Node* node : nodes) node->setVisible(true);
        director.resume();
        return difference(*shown, *hidden);
    }
    // Level 6 with two monsters walking on the field.
    void startLevelSix(int planeId)
    {
        if (planeId >= 0) equipPlane(planeId, 1, 1);
        ASSERT_TRUE(startBattle(6));
        // Nothing needs drawing until the pictures are taken. The story lines before the first
        // wave are answered with the host's key, as a gamepad player does.
        engine::Director::shared().setRenderer(nullptr);
        const bool walkedIn = answerLines() && waitForMonstersInView(2, 60 * kFps);
        frames(2 * kFps);
        engine::Director::shared().setRenderer(renderer_.get());
        ASSERT_TRUE(walkedIn);
    }
};

TEST_F(PropsScreenshot, TheWindSweepsAcrossTheField)
{
    startLevelSix(0);
    tap(centreOf(plane()));
    ASSERT_TRUE(battle()->getWindSprite());
    frames(kFps);  // half-way across
    engine::Sprite* wind = battle()->getWindSprite();
    ASSERT_TRUE(wind);
    auto shot = saveShot("plane_wind");
    ASSERT_TRUE(shot->ok());
    const Changed gust = footprint({wind});
    ASSERT_TRUE(gust.any());
    EXPECT_NEAR(gust.centreX(), wind->getPositionX(), 0.1f * kW);
    EXPECT_GT(gust.maxY - gust.minY, 0.8f * kH) << "the wind covers the height of the field";
}

TEST_F(PropsScreenshot, TheSingleColourWorldTurnsTheFieldDarkRed)
{
    startLevelSix(1);
    tap(centreOf(plane()));
    frames(kFps / 2);
    engine::Sprite* world = battle()->getSingleColorWorldSprite();
    ASSERT_TRUE(world);
    auto shot = saveShot("plane_single_colour_world");
    ASSERT_TRUE(shot->ok());
    const Changed glow = footprint({world});
    ASSERT_TRUE(glow.any());
    EXPECT_NEAR(glow.centreX(), 0.665625f * kW, 0.05f * kW);
    EXPECT_NEAR(glow.centreY(), 0.4882813f * kH, 0.05f * kH);
    // Every monster on the field is dark red: its body shows (166, 0, 0)-ish pixels.
    for (MonsterSprite* monster : monstersInView()) {
        ASSERT_EQ(monster->getColor(), engine::Color3B(166, 0, 0));
        const engine::Rect box = monster->boundingBox();
        int red = 0;
        for (float y = box.getMinY(); y < box.getMaxY(); y += 2.f)
            for (float x = box.getMinX(); x < box.getMaxX(); x += 2.f) {
                const engine::Color4B c = shot->at(x, y);
                if (c.r > 90 && c.g < 50 && c.b < 50) ++red;
            }
        EXPECT_GT(red, 20) << "monster at " << monster->getPositionX();
    }
}

TEST_F(PropsScreenshot, TheLightningSweepsFromThePlaneToItsExplosion)
{
    startLevelSix(2);
    tap(centreOf(plane()));
    frames(2 * kFps);
    ASSERT_TRUE(plane()->isSweeping());
    auto shot = saveShot("plane_lightning_sweep");
    ASSERT_TRUE(shot->ok());
    const Changed bolt = footprint({plane()->getLightingSprite()});
    ASSERT_TRUE(bolt.any());
    const engine::Vec2 head = plane()->getLightHeadPos();
    const engine::Vec2 tail = plane()->getLightTailPos();
    EXPECT_NEAR(bolt.maxY, head.y, 0.05f * kH) << "it hangs from the plane";
    EXPECT_LT(bolt.minX, head.x + 0.05f * kW);
    EXPECT_GT(bolt.maxX, tail.x - 0.05f * kW) << "and reaches the tail";
    const Changed blast = footprint({plane()->getExplodeSprite()});
    ASSERT_TRUE(blast.any());
    EXPECT_NEAR(blast.centreX(), tail.x, 0.05f * kW);
    EXPECT_NEAR(blast.centreY(), tail.y, 0.05f * kH);
}

TEST_F(PropsScreenshot, TheSnowStormCoversTheMonstersWithSnow)
{
    startLevelSix(-1);
    // The level's own field; its drops are steered to the storm for the picture.
    battle()->getLevel()->setPropsDropPro(1.f);
    for (auto setter : {&Level::setPropOnePro, &Level::setPropTwoPro, &Level::setPropThreePro,
                        &Level::setPropFourPro})
        (battle()->getLevel()->*setter)(0.f);
    MonsterSprite* first = monstersInView()[0];
    shoot(first->getColor());
    ASSERT_FALSE(battle()->getPropsInViewArray()->empty());
    auto* storm = static_cast<PropSprite*>(battle()->getPropsInViewArray()->lastObject());
    ASSERT_TRUE(runUntil([&] { return propLanded(storm); }, 2 * kFps));
    ASSERT_TRUE(waitForMonstersInView(1, 10 * kFps));
    pickUpAndUse(storm);
    frames(kFps);
    ASSERT_EQ(stormLoops(), 1);
    auto shot = saveShot("prop_snow_storm");
    ASSERT_TRUE(shot->ok());
    for (MonsterSprite* monster : monstersInView()) {
        ASSERT_TRUE(monster->getSnowSprite());
        const Changed snow = footprint({monster->getSnowSprite()});
        ASSERT_TRUE(snow.any());
        // The cloud sits on the upper part of the monster.
        EXPECT_NEAR(snow.centreX(), monster->getPositionX(), 0.3f * monster->boundingBox().size.width);
        EXPECT_GT(snow.centreY(), monster->getPositionY());
    }
    // The used storm waits as a small icon at its place at the top.
    const Changed icon = footprint({storm});
    ASSERT_TRUE(icon.any());
    EXPECT_NEAR(icon.centreX(), 0.41f * kW, 0.03f * kW);
    EXPECT_NEAR(icon.centreY(), 0.9f * kH, 0.03f * kH);
}

}  // namespace
}  // namespace battletest
