// Monsters walking in, the in-view rule, the spawn timing and one wave after another.
#include <cmath>

#include "BattleFixture.h"
#include "battle/MonsterSprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"

namespace battletest {
namespace {

class BattleWalk : public BattleTest {
protected:
    // The array keeps its monsters after they come into view: the plane tests look in it for one
    // that has already reached the turret. Its count therefore works as the number spawned so far.
    std::size_t spawned() const { return battle()->getMonstersNotInViewArray()->count(); }
    MonsterSprite* spawnedAt(std::size_t i) const
    {
        // The array hands out its base type and the cast is unchecked. The index must be below
        // spawned(), which is why the tests assert the count first.
        return static_cast<MonsterSprite*>(battle()->getMonstersNotInViewArray()->objectAtIndex(i));
    }
};

TEST_F(BattleWalk, AMonsterWalksInIsShotWithItsColourAndDies)
{
    loadLevels(levelTable({{FixtureWave{}}}));
    GameMainLayer* scene = startBattle(0);
    ASSERT_TRUE(scene);
    ASSERT_TRUE(waitForMonstersInView(1, 200));
    MonsterSprite* monster = monstersInView()[0];
    EXPECT_EQ(monster->getColor(), engine::Color3B(255, 0, 0));
    mix('R');
    tapFire();
    EXPECT_TRUE(monster->getIsDead());
    EXPECT_TRUE(scene->getMonsterInViewArray()->empty());
    EXPECT_EQ(scene->getRealMonsterNumInView(), 0);
    // One kill of a weight 1 monster on the first level gives 25 points, and the combo of 1 adds
    // 10.
    EXPECT_EQ(profile()->getTrueCurrentSocre(), 35);
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 1);
}

TEST_F(BattleWalk, TheFirstMonsterComesOneFrameAfterTheStartAndTheOthersEveryMonsterSpace)
{
    FixtureWave wave;
    wave.singles = 3;
    // Half a second at 60 frames a second is 30 frames. The first monster comes on frame 1, so the
    // next two are due on frames 31 and 61, and the counts are read just before and on those
    // frames.
    wave.space = 0.5f;
    wave.speed = 0.001f;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    EXPECT_EQ(spawned(), 0u);
    frames(1);
    EXPECT_EQ(spawned(), 1u);
    frames(29);
    EXPECT_EQ(spawned(), 1u);
    frames(1);
    EXPECT_EQ(spawned(), 2u);
    frames(30);
    EXPECT_EQ(spawned(), 3u);
    EXPECT_EQ(battle()->getSpawnedMonsterCount(), 3);
    EXPECT_EQ(battle()->getRealMonsterNumInView(), 3);
    // Two more spaces pass, long enough for a fourth monster to show if the wave did not stop at
    // its three.
    frames(60);
    EXPECT_EQ(spawned(), 3u);
}

TEST_F(BattleWalk, AMonsterEntersTheViewWithinAThirdOfItsWidthOfTheRightEdge)
{
    FixtureWave wave;
    wave.speed = 0.002f;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    frames(1);
    ASSERT_EQ(spawned(), 1u);
    MonsterSprite* monster = spawnedAt(0);
    ASSERT_TRUE(monster);
    EXPECT_NEAR(monster->getPositionX(), 1.075f * 960.f, 0.01f);
    const float threshold = 960.f + monster->getContentSize().width / 3.f;
    // previous is read before each step, so after the loop it holds the last position outside the
    // view. The two positions then straddle the threshold, whatever the length of a step (0.002 of
    // 960, or 1.92 points).
    float previous = monster->getPositionX();
    while (!monster->getIsInView()) {
        previous = monster->getPositionX();
        frames(1);
        // A monster that stopped walking would keep this loop running for ever, so lack of
        // progress ends the test.
        ASSERT_LT(monster->getPositionX(), previous);
    }
    EXPECT_GT(previous, threshold);
    EXPECT_LE(monster->getPositionX(), threshold);
    EXPECT_GT(monster->getPositionX(), 960.f);  // not yet fully on the screen
    EXPECT_EQ(battle()->getMonsterInViewArray()->count(), 1u);
}

TEST_F(BattleWalk, BiggerMonstersWalkAtTheSlowestSpeedHigherAndLarger)
{
    FixtureWave wave;
    wave.singles = 0;
    wave.biggerSingles = 1;
    wave.speed = 0.003f;
    wave.speedVar = 0.001f;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    frames(1);
    ASSERT_EQ(spawned(), 1u);
    MonsterSprite* monster = spawnedAt(0);
    ASSERT_TRUE(monster);
    // The slowest speed is the base less its variation: 0.003 - 0.001 = 0.002. Life 100 means two
    // hits of 50.
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.002f);
    EXPECT_FLOAT_EQ(monster->getScale(), 1.5f);
    EXPECT_EQ(monster->getLife(), 100);
}

TEST_F(BattleWalk, ClearingAWaveStartsTheNextAndClearingTheLastWinsTheLevel)
{
    FixtureWave empty;
    empty.singles = 0;
    loadLevels(levelTable({{FixtureWave{}, empty, FixtureWave{}}}));
    GameMainLayer* scene = startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 200));
    EXPECT_EQ(scene->getCurrentWave(), 0);
    mix('R');
    tapFire();
    // The empty wave hands over at once; the third brings its monster.
    ASSERT_TRUE(runUntil([&] { return scene->getCurrentWave() == 2; }, 60));
    ASSERT_TRUE(waitForMonstersInView(1, 200));
    EXPECT_FALSE(scene->getIsGameOver());
    mix('R');
    tapFire();
    frames(2);
    EXPECT_TRUE(scene->getIsGameOver());
    EXPECT_FALSE(scene->getIsGameFailed());
    // The index stays on the last wave, 2, once the level is won; it does not run on to 3.
    EXPECT_EQ(scene->getCurrentWave(), 2);
}

TEST_F(BattleWalk, AWaveWhoseBossWasBeatenBeforeEndsWithItsMonsters)
{
    FixtureWave wave;
    wave.bossId = 1;
    loadLevels(levelTable({{wave}}));
    // The boss's state must be set before the battle starts, because the scene is expected to
    // report the boss dead right after startBattle. The index is the same id as the wave's bossId.
    Profile::s_bossState[1] = 1;
    GameMainLayer* scene = startBattle(0);
    EXPECT_TRUE(scene->getIsBossDead());
    ASSERT_TRUE(waitForMonstersInView(1, 200));
    mix('R');
    tapFire();
    frames(2);
    EXPECT_TRUE(scene->getIsGameOver());
}

}  // namespace
}  // namespace battletest
