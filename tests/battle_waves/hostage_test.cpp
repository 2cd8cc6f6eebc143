// Hostages among the monsters: the neutral one's walk to safety and its contact with monsters,
// the colour-changing ones' colours, the shots that kill them, and their count.
#include <algorithm>

#include "WaveFixture.h"
#include "battle/BarbetteSprite.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Profile.h"
#include "engine/armature/Armature.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/scene/ProgressTimer.h"

namespace battletest {
namespace {

using engine::Color3B;

constexpr float kW = 960.f;

class Hostages : public WaveTest {
protected:
    // One slow monster keeps the wave going while the hostages walk.
    static WaveRow slowWave()
    {
        WaveRow wave;
        wave.singles = 1;
        wave.speed = 0.0002f;
        return wave;
    }
    bool isChecking() const
    {
        return scene()->isScheduled(&GameMainLayer::checkMonsterCollideWidthPrimaryHostageSchedule);
    }
};

TEST_F(Hostages, TheNeutralHostageRushesInFallsGetsUpAndWalksToSafetyAtThreeTenths)
{
    WaveRow wave = slowWave();
    wave.primaryHostages = 1;
    loadWaveLevels({{{wave}}});
    play(0);
    HostageSprite* hostage = primaryHostage();
    ASSERT_TRUE(hostage);
    const engine::RefPtr<HostageSprite> hold(hostage);
    EXPECT_NEAR(hostage->getPositionX(), 1.075f * kW, 0.01f);
    EXPECT_EQ(hostage->getColor(), Color3B::black());
    EXPECT_TRUE(isChecking());

    // Walking in at five times its speed.
    float before = hostage->getPositionX();
    frames(1);
    EXPECT_NEAR(before - hostage->getPositionX(), 5.f * 0.001f * kW, 1e-3f);
    ASSERT_TRUE(runUntil([&] { return hostage->getIsHostageComeIn(); }, 100));
    EXPECT_LE(hostage->getPositionX(), 0.8f * kW + 5.f * 0.001f * kW);

    // It has fallen: it stands while it gets up, then walks on at half its speed.
    before = hostage->getPositionX();
    frames(60);
    EXPECT_FLOAT_EQ(hostage->getPositionX(), before);
    ASSERT_TRUE(runUntil([&] { return hostage->getPositionX() < before; }, 120));
    before = hostage->getPositionX();
    frames(1);
    EXPECT_NEAR(before - hostage->getPositionX(), 0.5f * 0.001f * kW, 1e-3f);

    // Safe at 0.3 of the width: it stops, the contact check ends; after its relief it runs off.
    ASSERT_TRUE(runUntil([&] { return hostage->getIsHostageSafe(); }, 1200));
    EXPECT_LE(hostage->getPositionX(), 0.3f * kW);
    EXPECT_EQ(hostage->getSpeed(), 0.f);
    EXPECT_FALSE(isChecking());
    ASSERT_TRUE(runUntil([&] { return primaryHostage() == nullptr; }, 200));
    EXPECT_FLOAT_EQ(hostage->getSpeed(), 4.f * HostageSprite::kBaseSpeed);
    ASSERT_TRUE(runUntil([&] { return hostage->getParent() == nullptr; }, 400)) << "gone once off the field";
    EXPECT_FALSE(scene()->getIsGameFailed());
}

TEST_F(Hostages, AMonsterOverTheNeutralHostageLosesOnlyAfterItsFall)
{
    WaveRow wave;
    wave.singles = 1;
    wave.speed = 0.0025f;
    wave.primaryHostages = 1;
    loadWaveLevels({{{wave}}});
    play(0);
    HostageSprite* hostage = primaryHostage();
    ASSERT_TRUE(hostage);
    const engine::RefPtr<HostageSprite> hold(hostage);
    // A snow storm: the entry takes longer than the first contact check.
    hostage->speedCut();
    frames(50);  // the first check comes 60 frames after the hostage
    ASSERT_EQ(monstersInView().size(), 1u);
    ASSERT_FALSE(hostage->getIsHostageComeIn());
    ASSERT_TRUE(hostage->boundingBox().containsPoint(monstersInView()[0]->getPosition()))
        << "the monster walks over the entering hostage";
    frames(15);
    EXPECT_FALSE(scene()->getIsGameFailed());
    EXPECT_FALSE(hostage->getIsDead());

    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameFailed(); }, 130));
    EXPECT_TRUE(hostage->getIsHostageComeIn());
    EXPECT_TRUE(hostage->getIsDead());
    EXPECT_EQ(primaryHostage(), nullptr);
    EXPECT_FALSE(isChecking());
    EXPECT_EQ(Profile::s_levelsState[0], 1);
}

TEST_F(Hostages, ANeutralHostageTouchedWhileItGetsUpStaysDeadAndLeavesTheField)
{
    WaveRow wave;
    wave.singles = 1;
    wave.speed = 0.0025f;
    wave.primaryHostages = 1;
    // A line for the lost level keeps the field on screen while it is read.
    loadDialogs(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dialogs><dialog id=\"0\" level=\"0\" type=\"1\" "
        "boss_state=\"-1\" wave=\"0\" level_state=\"0\" wave_pos=\"0\" talker_name=\"Ochre\" "
        "content=\"Line\" answer=\"Go on\" talker_head_id=\"1\" talker_name_id=\"1\"/></dialogs>");
    loadWaveLevels({{{wave}}});
    play(0);
    HostageSprite* hostage = primaryHostage();
    ASSERT_TRUE(hostage);
    const engine::RefPtr<HostageSprite> hold(hostage);
    hostage->speedCut();  // the monster catches up with it while it lies on the ground
    ASSERT_TRUE(runUntil([&] { return hostage->getIsHostageComeIn(); }, 200));
    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameFailed(); }, 130));
    ASSERT_TRUE(hostage->getIsDead());
    ASSERT_FALSE(hostage->isScheduled(&HostageSprite::updatePosSchedule)) << "killed before it got up";
    ASSERT_TRUE(hostage->getArmature());

    // Its death plays to the end and takes it off the field; it never gets up to walk again.
    bool rose = false;
    for (int frame = 0; frame < 180 && hostage->getParent(); ++frame) {
        frames(1);
        const int movement = hostage->getArmature()->getAnimation()->getCurrentMovementIndex();
        rose = rose || movement != HostageSprite::kDeath;
    }
    EXPECT_FALSE(rose);
    EXPECT_EQ(hostage->getParent(), nullptr);
}

TEST_F(Hostages, SnowHalvesTheEntryAndItsEndBringsBackTheBaseSpeedWithTheEntryFactor)
{
    WaveRow wave = slowWave();
    wave.primaryHostages = 1;
    loadWaveLevels({{{wave}}});
    play(0);
    HostageSprite* hostage = primaryHostage();
    ASSERT_TRUE(hostage);
    hostage->speedCut();
    hostage->speedCut();  // once per creature
    EXPECT_FLOAT_EQ(hostage->getSpeed(), 0.0005f);
    float before = hostage->getPositionX();
    frames(1);
    EXPECT_NEAR(before - hostage->getPositionX(), 5.f * 0.0005f * kW, 1e-3f);
    hostage->speedUp();
    EXPECT_FLOAT_EQ(hostage->getSpeed(), HostageSprite::kBaseSpeed);
    before = hostage->getPositionX();
    frames(1);
    EXPECT_NEAR(before - hostage->getPositionX(), 5.f * 0.001f * kW, 1e-3f);
}

TEST_F(Hostages, WithOneColourInViewAColourChangingHostageStaysBlack)
{
    WaveRow wave;
    wave.singles = 3;
    wave.space = 0.2f;
    wave.speed = 0.0004f;
    wave.discolorHostages = 1;
    wave.hostageSpace = 0.1f;
    loadWaveLevels({{{wave}}});
    play(0);
    ASSERT_TRUE(runUntil([&] { return !discolorHostages().empty(); }, 30));
    HostageSprite* hostage = discolorHostages()[0];
    ASSERT_TRUE(waitForMonstersInView(3, 400));
    frames(360);  // three colour changes with three red monsters in view
    EXPECT_EQ(hostage->getColor(), Color3B::black());
}

TEST_F(Hostages, AColourChangingHostageWearsAColourInViewOnceItHasEnteredAndAShotOfItKillsIt)
{
    unlockColors(3);
    WaveRow wave;
    wave.singles = 8;
    wave.space = 0.1f;
    wave.speed = 0.0003f;
    wave.discolorHostages = 1;
    wave.hostageSpace = 0.1f;
    loadWaveLevels({{{wave}}});
    play(0);
    ASSERT_TRUE(runUntil([&] { return !discolorHostages().empty(); }, 30));
    HostageSprite* hostage = discolorHostages()[0];
    const engine::RefPtr<HostageSprite> hold(hostage);
    ASSERT_TRUE(waitForMonstersInView(8, 600));
    ASSERT_GE(scene()->getMonsterInViewColorsArray().size(), 2u);
    // Black while still entering.
    const float entered = kW - 1.5f * hostage->getContentSize().width;
    ASSERT_TRUE(runUntil([&] { return hostage->getPositionX() < entered; }, 600));
    EXPECT_EQ(hostage->getColor(), Color3B::black());

    Color3B previous = hostage->getColor();
    for (int change = 0; change < 3; ++change) {
        ASSERT_TRUE(runUntil([&] { return hostage->getColor() != previous; }, 121));
        const std::vector<Color3B>& inView = scene()->getMonsterInViewColorsArray();
        EXPECT_NE(std::find(inView.begin(), inView.end(), hostage->getColor()), inView.end());
        previous = hostage->getColor();
    }
    ASSERT_TRUE(hostage->getCountdownBar());
    EXPECT_GT(hostage->getCountdownBar()->getPercentage(), 0.f);

    // A black shot never harms it; a shot of its colour kills it and loses the level.
    tapFire();
    EXPECT_FALSE(hostage->getIsDead());
    EXPECT_FALSE(scene()->getIsGameFailed());
    shoot(hostage->getColor());
    EXPECT_TRUE(hostage->getIsDead());
    EXPECT_TRUE(discolorHostages().empty());
    EXPECT_TRUE(scene()->getIsGameFailed());
    EXPECT_EQ(Profile::s_levelsState[0], 1);
    ASSERT_TRUE(hostage->getArmature());
    EXPECT_EQ(hostage->getArmature()->getAnimation()->getCurrentMovementIndex(), HostageSprite::kDeath);
}

TEST_F(Hostages, AHostagePastTheTurretIsSafeAndLetsTheWaveBringOneMore)
{
    WaveRow wave = slowWave();
    wave.discolorHostages = 2;
    wave.hostageSpace = 13.f;  // the first one passes the turret before the second comes
    loadWaveLevels({{{wave}}});
    play(0);
    ASSERT_TRUE(runUntil([&] { return !discolorHostages().empty(); }, 13 * 60 + 2));
    HostageSprite* first = discolorHostages()[0];
    const engine::RefPtr<HostageSprite> hold(first);
    EXPECT_EQ(scene()->getCurrentDiscolorHostage(), 1);
    const float turretX = scene()->getBarbetteSprite()->getPositionX();
    ASSERT_TRUE(runUntil([&] { return first->getIsHostageSafe(); }, 900));
    EXPECT_LT(first->getPositionX(), turretX);
    EXPECT_EQ(scene()->getCurrentDiscolorHostage(), 0);
    EXPECT_TRUE(discolorHostages().empty());
    EXPECT_FLOAT_EQ(first->getSpeed(), 3.f * HostageSprite::kBaseSpeed);
    EXPECT_EQ(first->getColor(), Color3B::black());

    // The wave names two, but each one gives its place back before the next comes: a third
    // enters at 39 s, and the spawning goes on.
    int created = 1;
    HostageSprite* last = first;
    const int until = 40 * 60 - static_cast<int>(engine::Director::shared().getTotalFrames());
    for (int frame = 0; frame < until; ++frame) {
        frames(1);
        for (HostageSprite* h : discolorHostages()) {
            if (h != last && h->getPositionX() > 1.07f * kW) {
                ++created;
                last = h;
            }
        }
    }
    EXPECT_EQ(created, 3);
    EXPECT_LE(scene()->getCurrentDiscolorHostage(), 1);
    EXPECT_TRUE(scene()->isScheduled(&GameMainLayer::createDiscolorHostageSchedule));
}

}  // namespace
}  // namespace battletest
