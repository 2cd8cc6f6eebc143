// Bone rotations and skews as the animation editor writes them, read back from headless frames.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"

using namespace engine;
using engine_test::describe;
using engine_test::near;
using engine_test::PixelProbe;

namespace {

const Color4B kBlack{0, 0, 0, 255};
const Color4B kWhite{255, 255, 255, 255};

// Drawn from the fixture's sheet (head.png is 8x8, body.png 16x16, both white); angles are
// radians, and a rotation by r is written kX = -r, kY = r.
//   limb: "shoulder" turned +30 degrees, showing nothing; "elbow" 30 points up its y axis;
//         "hand" 30 up the elbow's y axis and turned another +30, its head 20 up its own;
//         "palm" 60 to the right, its 16x16 mark (pivot at the bottom-left corner) turned +90
//         degrees by its skin.
//   sheared: one 16x16 plate with kX = 30 degrees, kY = 0.
//   turning: a head 30 points up the bone's y axis; "quarter" turns the bone 0 -> 90 degrees.
const char* kSkewJson = R"({
 "armature_data": [
  { "name": "limb", "bone_data": [
    { "name": "shoulder", "parent": "", "dI": -1, "kX": -0.5235988, "kY": 0.5235988, "display_data": [] },
    { "name": "elbow", "parent": "shoulder", "dI": 0, "y": 30,
      "display_data": [ { "name": "head.png", "displayType": 0 } ] },
    { "name": "hand", "parent": "elbow", "dI": 0, "y": 30, "kX": -0.5235988, "kY": 0.5235988,
      "display_data": [ { "name": "head.png", "displayType": 0, "skin_data": [ { "y": 20 } ] } ] },
    { "name": "palm", "parent": "", "dI": 0, "x": 60,
      "display_data": [ { "name": "mark.png", "displayType": 0,
                          "skin_data": [ { "kX": -1.5707963, "kY": 1.5707963 } ] } ] } ] },
  { "name": "sheared", "bone_data": [
    { "name": "plate", "parent": "", "dI": 0, "kX": 0.5235988, "kY": 0,
      "display_data": [ { "name": "body.png", "displayType": 0 } ] } ] },
  { "name": "turning", "bone_data": [
    { "name": "arm", "parent": "", "dI": 0,
      "display_data": [ { "name": "head.png", "displayType": 0, "skin_data": [ { "y": 30 } ] } ] } ] } ],
 "animation_data": [
  { "name": "turning", "mov_data": [
    { "name": "quarter", "dr": 20, "lp": false, "to": 0, "mov_bone_data": [
      { "name": "arm", "frame_data": [ { "fi": 0, "kX": 0, "kY": 0 },
                                       { "fi": 20, "kX": -1.5707963, "kY": 1.5707963 } ] } ] } ] } ],
 "texture_data": [ { "name": "head", "width": 8, "height": 8, "pX": 0.5, "pY": 0.5 },
                   { "name": "mark", "width": 16, "height": 16, "pX": 0, "pY": 0 } ]
})";

class ArmatureSkewDrawTest : public engine_test::ArmatureTest {
protected:
    void SetUp() override
    {
        ArmatureTest::SetUp();
        engine_test::writeText(dir.file("skew.ExportJson"), kSkewJson);
        ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("hero0.png", "hero0.plist", "skew.ExportJson"));
    }
};

}  // namespace

TEST_F(ArmatureSkewDrawTest, RotationsOfBonesAndSkinsTurnRigidlyAndParentsCarryTheirChildren)
{
    ASSERT_NE(addArmature("limb", {160, 60}), nullptr);
    PixelProbe shot = frame();
    // The elbow: (0, 30) turned +30 degrees is (-15, 26).
    EXPECT_TRUE(near(shot.at(145, 86), kWhite)) << describe(shot.at(145, 86));
    EXPECT_TRUE(near(shot.at(175, 86), kBlack)) << describe(shot.at(175, 86));  // mirrored: not a rotation
    EXPECT_TRUE(near(shot.at(160, 90), kBlack)) << describe(shot.at(160, 90));  // not turned at all
    // The hand's head: (0, 60) turned by the shoulder, plus (0, 20) turned by the shoulder and the
    // hand, 60 degrees: (-30 - 17.3, 52 + 10).
    EXPECT_TRUE(near(shot.at(112.7f, 122), kWhite)) << describe(shot.at(112.7f, 122));
    EXPECT_TRUE(near(shot.at(120, 129.3f), kBlack)) << describe(shot.at(120, 129.3f));  // turned once only
    // The palm's mark turned about its corner: to the left of the bone, not mirrored to the right.
    EXPECT_TRUE(near(shot.at(212, 68), kWhite)) << describe(shot.at(212, 68));
    EXPECT_TRUE(near(shot.at(228, 68), kBlack)) << describe(shot.at(228, 68));
}

TEST_F(ArmatureSkewDrawTest, UnequalSkewsShearTheBone)
{
    ASSERT_NE(addArmature("sheared", {160, 100}), nullptr);
    PixelProbe shot = frame();
    // The plate's y axis leans right by 30 degrees: its top edge runs from x -4 to 12 and its
    // bottom edge from -12 to 4, at heights of +-6.9.
    EXPECT_TRUE(near(shot.at(170, 105), kWhite)) << describe(shot.at(170, 105));
    EXPECT_TRUE(near(shot.at(150, 95), kWhite)) << describe(shot.at(150, 95));
    EXPECT_TRUE(near(shot.at(150, 105), kBlack)) << describe(shot.at(150, 105));
    EXPECT_TRUE(near(shot.at(170, 95), kBlack)) << describe(shot.at(170, 95));
    EXPECT_TRUE(near(shot.at(160, 108), kBlack)) << describe(shot.at(160, 108));  // cos 30 x 8 = 6.9 high
}

TEST_F(ArmatureSkewDrawTest, ATweenBetweenTwoRotationsStaysRigid)
{
    Armature* turning = addArmature("turning", {160, 100});
    ASSERT_NE(turning, nullptr);
    turning->getAnimation()->play("quarter");
    frames(9);
    PixelProbe midway = frame();  // frame 10 of 20: 45 degrees
    const AffineTransform& m = turning->getBone("arm")->getArmatureTransform();
    const float half = std::sqrt(0.5f);
    EXPECT_NEAR(m.a, half, 1e-3f);
    EXPECT_NEAR(m.b, half, 1e-3f);
    EXPECT_NEAR(m.c, -half, 1e-3f);
    EXPECT_NEAR(m.d, half, 1e-3f);
    // (0, 30) turned 45 degrees: (-21.2, 21.2).
    EXPECT_TRUE(near(midway.at(138.8f, 121.2f), kWhite)) << describe(midway.at(138.8f, 121.2f));
    EXPECT_TRUE(near(midway.at(181.2f, 121.2f), kBlack)) << describe(midway.at(181.2f, 121.2f));

    frames(10);
    PixelProbe end = frame();  // the last frame: 90 degrees, the head at (-30, 0)
    EXPECT_TRUE(near(end.at(130, 100), kWhite)) << describe(end.at(130, 100));
    EXPECT_TRUE(near(end.at(160, 130), kBlack)) << describe(end.at(160, 130));
}
