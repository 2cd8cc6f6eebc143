// Effects that end at awkward moments: while the battle is paused, while a dialog is open, when
// the level ends and when the scene goes. Nothing may stay bound, slowed, frozen or scheduled,
// and no loop may keep playing.
#include "PropsFixture.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropSprite.h"
#include "data/Level.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace battletest {
namespace {

// Runs a battle level up to the moment a prop effect is active, cuts across it with a pause, a
// dialog, a win, a loss or a scene change, and then looks for anything left behind. The tests
// share one path: load a wave with a known drop, shoot for the prop, wait for monsters to walk in,
// use the prop, interrupt. What remains is read from the battle's schedules and active prop list,
// the monsters' speed flags and the sound loops. The monsters have to be in view before the prop
// is used, or there would be nothing to bind or slow.
class PropsEndings : public PropsTest {
protected:
    // A first monster whose kill drops the chosen kind, then `count` more.
    void loadDropThen(int kind, int count, float speed = 0.001f, float space = 0.6f)
    {
        // The extra monster is the one shot for the drop, so a count of 3 makes a wave of four and
        // leaves three on the level. With none left the level would be over before the effect
        // could be watched.
        FixtureWave wave;
        wave.singles = 1 + count;
        wave.speed = speed;
        wave.space = space;
        loadLevels(propsLevelTable({{wave}}, always(kind)));
        startBattle(0);
    }
    bool noPropSchedule() const
    {
        // Selectors and the active list are checked separately, because an empty list does not
        // show that every callback was unscheduled. A new prop schedule has to be added here to be
        // covered.
        GameMainLayer* b = battle();
        return !b->isScheduled(&GameMainLayer::showSnowStromSchedule) &&
               !b->isScheduled(&GameMainLayer::propSnowEndSchedule) &&
               !b->isScheduled(&GameMainLayer::propThornsEndSchedule) &&
               !b->isScheduled(&GameMainLayer::showCrystalAttackRedMonsterSchedule) &&
               !b->isScheduled(&GameMainLayer::showCrystalAttackGreenMonsterSchedule) &&
               !b->isScheduled(&GameMainLayer::showCrystalAttackBlueMonsterSchedule) &&
               !b->isScheduled(&GameMainLayer::propColorRedEndSchedule) &&
               !b->isScheduled(&GameMainLayer::propColorGreenEndSchedule) &&
               !b->isScheduled(&GameMainLayer::propColorBlueEndSchedule) &&
               !b->isScheduled(&GameMainLayer::checkWindCllideWidthMonsterSccedule) &&
               !b->isScheduled(&GameMainLayer::changeMonstersColor2SingleColorSchedule) &&
               !b->isScheduled(&GameMainLayer::stopchangeMonstersColor2SingleColorSchedule) &&
               b->getActivePropTypes().empty();
    }
    // Walking at its own speed, neither bound nor slowed.
    static bool walksFreely(const MonsterSprite* monster)
    {
        // The speeds are compared exactly, so a speed that comes back only approximately fails as
        // well.
        return !monster->getIsStop() && !monster->getSpeedCuted() && !monster->getIsSpeedCutByLight() &&
               !monster->getIsPaused() && monster->getSpeed() == monster->getInitialSpeed();
    }
};

class PropsEndWhilePaused : public PropsEndings, public ::testing::WithParamInterface<int> {};

// The battle's own pause holds the monsters but not the effect timers, so the effect runs out
// while nothing may move.
TEST_P(PropsEndWhilePaused, MonstersFreedDuringThePauseWalkOnAtTheirSpeedWhenItEnds)
{
    const int kind = GetParam();
    loadDropThen(kind, 3);
    PropSprite* prop = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    MonsterSprite* monster = monstersInView()[0];
    pickUpAndUse(prop);
    frames(2);
    // Vines (kind 0) set the stop flag and the storm (kind 4) the slowed flag; either proves that
    // the effect took hold.
    ASSERT_TRUE(monster->getIsStop() || monster->getSpeedCuted());
    battle()->gamePause();
    const float x = monster->getPositionX();
    ASSERT_TRUE(runUntil([&] { return battle()->getActivePropTypes().empty(); }, 10 * kFps));
    frames(2 * kFps);  // long enough to break free of the vines
    EXPECT_EQ(monster->getPositionX(), x) << "it stays paused";
    EXPECT_TRUE(noPropSchedule());
    battle()->gameResume();
    // The speed may still be zero just after resuming, so the test waits for it to return before
    // comparing it with the initial speed.
    ASSERT_TRUE(runUntil([&] { return monster->getSpeed() > 0.f; }, 2 * kFps));
    EXPECT_TRUE(walksFreely(monster));
}

INSTANTIATE_TEST_SUITE_P(VinesAndStorm, PropsEndWhilePaused, ::testing::Values(0, 4));

TEST_F(PropsEndings, WithTheEnginePausedNothingEndsAndTheEffectRunsOnAfterwards)
{
    loadDropThen(0, 3);
    PropSprite* prop = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    MonsterSprite* monster = monstersInView()[0];
    pickUpAndUse(prop);
    frames(kFps);
    // Unlike the battle's pause, this stops the effect's clock too, so ten seconds pass without
    // using up any of it.
    engine::Director::shared().pause();
    frames(10 * kFps);
    EXPECT_TRUE(monster->getIsStop());
    // The number asked for here is the kind plus one: kind 0 is asked for as 1, kind 4 as 5.
    EXPECT_TRUE(battle()->isPropsUsed(1));
    engine::Director::shared().resume();
    // One second ran before the pause. With these frames the total is 6 * kFps - 1, one short of
    // the vines' six seconds, so the next single frame must end them.
    frames(5 * kFps - 1);
    EXPECT_TRUE(battle()->isPropsUsed(1));
    frames(1);
    EXPECT_FALSE(battle()->isPropsUsed(1));
    EXPECT_FALSE(monster->getIsStop());
}

TEST_F(PropsEndings, EffectsEndingWhileADialogIsOpenLeaveTheFieldFree)
{
    loadDropThen(4, 3);
    PropSprite* prop = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    MonsterSprite* monster = monstersInView()[0];
    pickUpAndUse(prop);
    battle()->setIsShowingDiaOrPause(true);  // as a story dialog does while it is shown
    ASSERT_TRUE(runUntil([&] { return battle()->getActivePropTypes().empty(); }, 9 * kFps));
    frames(1);
    EXPECT_EQ(stormLoops(), 0);
    EXPECT_TRUE(noPropSchedule());
    EXPECT_TRUE(walksFreely(monster));
}

TEST_F(PropsEndings, WinningTheLevelEndsEveryEffectAndLoop)
{
    equipPlane(2, 0, 1);
    loadDropThen(4, 2);
    PropSprite* storm = dropProp();
    // Both remaining monsters are on the field, so killing them finishes the only wave.
    ASSERT_TRUE(waitForMonstersInView(2, 600));
    pickUpAndUse(storm);
    tap(centreOf(plane()));  // the lightning sweep and its loop
    ASSERT_TRUE(plane()->isSweeping());
    ASSERT_EQ(stormLoops(), 1);
    ASSERT_TRUE(effectPlaying("plane_skill_sound_3.mp3"));
    // The sweep or a shot takes the last monsters: the level is won.
    ASSERT_TRUE(runUntil([&] {
        if (!monstersInView().empty()) shootRed();
        return battle()->getIsGameOver();
    }, 6 * kFps));
    EXPECT_FALSE(battle()->getIsGameFailed());
    EXPECT_EQ(stormLoops(), 0);
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
    EXPECT_FALSE(plane()->isSweeping());
    EXPECT_FALSE(plane()->getIsShowingSkill());
    EXPECT_FALSE(plane()->isScheduled(&PlaneSprite::lightingGrowSchedule));
    EXPECT_TRUE(noPropSchedule());
}

TEST_F(PropsEndings, LosingTheLevelUnderVinesLeavesNoEffectRunning)
{
    equipPlane(0, 6, 0);  // vines of 9 s
    // A quicker walk lets a monster reach the turret within the time limit, and the wide gap keeps
    // the next one out of view when the vines are used.
    loadDropThen(0, 2, 0.002f, 1.5f);
    PropSprite* vines = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    pickUpAndUse(vines);
    // The next monster walks in unbound and reaches the turret: no cover, the level is lost.
    ASSERT_TRUE(runUntil([&] { return battle()->getIsGameOver(); }, 20 * kFps));
    EXPECT_TRUE(battle()->getIsGameFailed());
    EXPECT_TRUE(noPropSchedule());
    for (engine::Ref* item : *battle()->getMonstersNotInViewArray())
        EXPECT_FALSE(static_cast<MonsterSprite*>(item)->getIsStop());
}

TEST_F(PropsEndings, LeavingTheSceneStopsTheStormAndTheSweep)
{
    equipPlane(2, 0, 1);
    loadDropThen(4, 2);
    PropSprite* storm = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    pickUpAndUse(storm);
    tap(centreOf(plane()));
    ASSERT_EQ(stormLoops(), 1);
    ASSERT_TRUE(effectPlaying("plane_skill_sound_3.mp3"));
    // Keeps the battle alive after its scene is replaced, so its sound id can still be read below.
    const engine::RefPtr<GameMainLayer> held(battle());
    engine::Director::shared().replaceScene(engine::Scene::create());
    frames(1);
    EXPECT_EQ(stormLoops(), 0);
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
    EXPECT_EQ(held->getStormSoundId(), -1);
}

}  // namespace
}  // namespace battletest
