// Monsters reaching the turret: the covers' blast, and the lost level without one; the
// new-colour showcase in front of the turret.
#include "BattleFixture.h"
#include "battle/BarbetteSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"

namespace battletest {
namespace {

using engine::Color3B;

// Follows monsters to the turret and what their arrival costs. A cover is spent on a blast that
// clears the view and counts as kills; with no cover left the arrival starts a delayed loss of the
// level. The last test uses the same battle before its first wave, while a showcase monster stands
// in the way.
class BattleTurret : public BattleTest {
protected:
    // Call before startBattle. The spacing of 2 lets one monster arrive well ahead of the next, so
    // covers are spent one at a time.
    void loadMarch(int monsters)
    {
        FixtureWave wave;
        wave.singles = monsters;
        wave.space = 2.f;
        wave.speed = 0.01f;
        loadLevels(levelTable({{wave}}));
    }
    BarbetteSprite* turret() const { return battle()->getBarbetteSprite(); }
};

TEST_F(BattleTurret, WithoutACoverTheFirstMonsterAtTheTurretLosesTheLevel)
{
    loadMarch(2);
    startBattle(0);
    ASSERT_FALSE(turret()->isHaveProcted());
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    MonsterSprite* monster = monstersInView()[0];
    ASSERT_TRUE(runUntil([&] { return monster->getIsDead(); }, 300));
    // The monster ends at 0.4 of the width, pixel 384, which is where it counts as having reached
    // the turret.
    EXPECT_FLOAT_EQ(monster->getPositionX(), 0.4f * 960.f);
    EXPECT_EQ(turret()->getBodySprite()->getColor(), Color3B(255, 0, 0));
    EXPECT_FALSE(battle()->getIsGameFailed());
    frames(140);  // 1.5 s, then two blinks in 1 s
    EXPECT_FALSE(battle()->getIsGameFailed());
    // The loss is held back while the turret blinks: not yet set after 140 frames, set within the
    // 20 that follow.
    EXPECT_TRUE(runUntil([&] { return battle()->getIsGameFailed(); }, 20));
    EXPECT_TRUE(battle()->getIsGameOver());
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 0);
}

TEST_F(BattleTurret, EachCoverClearsTheFieldOnceAndTheMonsterAfterTheLastOneLosesTheLevel)
{
    profile()->barbetteLevelUp();
    profile()->barbetteLevelUp();  // Lighthouse: two covers
    loadMarch(3);
    startBattle(0);
    ASSERT_TRUE(turret()->getIsHaveSecondCover());
    ASSERT_TRUE(runUntil([&] { return profile()->getTrueCurrentKilledMonster() == 1; }, 400));
    // The second cover is spent first; the first one stays for the next monster.
    EXPECT_FALSE(turret()->getIsHaveSecondCover());
    EXPECT_TRUE(turret()->getIsHaveFirstCover());
    EXPECT_EQ(profile()->getTrueCurrentSocre(), 35);  // the blast's kills count like shots
    EXPECT_TRUE(battle()->getMonsterInViewArray()->empty());
    ASSERT_TRUE(runUntil([&] { return profile()->getTrueCurrentKilledMonster() == 2; }, 400));
    EXPECT_FALSE(turret()->isHaveProcted());
    EXPECT_FALSE(battle()->getIsGameFailed());
    ASSERT_TRUE(runUntil([&] { return battle()->getIsGameFailed(); }, 600));
    // The third monster finds no cover, so its arrival ends the level without adding a kill.
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 2);
}

TEST_F(BattleTurret, TheBlastTakesEveryMonsterInViewWithIt)
{
    // One level-up is enough for a cover, and the close spacing brings all three monsters into
    // view before the first arrives.
    profile()->barbetteLevelUp();
    FixtureWave wave;
    wave.singles = 3;
    wave.space = 0.1f;
    wave.speed = 0.01f;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(3, 300));
    ASSERT_TRUE(runUntil([&] { return profile()->getTrueCurrentKilledMonster() > 0; }, 300));
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 3);
    // A single blast raises the combo by one for each monster it takes.
    EXPECT_EQ(profile()->getTrueCurrentCombo(), 3);
    EXPECT_TRUE(battle()->getMonsterInViewArray()->empty());
}

TEST_F(BattleTurret, NewColoursAreShownByStandingMonstersThatMustBeShotFirst)
{
    std::string table = levelTable({{FixtureWave{}}});
    const std::string needs1 = "deblocking_color_num=\"1\"";
    // Changes the first matching entry so that the level needs two colours, which makes light
    // green new. If the text were not found, replace would throw and stop the test here.
    table.replace(table.find(needs1), needs1.size(), "deblocking_color_num=\"2\"");
    loadLevels(table);
    GameMainLayer* scene = startBattle(0);
    EXPECT_EQ(profile()->getDeblockingColorNum(), 2);
    ASSERT_EQ(scene->getNewColorMonsterArray()->count(), 1u);
    auto* showcase = static_cast<MonsterSprite*>(scene->getNewColorMonsterArray()->objectAtIndex(0));
    EXPECT_EQ(showcase->getColor(), Color3B(0, 255, 0));
    EXPECT_TRUE(showcase->getIsShowcase());
    EXPECT_TRUE(showcase->getIsStop());
    EXPECT_GT(showcase->getPositionX(), turret()->getPositionX());
    // The standing monster is also the one picked as nearest, so shots are matched against its
    // colour.
    EXPECT_EQ(scene->getNearlyMonster(), showcase);
    frames(120);
    EXPECT_EQ(scene->getSpawnedMonsterCount(), 0);  // no wave while the showcase stands
    mix('R');
    tapFire();
    EXPECT_EQ(scene->getNewColorMonsterArray()->count(), 1u);
    mix('G');
    tapFire();
    EXPECT_TRUE(scene->getNewColorMonsterArray()->empty());
    // Shooting the showcase clears the way for the wave but does not count as a kill.
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 0);
    frames(3);
    EXPECT_EQ(scene->getSpawnedMonsterCount(), 1);
}

}  // namespace
}  // namespace battletest
