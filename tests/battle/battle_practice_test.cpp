// The colour practice: its palette, chosen by touch or by the host's directions, and its
// practice monster.
#include "BattleFixture.h"
#include "battle/ColorManagerSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Color.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/platform/SettingsStore.h"
#include "platform/HostBridge.h"
#include "platform/HostEvent.h"

namespace battletest {
namespace {

// Runs the battle as colour practice, where the selected palette cell decides the colour of the
// one monster to shoot. The palette has slots 0 to 19 in two rows of ten, and a slot is a
// position, not a colour: kSlotColors gives the colour shown there. Each test unlocks its colours
// before startBattle.
class BattlePractice : public BattleTest {
protected:
    ColorManagerSprite* palette() const { return battle()->getPalette(); }
    int slot() const { return palette()->getCurrentCellIndex(); }
    // Posts the step as the host does and runs a frame so that it is handled before the slot is
    // read. 1 is up, 2 down, 3 left and 4 right.
    void direction(int d)
    {
        HostBridge::post(HostEvent::SelectLearningColor, d);
        frames(1);
    }
    // Null when there is no monster. Ask again after a kill, since another monster takes the place
    // of the one shot.
    MonsterSprite* practiceMonster() const
    {
        engine::Array* list = battle()->getTutorialMonsters();
        return list->empty() ? nullptr : static_cast<MonsterSprite*>(list->objectAtIndex(0));
    }
};

TEST_F(BattlePractice, ThePracticeStartsOnTheFirstCellWithAMonsterOfItsColour)
{
    unlockColors(20);
    startBattle(0, true);
    ASSERT_TRUE(palette());
    EXPECT_EQ(battle()->getScoreLabel(), nullptr);
    EXPECT_EQ(battle()->getProgressTimer(), nullptr);
    EXPECT_EQ(slot(), 0);
    MonsterSprite* monster = practiceMonster();
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->getColor(), engine::Color3B(255, 0, 0));
    // The monster exists from the start but is hidden at first, so the visibility check has to
    // wait.
    EXPECT_FALSE(monster->isVisible());
    frames(61);
    EXPECT_TRUE(monster->isVisible());
    EXPECT_EQ(monster->getSpeed(), 0.001f);
    const float x = monster->getPositionX();
    frames(10);
    EXPECT_EQ(monster->getPositionX(), x);  // it does not walk
}

TEST_F(BattlePractice, DirectionsMoveBetweenSlotsAndRows)
{
    unlockColors(20);
    startBattle(0, true);
    direction(4);
    EXPECT_EQ(slot(), 1);
    for (int i = 0; i < 8; ++i) direction(4);
    EXPECT_EQ(slot(), 9);
    direction(4);  // past the end of the top row: the bottom row's first slot
    EXPECT_EQ(slot(), 10);
    direction(3);
    EXPECT_EQ(slot(), 9);
    direction(2);
    // Down keeps the column: slot 9 plus a row of ten is 19.
    EXPECT_EQ(slot(), 19);
    direction(2);  // outside the palette
    EXPECT_EQ(slot(), 19);
    direction(7);
    EXPECT_EQ(slot(), 19);
    // Fourteen steps left from 19 cross from slot 10 back to 9 and end on 5, in the top row.
    for (int i = 0; i < 14; ++i) direction(3);
    EXPECT_EQ(slot(), 5);
    direction(1);  // no row above
    EXPECT_EQ(slot(), 5);
    MonsterSprite* monster = practiceMonster();
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->getColor(), Color::colorAt(ColorManagerSprite::kSlotColors[5])->getColor());
}

TEST_F(BattlePractice, ALockedTargetKeepsTheSelection)
{
    // Three colours open slots 0 to 2, so the third step right meets a locked cell.
    unlockColors(3);
    startBattle(0, true);
    direction(4);
    direction(4);
    EXPECT_EQ(slot(), 2);
    direction(4);  // slot 3 shows colour 6, still locked
    EXPECT_EQ(slot(), 2);
    EXPECT_EQ(palette()->getCurrentSelectedCell()->getColorObj()->getId(), 2);
}

TEST_F(BattlePractice, TouchingACellSelectsItAndDirectionsGoOnFromThere)
{
    unlockColors(20);
    startBattle(0, true);
    ColorCellSprite* cell = palette()->cellOfColor(ColorManagerSprite::kSlotColors[13]);
    ASSERT_TRUE(cell);
    engine::Touch* finger = touchDown(1, centreOf(cell));
    touchUp(finger);
    EXPECT_EQ(slot(), 13);
    EXPECT_EQ(palette()->getCurrentSelectedCell(), cell);
    EXPECT_TRUE(cell->getIsSelected());
    MonsterSprite* monster = practiceMonster();
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->getColor(), cell->getColorObj()->getColor());
    direction(4);
    EXPECT_EQ(slot(), 14);
}

TEST_F(BattlePractice, ShootingThePracticeMonsterLearnsItsColour)
{
    unlockColors(20);
    startBattle(0, true);
    frames(61);
    MonsterSprite* first = practiceMonster();
    ASSERT_TRUE(first);
    // Slot 0 is red and not learned yet, so the 1 expected later has to come from the shot.
    ASSERT_EQ(Profile::s_toturialColorState[0], 0);
    mix('G');
    tapFire();
    EXPECT_EQ(practiceMonster(), first);  // a wrong colour changes nothing
    mix('R');
    tapFire();
    EXPECT_TRUE(first->getIsDead());
    EXPECT_EQ(Profile::s_toturialColorState[0], 1);
    EXPECT_TRUE(palette()->getCurrentSelectedCell()->getIsToturialed());
    MonsterSprite* next = practiceMonster();
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    // Learning a colour does not move the selection: the next monster is red again.
    EXPECT_EQ(next->getColor(), engine::Color3B(255, 0, 0));
    // Saved: a fresh profile over the same settings has learned it too.
    Profile::finalizeStatic();
    // Reloaded between the two profiles, so that the new one reads what was saved and not values
    // still in memory.
    engine::SettingsStore::shared().reload();
    Profile::initStatic();
    EXPECT_EQ(Profile::s_toturialColorState[0], 1);
}

}  // namespace
}  // namespace battletest
