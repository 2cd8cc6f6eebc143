// How a level ends, played through the real inputs: the frame a level is won in, the ways it is
// lost, and what each end records in the profile.
#include "WaveFixture.h"
#include "battle/MonsterSprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"

namespace battletest {
namespace {

using engine::Color3B;

class LevelEnd : public WaveTest {
protected:
    // Shoots every monster in view with its own colour.
    void clearView()
    {
        for (int shots = 0; !scene()->getMonsterInViewArray()->empty(); ++shots) {
            ASSERT_LT(shots, 50) << "the monsters in view do not die";
            shoot(monstersInView()[0]->getColor());
        }
    }
    // Plays a one-wave level through to its win.
    void win(int levelId)
    {
        play(levelId);
        ASSERT_TRUE(waitForMonstersInView(1, 300));
        clearView();
        frames(1);
        ASSERT_TRUE(scene()->getIsGameOver());
        ASSERT_FALSE(scene()->getIsGameFailed());
    }
    // Lets the first monster walk into the turret, which has no cover.
    void lose(int levelId)
    {
        play(levelId);
        ASSERT_TRUE(runUntil([&] { return scene()->getIsGameFailed(); }, 1200));
    }
};

TEST_F(LevelEnd, AOneWaveLevelIsWonInTheFrameInWhichTheWaveOverCheckRuns)
{
    WaveRow wave;
    wave.singles = 2;
    wave.space = 0.5f;
    wave.speed = 0.002f;
    loadWaveLevels({{{wave}}});
    play(0);
    const auto spawned = [&] { return scene()->getMonstersNotInViewArray()->count(); };
    EXPECT_EQ(spawned(), 0u);
    frames(1);
    EXPECT_EQ(spawned(), 1u) << "the first monster enters the frame after the transition ends";
    frames(29);
    EXPECT_EQ(spawned(), 1u);
    frames(1);
    EXPECT_EQ(spawned(), 2u) << "the next one monster-space seconds later";

    ASSERT_TRUE(waitForMonstersInView(2, 300));
    clearView();
    // The kills happen between frames; the check of the next frame ends the level.
    EXPECT_FALSE(scene()->getIsGameOver());
    EXPECT_EQ(Profile::s_levelsState[0], 0);
    frames(1);
    EXPECT_TRUE(scene()->getIsGameOver());
    EXPECT_FALSE(scene()->getIsGameFailed());
    EXPECT_EQ(Profile::s_levelsState[0], 2);
    EXPECT_EQ(profile()->getDeblockingLevelsNum(), 2);
    EXPECT_EQ(Profile::s_levelScore[0], 35 + 45);
    EXPECT_EQ(Profile::s_levelCombo[0], 2);
    EXPECT_EQ(profile()->getCurrentComboMax(), 2);
}

TEST_F(LevelEnd, TheUnlockedLevelCountRisesOnlyToTheLevelAfterTheWonOneAndNeverPastTheLast)
{
    struct Case {
        int level;
        int unlockedBefore;
        int unlockedAfter;
    };
    const Case cases[] = {{0, 1, 2}, {3, 4, 5}, {3, 10, 10}, {43, 44, 45}, {44, 45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", unlocked " + std::to_string(c.unlockedBefore));
        resetWorld();
        loadWaveLevels(quickLevels(Profile::kLevelCount));
        profile()->setDeblockingLevelsNum(c.unlockedBefore);
        Profile::s_levelsState[c.level] = 1;  // no tutorial pictures
        win(c.level);
        EXPECT_EQ(profile()->getDeblockingLevelsNum(), c.unlockedAfter);
        EXPECT_TRUE(levelWon(c.level));
    }
}

TEST_F(LevelEnd, WinningKeepsAWonLevelAtTwoAndLosingNeverLowersAState)
{
    struct Case {
        bool winIt;
        int stateBefore;
        int stateAfter;
    };
    const Case cases[] = {{true, 0, 2}, {true, 1, 2}, {true, 2, 2}, {false, 0, 1}, {false, 1, 1}, {false, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.winIt ? "won" : "lost") + " from state " + std::to_string(c.stateBefore));
        resetWorld();
        WaveRow wave;
        wave.speed = 0.01f;
        loadWaveLevels({{{wave}}, {{wave}}});
        Profile::s_levelsState[1] = c.stateBefore;
        profile()->setDeblockingLevelsNum(2);
        if (c.winIt) {
            win(1);
        } else {
            lose(1);
        }
        EXPECT_EQ(Profile::s_levelsState[1], c.stateAfter);
        EXPECT_EQ(profile()->getDeblockingLevelsNum(), c.winIt ? 3 : 2);
        // What the game-over screen reads comes from storage as well.
        resetWorldKeepingSave();
        EXPECT_EQ(Profile::s_levelsState[1], c.stateAfter);
    }
}

TEST_F(LevelEnd, AMonsterAtTheUnprotectedTurretLosesAndTheRunsBestIsStillRecorded)
{
    WaveRow wave;
    wave.singles = 3;
    wave.space = 1.f;
    wave.speed = 0.004f;
    loadWaveLevels({{{wave}}});
    Profile::s_levelScore[0] = 20;
    play(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    clearView();  // 35 points, better than the stored 20
    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameFailed(); }, 1500));
    EXPECT_TRUE(scene()->getIsGameOver());
    EXPECT_EQ(Profile::s_levelsState[0], 1);
    EXPECT_EQ(profile()->getDeblockingLevelsNum(), 1);
    EXPECT_EQ(Profile::s_levelScore[0], 35);
    // The field stands still while the lost level's lines would be read.
    for (MonsterSprite* monster : monstersInView()) EXPECT_EQ(monster->getSpeed(), 0.f);
}

TEST_F(LevelEnd, ABestScoreAndComboOnlyEverRise)
{
    loadWaveLevels({{{WaveRow{}}}});
    Profile::s_levelScore[0] = 1000;
    Profile::s_levelCombo[0] = 9;
    win(0);
    EXPECT_EQ(Profile::s_levelScore[0], 1000);
    EXPECT_EQ(Profile::s_levelCombo[0], 9);
    EXPECT_EQ(profile()->getCurrentComboMax(), 1) << "the run's own highest combo";
}

TEST_F(LevelEnd, WinningCertainLevelsRaisesBossLivesAndMarksBossesBeaten)
{
    struct Case {
        int level;
        int boss0, boss1, boss2;  // lives after the win
        int state1, state2;       // boss states after the win
    };
    const Case cases[] = {
        {18, 7, 5, 5, 0, 0}, {24, 5, 7, 5, 0, 0}, {33, 5, 5, 7, 0, 0}, {36, 5, 5, 5, 1, 1}, {35, 5, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        resetWorld();
        loadWaveLevels(quickLevels(Profile::kLevelCount));
        profile()->setDeblockingLevelsNum(Profile::kLevelCount);
        Profile::s_levelsState[c.level] = 1;  // no tutorial pictures
        win(c.level);
        EXPECT_EQ(Profile::s_bossLife[0], c.boss0);
        EXPECT_EQ(Profile::s_bossLife[1], c.boss1);
        EXPECT_EQ(Profile::s_bossLife[2], c.boss2);
        EXPECT_EQ(Profile::s_bossState[1], c.state1);
        EXPECT_EQ(Profile::s_bossState[2], c.state2);
    }
}

TEST_F(LevelEnd, ALossAfterTheTurretWentDownIsNotUndoneByClearingTheRestOfTheWave)
{
    WaveRow wave;
    wave.singles = 2;
    wave.space = 0.3f;
    wave.speed = 0.01f;
    loadWaveLevels({{{wave}}});
    play(0);
    // The first monster reaches the turret; the second is shot while the turret blinks.
    ASSERT_TRUE(runUntil([&] { return !monstersInView().empty() && monstersInView()[0]->getIsDead(); }, 300));
    ASSERT_TRUE(runUntil([&] { return monstersInView().size() == 2; }, 300));
    shoot(monstersInView()[1]->getColor());
    frames(5);
    EXPECT_FALSE(scene()->getIsGameOver()) << "no win while the lost turret blinks";
    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameOver(); }, 300));
    EXPECT_TRUE(scene()->getIsGameFailed());
    EXPECT_EQ(Profile::s_levelsState[0], 1);
}

}  // namespace
}  // namespace battletest
