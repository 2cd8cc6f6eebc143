// What an armature looks like on screen, read back from headless frames.
#include <gtest/gtest.h>

#include "AnimFixture.h"

using namespace engine;
using engine_test::describe;
using engine_test::near;
using engine_test::PixelProbe;

namespace {

const Color4B kBlack{0, 0, 0, 255};
const Color4B kWhite{255, 255, 255, 255};

class ArmatureDrawTest : public engine_test::ArmatureTest {};

}  // namespace

TEST_F(ArmatureDrawTest, BonesDrawTheirFramesWhereTheirTransformsPlaceThem)
{
    Armature* hero = addArmature("hero", {160, 100});
    hero->getAnimation()->play("die");  // frame 0: the rest pose
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(160, 100), kWhite)) << describe(shot.at(160, 100));      // body
    EXPECT_TRUE(near(shot.at(160, 124), kWhite)) << describe(shot.at(160, 124));      // head on y 120..128
    EXPECT_TRUE(near(shot.at(166, 124), kBlack)) << describe(shot.at(166, 124));      // head is 8 wide
    EXPECT_TRUE(near(shot.at(160, 88), {128, 128, 128, 255})) << describe(shot.at(160, 88));  // shadow
    EXPECT_TRUE(near(shot.at(160, 112), kBlack));  // between body and head
}

TEST_F(ArmatureDrawTest, TintedBonesDrawInTheirTintAndAHiddenDisplayDrawsNothing)
{
    Armature* hero = addArmature("hero", {160, 100});
    hero->getAnimation()->play("die");
    hero->getBone("body")->setColor(Color3B(0, 255, 0));
    hero->getBone("head")->setColor(Color3B(255, 0, 255));
    hero->getBone("shadow")->setOpacity(0);
    hero->getBone("ghost")->setColor(Color3B(255, 0, 0));  // shows nothing (dI -1) whatever its colour
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(160, 100), {0, 255, 0, 255})) << describe(shot.at(160, 100));
    EXPECT_TRUE(near(shot.at(160, 124), {255, 0, 255, 255})) << describe(shot.at(160, 124));
    EXPECT_TRUE(near(shot.at(160, 88), kBlack)) << describe(shot.at(160, 88));
    for (float x = 190; x <= 210; x += 5) EXPECT_TRUE(near(shot.at(x, 100), kBlack)) << x;

    // Key-frame colour multiplies the bone's; a key frame with dI -1 hides the head.
    hero->getBone("body")->setColor(Color3B(255, 255, 128));
    hero->getAnimation()->play("tint");
    PixelProbe tinted = frame();
    EXPECT_TRUE(near(tinted.at(160, 100), {255, 0, 0, 255})) << describe(tinted.at(160, 100));
    EXPECT_TRUE(near(tinted.at(160, 124), kBlack)) << describe(tinted.at(160, 124));

    hero->setOpacity(128);  // the armature's opacity multiplies every bone's
    PixelProbe faded = frame();
    EXPECT_TRUE(near(faded.at(160, 100), {128, 0, 0, 255}, 8)) << describe(faded.at(160, 100));
}

TEST_F(ArmatureDrawTest, DrawOrderFollowsTheBonesZAndChangesWithKeyFrames)
{
    Armature* stack = addArmature("stack", {160, 100});
    stack->getBone("top")->setColor(Color3B(255, 0, 0));
    stack->getBone("bottom")->setColor(Color3B(0, 0, 255));
    stack->getAnimation()->play("still");
    PixelProbe still = frame();
    EXPECT_TRUE(near(still.at(160, 100), {255, 0, 0, 255})) << describe(still.at(160, 100));
    stack->getAnimation()->play("swap");  // "top" goes to z 2 - 5
    PixelProbe swapped = frame();
    EXPECT_TRUE(near(swapped.at(160, 100), {0, 0, 255, 255})) << describe(swapped.at(160, 100));
}
