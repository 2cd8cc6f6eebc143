// Particle displays of armature bones, read back from headless frames.
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "ParticleFiles.h"
#include "engine/base/Log.h"

using namespace engine;
using engine_test::describe;
using engine_test::near;
using engine_test::PixelProbe;

namespace {

const Color4B kBlack{0, 0, 0, 255};
const Color4B kWhite{255, 255, 255, 255};
const Color4B kGreen{0, 255, 0, 255};

// "arm" is turned +90 degrees and shows nothing; its child "torch" sits 40 points along the
// arm's x axis (40 above the origin) and shows the particle file; "cover", drawn above the
// torch, hides a white 16x16 square there until "covered" shows it; "dud" names a particle
// file that does not exist.
const char* kBrazierJson = R"({
 "armature_data": [ { "name": "brazier", "bone_data": [
    { "name": "arm", "parent": "", "dI": -1, "kX": -1.5707963, "kY": 1.5707963, "display_data": [] },
    { "name": "torch", "parent": "arm", "dI": 0, "x": 40, "z": 1,
      "display_data": [ { "name": "", "displayType": 2, "plist": "spark.plist" } ] },
    { "name": "cover", "parent": "", "dI": -1, "y": 40, "z": 2,
      "display_data": [ { "name": "body.png", "displayType": 0 } ] },
    { "name": "dud", "parent": "", "dI": 0, "x": -60,
      "display_data": [ { "name": "", "displayType": 2, "plist": "missing.plist" } ] } ] } ],
 "animation_data": [ { "name": "brazier", "mov_data": [
    { "name": "lit", "dr": 10, "lp": true, "to": 0, "mov_bone_data": [
      { "name": "torch", "frame_data": [ { "fi": 0, "dI": 0, "z": 1 } ] } ] },
    { "name": "dark", "dr": 10, "lp": true, "to": 0, "mov_bone_data": [
      { "name": "torch", "frame_data": [ { "fi": 0, "dI": -1, "z": 1 } ] } ] },
    { "name": "swing", "dr": 60, "lp": false, "to": 0, "mov_bone_data": [
      { "name": "torch", "frame_data": [ { "fi": 0, "dI": 0, "z": 1, "tweenFrame": false },
                                         { "fi": 10, "dI": 0, "z": 1, "x": -60 } ] } ] },
    { "name": "covered", "dr": 10, "lp": true, "to": 0, "mov_bone_data": [
      { "name": "torch", "frame_data": [ { "fi": 0, "dI": 0, "z": 1 } ] },
      { "name": "cover", "frame_data": [ { "fi": 0, "dI": 0, "z": 2 } ] } ] } ] } ]
})";

// Particles of 24 points that stand still and live 1 s, 100 a second: the first frame emits one.
class ArmatureParticleDrawTest : public engine_test::ArmatureTest {
protected:
    void SetUp() override
    {
        ArmatureTest::SetUp();
        ASSERT_TRUE(engine_test::writeSolidPng(dir.file("particle.png"), 8, 8, kWhite));
        engine_test::ParticleFile spark;
        spark.reals["maxParticles"] = 100;
        spark.reals["particleLifespan"] = 1;
        spark.reals["startParticleSize"] = 24;
        spark.reals["startColorRed"] = spark.reals["finishColorRed"] = 0;
        spark.reals["startColorBlue"] = spark.reals["finishColorBlue"] = 0;
        engine_test::writeText(dir.file("spark.plist"), spark.xml());
        engine_test::writeText(dir.file("brazier.ExportJson"), kBrazierJson);
        ASSERT_TRUE(ArmatureDataManager::shared().addArmatureFileInfo("", "", "brazier.ExportJson"));
    }
};

}  // namespace

TEST_F(ArmatureParticleDrawTest, AParticleDisplayEmitsFromItsBoneAndItsParticlesGoWhereTheArmatureGoes)
{
    ScopedLogCapture logs;
    Armature* brazier = addArmature("brazier", {160, 100});
    ASSERT_NE(brazier, nullptr);
    EXPECT_EQ(logs.count("missing.plist"), 1);
    ASSERT_NE(brazier->getBone("torch")->getShownParticles(), nullptr);
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(160, 140), kGreen)) << describe(shot.at(160, 140));
    EXPECT_TRUE(near(shot.at(200, 100), kBlack)) << describe(shot.at(200, 100));  // where an unturned arm puts it
    EXPECT_TRUE(near(shot.at(100, 100), kBlack)) << describe(shot.at(100, 100));  // the dud shows nothing

    brazier->setPosition(100, 100);
    brazier->getBone("torch")->setColor(Color3B(255, 255, 0));  // the bone's tint: green stays green
    brazier->setColor(Color3B(0, 128, 255));                     // the armature's: half green
    PixelProbe moved = frame();
    EXPECT_TRUE(near(moved.at(100, 140), {0, 128, 0, 255})) << describe(moved.at(100, 140));
    EXPECT_TRUE(near(moved.at(160, 140), kBlack)) << describe(moved.at(160, 140));
}

TEST_F(ArmatureParticleDrawTest, AParticleDisplayRunsWhileShownFollowsTheAnimatedBoneAndRestartsWhenShownAgain)
{
    Armature* brazier = addArmature("brazier", {160, 100});
    ASSERT_NE(brazier, nullptr);
    ArmatureAnimation* animation = brazier->getAnimation();
    animation->play("dark");
    PixelProbe dark = frame();
    EXPECT_EQ(brazier->getBone("torch")->getShownParticles(), nullptr);
    EXPECT_TRUE(near(dark.at(160, 140), kBlack)) << describe(dark.at(160, 140));

    // The torch jumps 60 points down the arm at frame 10: what it emitted before stays behind.
    animation->play("swing");
    frames(14);
    PixelProbe swung = frame();
    EXPECT_TRUE(near(swung.at(160, 140), kGreen)) << describe(swung.at(160, 140));
    EXPECT_TRUE(near(swung.at(160, 80), kGreen)) << describe(swung.at(160, 80));

    animation->play("dark");
    PixelProbe hidden = frame();
    EXPECT_TRUE(near(hidden.at(160, 140), kBlack)) << describe(hidden.at(160, 140));
    EXPECT_TRUE(near(hidden.at(160, 80), kBlack)) << describe(hidden.at(160, 80));

    animation->play("lit");  // shown again: only what it emits from now on
    PixelProbe relit = frame();
    EXPECT_TRUE(near(relit.at(160, 140), kGreen)) << describe(relit.at(160, 140));
    EXPECT_TRUE(near(relit.at(160, 80), kBlack)) << describe(relit.at(160, 80));
}

TEST_F(ArmatureParticleDrawTest, ParticlesTakeTheirBonesPlaceInTheDrawOrder)
{
    Armature* brazier = addArmature("brazier", {160, 100});
    ASSERT_NE(brazier, nullptr);
    brazier->getAnimation()->play("covered");
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(160, 140), kWhite)) << describe(shot.at(160, 140));   // the cover on top
    EXPECT_TRUE(near(shot.at(170, 140), kGreen)) << describe(shot.at(170, 140));   // the particle around it
}
