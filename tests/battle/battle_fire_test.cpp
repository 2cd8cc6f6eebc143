// Shots, kills, score, the combo and its badge, and the progress bar.
#include "BattleFixture.h"
#include "battle/BarbetteSprite.h"
#include "battle/ComboSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MILabelAtlas.h"

namespace battletest {
namespace {

using engine::Color3B;

// Combo and score are read from the profile, not from the badge or the label, because the badge
// can lag behind: after a miss it may still show 1 while the combo is 0.
class BattleFire : public BattleTest {
protected:
    int combo() const { return profile()->getTrueCurrentCombo(); }
    int score() const { return profile()->getTrueCurrentSocre(); }
};

// The monsters come 0.05 seconds apart and move slowly, so all three are in view together. The
// combo rises within the one shot, and each kill is worth 10 more than the one before: 35, 45 and
// 55 make 135.
TEST_F(BattleFire, OneShotKillsThreeMonstersOfItsColourEachScoringWithTheComboReached)
{
    FixtureWave wave;
    wave.singles = 3;
    wave.space = 0.05f;
    wave.speed = 0.002f;
    loadLevels(levelTable({{wave}}));
    GameMainLayer* scene = startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(3, 300));
    EXPECT_FALSE(scene->getComboSprite()->isVisible());
    mix('R');
    tapFire();
    EXPECT_TRUE(scene->getMonsterInViewArray()->empty());
    EXPECT_EQ(score(), 35 + 45 + 55);
    EXPECT_EQ(combo(), 3);
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 3);
    EXPECT_TRUE(scene->getComboSprite()->isVisible());
    EXPECT_EQ(scene->getComboSprite()->getComboNum(), 3);
    EXPECT_EQ(scene->getLevelComboMax(), 3);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "135");
}

// The colours are set by hand so that each shot can match one known monster. The blue shot matches
// nothing and drops the combo from 1 to 0, so the green kill starts again at 1 and pays 35, not
// the 45 of a second kill in a row.
TEST_F(BattleFire, AWrongColourIsAMissAndBreaksTheCombo)
{
    unlockColors(2);
    FixtureWave wave;
    wave.singles = 2;
    wave.space = 0.05f;
    wave.speed = 0.002f;
    loadLevels(levelTable({{wave}}));
    GameMainLayer* scene = startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(2, 300));
    std::vector<MonsterSprite*> monsters = monstersInView();
    monsters[0]->setColor(Color3B(255, 0, 0));
    monsters[1]->setColor(Color3B(0, 255, 0));
    mix('R');
    tapFire();
    EXPECT_EQ(combo(), 1);
    EXPECT_TRUE(monsters[0]->getIsDead());
    EXPECT_FALSE(scene->getComboSprite()->isVisible());  // shown from a combo of 2
    mix('B');
    tapFire();
    EXPECT_EQ(combo(), 0);
    EXPECT_FALSE(monsters[1]->getIsDead());
    EXPECT_EQ(score(), 35);
    EXPECT_EQ(scene->getComboSprite()->getComboNum(), 1);  // the badge waits for the next kill
    mix('G');
    tapFire();
    EXPECT_TRUE(monsters[1]->getIsDead());
    EXPECT_EQ(combo(), 1);
    EXPECT_EQ(score(), 35 + 35);
}

// Monsters arrive 3 seconds apart, so one is in view at a time. The first shot leaves the turret
// without a colour, and firing again unmixed must break the combo of 1 and leave the second
// monster alive.
TEST_F(BattleFire, AShotOfNoColourStillFiresAndCountsAsAMiss)
{
    FixtureWave wave;
    wave.singles = 2;
    wave.space = 3.f;
    wave.speed = 0.002f;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    mix('R');
    tapFire();
    ASSERT_EQ(combo(), 1);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    // With the first laser out of the way, a laser found after the next tap must belong to the
    // shot without colour.
    frames(40);  // the first laser is gone
    tapFire();
    EXPECT_TRUE(battle()->getBarbetteSprite()->getLaserSprite());
    EXPECT_EQ(combo(), 0);
    EXPECT_EQ(monstersInView().size(), 1u);
}

TEST_F(BattleFire, ABiggerMonsterSurvivesTheShotThatKillsANormalOneOfItsColour)
{
    unlockColors(3);
    FixtureWave wave;
    wave.singles = 1;
    wave.biggerSingles = 1;
    wave.space = 0.05f;
    wave.speed = 0.002f;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(2, 300));
    // Both monsters get the colour of the shot, so only their size can make the difference.
    for (MonsterSprite* monster : monstersInView()) monster->setColor(Color3B(0, 0, 255));
    mix('B');
    tapFire();
    ASSERT_EQ(monstersInView().size(), 1u);
    MonsterSprite* bigger = monstersInView()[0];
    // The hit leaves the bigger one with 50 life and a colour other than blue. It pays nothing
    // yet: the 35 points are the normal monster's alone.
    EXPECT_EQ(bigger->getLife(), 50);
    EXPECT_NE(bigger->getColor(), Color3B(0, 0, 255));
    EXPECT_EQ(score(), 35);
}

// The first finger stays on the fire key after its shot, so the turret is not released. A new
// colour can still be mixed with other fingers, but a further touch on the fire key must leave the
// monster, the colour and the combo as they were.
TEST_F(BattleFire, ATouchOnTheFireKeyWhileTheTurretIsNotReleasedDoesNothing)
{
    FixtureWave wave;
    wave.singles = 2;
    wave.space = 3.f;
    wave.speed = 0.002f;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    mix('R');
    // The shot goes off when the finger lands, which is why the combo is already 1 here.
    engine::Touch* held = touchDown(1, fireKeyCentre());
    ASSERT_EQ(combo(), 1);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    // Mix again without lifting any finger, then a second finger on the fire key.
    engine::Touch* light = touchDown(2, keyCentre(GameMainLayer::kTagLightKey));
    engine::Touch* red = touchDown(3, keyCentre(GameMainLayer::kTagRedKey));
    ASSERT_EQ(battle()->getBarbetteSprite()->getColor(), Color3B(255, 0, 0));
    engine::Touch* second = touchDown(4, fireKeyCentre());
    EXPECT_EQ(monstersInView().size(), 1u);
    // A shot would have emptied the turret, so the red still in it shows that none was fired.
    EXPECT_EQ(battle()->getBarbetteSprite()->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(combo(), 1);
    // Only with all fingers lifted is the turret released again.
    for (engine::Touch* touch : {second, red, light, held}) touchUp(touch);
    EXPECT_TRUE(battle()->getBarbetteSprite()->getIsReleased());
}

// No frame runs between the two shots, so the first laser is still there. The second shot kills by
// the turret's new green and brings the combo to 2, yet the laser on show stays the same red
// sprite.
TEST_F(BattleFire, AShotWhileTheLaserIsStillShownHitsAsUsual)
{
    FixtureWave wave;
    wave.singles = 2;
    wave.space = 0.05f;
    wave.speed = 0.002f;
    loadLevels(levelTable({{wave}}));
    unlockColors(2);
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(2, 300));
    std::vector<MonsterSprite*> monsters = monstersInView();
    monsters[0]->setColor(Color3B(255, 0, 0));
    monsters[1]->setColor(Color3B(0, 255, 0));
    mix('R');
    tapFire();
    engine::Sprite* laser = battle()->getBarbetteSprite()->getLaserSprite();
    ASSERT_TRUE(laser);
    mix('G');
    tapFire();
    EXPECT_TRUE(monsters[1]->getIsDead());
    EXPECT_EQ(battle()->getBarbetteSprite()->getLaserSprite(), laser);
    EXPECT_EQ(laser->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(combo(), 2);
}

TEST_F(BattleFire, TheTurretItselfIsAFireKey)
{
    loadLevels(levelTable({{FixtureWave{}}}));
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    mix('R');
    // The finger lands on the middle of the turret and never touches the fire key.
    engine::Touch* finger = touchDown(1, centreOf(battle()->getBarbetteSprite()));
    touchUp(finger);
    EXPECT_TRUE(battle()->getMonsterInViewArray()->empty());
}

// Only red is unlocked, so mixing R fits each monster of the wave. Ten kills out of 40 fill the
// bar to 25 percent, and the icon, which starts at the right edge at 960, has moved left by a
// quarter of the bar's width.
TEST_F(BattleFire, TheProgressBarAndTheMonsterIconFollowTheKills)
{
    FixtureWave wave;
    wave.singles = 40;
    wave.space = 1.2f;
    wave.speed = 0.01f;
    loadLevels(levelTable({{wave}}));
    GameMainLayer* scene = startBattle(0);
    engine::Sprite* icon = scene->getMonsterIcon();
    ASSERT_TRUE(icon && scene->getProgressTimer() && scene->getProgressBarBackground());
    EXPECT_FLOAT_EQ(icon->getPositionX(), 960.f);
    EXPECT_FLOAT_EQ(scene->getProgressTimer()->getPercentage(), 0.f);
    for (int kill = 0; kill < 10; ++kill) {
        ASSERT_TRUE(waitForMonstersInView(1, 300));
        mix('R');
        tapFire();
        ASSERT_EQ(profile()->getTrueCurrentKilledMonster(), kill + 1);
    }
    EXPECT_FLOAT_EQ(scene->getProgressTimer()->getPercentage(), 25.f);
    const float barWidth = scene->getProgressBarBackground()->boundingBox().size.width;
    EXPECT_NEAR(icon->getPositionX(), 960.f - barWidth / 4.f, 0.01f);
}

// No monster in view gives null. All three have the same speed, so the first to enter stays
// nearest to the turret until the third is moved level with it.
TEST_F(BattleFire, TheGuidesAimAtTheMonsterNearestTheTurret)
{
    FixtureWave wave;
    wave.singles = 3;
    wave.space = 0.2f;
    wave.speed = 0.002f;
    loadLevels(levelTable({{wave}}));
    GameMainLayer* scene = startBattle(0);
    EXPECT_EQ(scene->getNearlyMonster(), nullptr);
    ASSERT_TRUE(waitForMonstersInView(3, 300));
    EXPECT_EQ(scene->getNearlyMonster(), monstersInView()[0]);
    monstersInView()[2]->setPositionX(monstersInView()[0]->getPositionX());
    EXPECT_EQ(scene->getNearlyMonster(), monstersInView()[2]);  // the later one on equal distances
}

}  // namespace
}  // namespace battletest
