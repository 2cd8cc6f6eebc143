// Mixing colours with touches and with the host's key codes; chaos; the reset key; input off
// while a dialog or the pause screen is up.
#include <set>
#include <vector>

#include "BattleFixture.h"
#include "battle/BarbetteSprite.h"
#include "battle/MonsterSprite.h"
#include "battle/VirtualKeySprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "platform/HostBridge.h"
#include "platform/HostEvent.h"

namespace battletest {
namespace {

using engine::Color3B;

// Presses keys through touches and through host key codes, then reads the mix back from two places
// that have to agree: the turret's colour and the tint of the fire key's inner part. Black, 0,0,0,
// is the reading for no mix. SetUp loads a default table, and a test that needs another wave loads
// its own before it calls startBattle. A mix is made of letters, each joining a colour key with
// one modifier, and it outlives the fingers that made it until a shot or the reset key empties it.
class BattleInput : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        FixtureWave slow;
        // A twentieth of the 0.01 used where monsters are meant to reach the turret, so a monster
        // in view is still walking after several key presses.
        slow.speed = 0.0005f;
        loadLevels(levelTable({{slow}}));
    }
    BarbetteSprite* turret() const { return battle()->getBarbetteSprite(); }
    Color3B fireKeyTint() const { return battle()->getFireKeyInside()->getColor(); }
    VirtualKeySprite* key(int tag) const { return battle()->getKey(tag); }
};

TEST_F(BattleInput, LightRedThenDarkGreenMixesOrangeAndTheShotCarriesIt)
{
    startBattle(0);
    mix('R');
    // Upper case is the light shade, lower case the dark one. R gives 255,0,0 and g gives 0,166,0,
    // which add up to the expected 255,166,0.
    mix('g');
    EXPECT_EQ(turret()->getColor(), Color3B(255, 166, 0));
    EXPECT_EQ(fireKeyTint(), Color3B(255, 166, 0));
    tapFire();
    ASSERT_TRUE(turret()->getLaserSprite());
    EXPECT_EQ(turret()->getLaserSprite()->getColor(), Color3B(255, 166, 0));
    // The shot takes the mix with it: the laser keeps the orange while the turret and the fire key
    // go back to black, so the next shot needs a new mix.
    EXPECT_EQ(turret()->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(fireKeyTint(), Color3B(0, 0, 0));
}

TEST_F(BattleInput, TwoFingersHoldAModifierAndAColourWhileAThirdFires)
{
    startBattle(0);
    // An assertion that stops the test, because the next line takes element 0 and an empty list
    // has none.
    ASSERT_TRUE(waitForMonstersInView(1, 400));
    MonsterSprite* monster = monstersInView()[0];
    engine::Touch* light = touchDown(1, keyCentre(GameMainLayer::kTagLightKey));
    engine::Touch* red = touchDown(2, keyCentre(GameMainLayer::kTagRedKey));
    EXPECT_EQ(turret()->getColor(), Color3B(255, 0, 0));
    // The shot goes off when the finger lands, not when it lifts: the monster is already dead
    // while all three fingers are still down.
    engine::Touch* fire = touchDown(3, fireKeyCentre());
    EXPECT_TRUE(monster->getIsDead());
    EXPECT_EQ(turret()->getLaserSprite()->getColor(), Color3B(255, 0, 0));
    // The held fingers mix again as they move.
    touchMove(red, keyCentre(GameMainLayer::kTagRedKey));
    // Neither finger leaves its key. A move event at the same spot is enough to mix again after
    // the shot has emptied the turret.
    touchMove(light, keyCentre(GameMainLayer::kTagLightKey));
    EXPECT_EQ(turret()->getColor(), Color3B(255, 0, 0));
    touchUp(fire);
    touchUp(red);
    touchUp(light);
    EXPECT_FALSE(battle()->getIsLight());
}

TEST_F(BattleInput, AColourKeyFirstAndTheModifierSecondMixTheSame)
{
    startBattle(0);
    engine::Touch* blue = touchDown(1, keyCentre(GameMainLayer::kTagBlueKey));
    // A colour key without a modifier is marked as pressed but adds nothing. The dark key
    // completes the letter whichever of the two came first.
    EXPECT_EQ(turret()->getColor(), Color3B(0, 0, 0));
    EXPECT_TRUE(key(GameMainLayer::kTagBlueKey)->getIsPressed());
    engine::Touch* dark = touchDown(2, keyCentre(GameMainLayer::kTagDarkKey));
    EXPECT_EQ(turret()->getColor(), Color3B(0, 0, 166));
    touchUp(dark);
    touchUp(blue);
}

TEST_F(BattleInput, BothModifiersOrNoneGiveNoLetter)
{
    startBattle(0);
    std::vector<engine::Touch*> modifiers =
        touchDownTogether({keyCentre(GameMainLayer::kTagLightKey), keyCentre(GameMainLayer::kTagDarkKey)});
    EXPECT_TRUE(battle()->getIsLight());
    EXPECT_TRUE(battle()->getIsDark());
    // With both flags set there is no single shade to choose, so red is pressed and the turret
    // stays black. The green key below shows the same result with neither flag set.
    engine::Touch* red = touchDown(3, keyCentre(GameMainLayer::kTagRedKey));
    EXPECT_TRUE(key(GameMainLayer::kTagRedKey)->getIsPressed());
    EXPECT_EQ(turret()->getColor(), Color3B(0, 0, 0));
    touchUp(red);
    for (engine::Touch* touch : modifiers) touchUp(touch);
    EXPECT_FALSE(battle()->getIsLight());
    EXPECT_FALSE(battle()->getIsDark());
    engine::Touch* green = touchDown(4, keyCentre(GameMainLayer::kTagGreenKey));
    EXPECT_TRUE(key(GameMainLayer::kTagGreenKey)->getIsPressed());
    EXPECT_EQ(turret()->getColor(), Color3B(0, 0, 0));
    touchUp(green);
    EXPECT_FALSE(key(GameMainLayer::kTagGreenKey)->getIsPressed());
}

TEST_F(BattleInput, LiftingTheFingersKeepsTheMixAndTheResetKeyClearsIt)
{
    startBattle(0);
    mix('B');
    EXPECT_EQ(turret()->getColor(), Color3B(0, 0, 255));
    // The fingers of mix are up again by now and the blue is still there, so the reset key has
    // something to clear.
    EXPECT_TRUE(turret()->getIsReleased());
    engine::Touch* reset = touchDown(1, keyCentre(GameMainLayer::kTagResetKey));
    EXPECT_EQ(turret()->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(fireKeyTint(), Color3B(0, 0, 0));
    touchUp(reset);
}

TEST_F(BattleInput, ChaosRemapsTheLetterOnItsWayToTheTurretAndTheFireKey)
{
    startBattle(0);
    // Set before the mix, since the remapping happens as the letter is entered. Type 3 turns light
    // red into light green, so the expected colour is not that of the pressed key.
    battle()->setChaosType(3);
    mix('R');
    EXPECT_EQ(turret()->getColor(), Color3B(0, 255, 0));
    EXPECT_EQ(fireKeyTint(), Color3B(0, 255, 0));
    battle()->setChaosType(7);
    mix('g');
    // The light green from the first mix is kept and not remapped again. Under type 7 dark green
    // arrives as light blue, changing both hue and shade: 0,255,0 plus 0,0,255 gives 0,255,255.
    EXPECT_EQ(turret()->getColor(), Color3B(0, 255, 255));
}

TEST_F(BattleInput, ATurretImmuneToChaosIgnoresTheTable)
{
    // Four level-ups, made before the battle starts, reach a turret with the immunity. The
    // assertion below confirms it, so a failure there points at the turret's level and not at the
    // mixing.
    for (int i = 0; i < 4; ++i) profile()->barbetteLevelUp();
    startBattle(0);
    ASSERT_TRUE(turret()->getIsImmnueChaos());
    battle()->setChaosType(3);
    mix('R');
    EXPECT_EQ(turret()->getColor(), Color3B(255, 0, 0));
}

TEST_F(BattleInput, GamepadCodesThroughTheBridgeHoldKeysFireAndClear)
{
    FixtureWave wave;
    wave.singles = 2;  // the shot must not end the level, which would leave the battle
    wave.space = 10.f;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 400));
    MonsterSprite* monster = monstersInView()[0];
    // Host codes follow the same rule as fingers: red alone is held without a colour until the
    // light code completes the letter.
    hostKeyDown(GameMainLayer::kCodeRed);
    EXPECT_TRUE(key(GameMainLayer::kTagRedKey)->getIsPressed());
    EXPECT_EQ(turret()->getColor(), Color3B(0, 0, 0));
    hostKeyDown(GameMainLayer::kCodeLight);
    EXPECT_EQ(turret()->getColor(), Color3B(255, 0, 0));
    EXPECT_TRUE(battle()->getIsLight());
    // The set has one touch for each code being held, here red and light.
    EXPECT_EQ(battle()->getSet()->count(), 2u);
    hostKeyDown(GameMainLayer::kCodeFire);
    EXPECT_TRUE(monster->getIsDead());
    EXPECT_EQ(turret()->getLaserSprite()->getColor(), Color3B(255, 0, 0));
    EXPECT_FALSE(turret()->getIsReleased());
    // A second red press without a release is ignored while its touch is held.
    hostKeyDown(GameMainLayer::kCodeRed);
    // Red, light and fire make three; a repeated red that was not ignored would make four.
    EXPECT_EQ(battle()->getSet()->count(), 3u);
    // Releasing fire drops all the held touches, not just its own, so red and light come up
    // without key-ups of their own.
    hostKeyUp(GameMainLayer::kCodeFire);
    EXPECT_TRUE(battle()->getSet()->empty());
    EXPECT_TRUE(turret()->getIsReleased());
    for (int tag : {GameMainLayer::kTagRedKey, GameMainLayer::kTagLightKey, GameMainLayer::kTagGreenKey})
        EXPECT_FALSE(key(tag)->getIsPressed());
    // Now red can be pressed again.
    hostKeyDown(GameMainLayer::kCodeRed);
    EXPECT_EQ(battle()->getSet()->count(), 1u);
}

TEST_F(BattleInput, ReleasingAGamepadModifierDropsTheHeldKeys)
{
    startBattle(0);
    hostKeyDown(GameMainLayer::kCodeGreen);
    hostKeyDown(GameMainLayer::kCodeDark);
    EXPECT_EQ(turret()->getColor(), Color3B(0, 166, 0));
    EXPECT_TRUE(battle()->getIsDark());
    hostKeyUp(GameMainLayer::kCodeGreen);  // a colour key stays held
    EXPECT_EQ(battle()->getSet()->count(), 2u);
    // Releasing the modifier empties the whole set, including the green touch that stayed after
    // its own key-up.
    hostKeyUp(GameMainLayer::kCodeDark);
    EXPECT_TRUE(battle()->getSet()->empty());
    EXPECT_FALSE(battle()->getIsDark());
    hostKeyUp(GameMainLayer::kCodeDark);  // nothing held: nothing happens
    hostKeyDown(12345);
    EXPECT_TRUE(battle()->getSet()->empty());
    // Dropping the touches leaves the mix alone, and neither the repeated release nor the unknown
    // code 12345 changed it.
    EXPECT_EQ(turret()->getColor(), Color3B(0, 166, 0));
}

TEST_F(BattleInput, WhileADialogOrThePauseScreenIsUpTouchesThatBeginAndTheResetKeyDoNothing)
{
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 400));
    MonsterSprite* monster = monstersInView()[0];
    // Mixed before the flag goes up, so that a tap that got through would kill the monster and a
    // reset that got through would turn the turret black.
    mix('R');
    battle()->setIsShowingDiaOrPause(true);
    tapFire();
    EXPECT_FALSE(monster->getIsDead());
    EXPECT_FALSE(turret()->getLaserSprite());
    engine::Touch* reset = touchDown(1, keyCentre(GameMainLayer::kTagResetKey));
    touchUp(reset);
    HostBridge::post(HostEvent::ResetColor);
    // A posted event needs a frame to be handled; without it the colour check would pass even if
    // the reset were obeyed.
    frames(1);
    EXPECT_EQ(turret()->getColor(), Color3B(255, 0, 0));
    battle()->setIsShowingDiaOrPause(false);
    tapFire();
    EXPECT_TRUE(monster->getIsDead());
}

TEST_F(BattleInput, EachChaosTypeShowsItsGuideArrows)
{
    startBattle(0);
    using A = GameMainLayer::ChaosArrow;
    // Indexed by chaos type. Type 0 shows nothing, 1 to 4 show one double arrow each, 5 to 8 show
    // the three single arrows, and 7 and 8 add the modifier arrow.
    const std::vector<std::set<int>> shown = {
        {},
        {A::kArrowModifierDouble},
        {A::kArrowBottomDouble},
        {A::kArrowLeftDouble},
        {A::kArrowDiagonalDouble},
        {A::kArrowLeftSingle, A::kArrowBottomSingle, A::kArrowDiagonalSingle},
        {A::kArrowLeftSingle, A::kArrowBottomSingle, A::kArrowDiagonalSingle},
        {A::kArrowLeftSingle, A::kArrowBottomSingle, A::kArrowDiagonalSingle, A::kArrowModifierDouble},
        {A::kArrowLeftSingle, A::kArrowBottomSingle, A::kArrowDiagonalSingle, A::kArrowModifierDouble},
    };
    for (int type = 0; type < 9; ++type) {
        battle()->showChoasGuide(type);
        for (int arrow = 0; arrow < A::kChaosArrowCount; ++arrow) {
            ASSERT_TRUE(battle()->getChaosArrow(arrow));
            // Compares both ways, so a missing arrow and a surplus one both fail. As the types run
            // one after another on the same battle, an arrow left over from the previous type is
            // caught too.
            EXPECT_EQ(battle()->getChaosArrow(arrow)->isVisible(), shown[type].count(arrow) == 1)
                << "type " << type << " arrow " << arrow;
        }
    }
    // Rotations turn the singles' direction round.
    battle()->showChoasGuide(5);
    // Types 5 and 6 show the same three arrows, so the flips are what tells them apart: 5 flips
    // the diagonal, 6 the left one.
    EXPECT_TRUE(battle()->getChaosArrow(A::kArrowDiagonalSingle)->isFlipX());
    EXPECT_FALSE(battle()->getChaosArrow(A::kArrowLeftSingle)->isFlipX());
    battle()->showChoasGuide(6);
    EXPECT_FALSE(battle()->getChaosArrow(A::kArrowDiagonalSingle)->isFlipX());
    EXPECT_TRUE(battle()->getChaosArrow(A::kArrowLeftSingle)->isFlipX());
    EXPECT_FALSE(battle()->getChaosArrow(A::kArrowBottomSingle)->isFlipX());
    battle()->showChoasGuide(0);
    for (int arrow = 0; arrow < A::kChaosArrowCount; ++arrow)
        EXPECT_FALSE(battle()->getChaosArrow(arrow)->isVisible());
}

TEST_F(BattleInput, AWavesChaosDataPicksTheTypeAndShowsItsArrows)
{
    FixtureWave wave;
    // Names a group, not a type: a wave with chaos 2 gets one of the types 2, 3 and 4.
    wave.chaos = 2;
    loadLevels(levelTable({{wave}}));
    startBattle(0);
    const int type = battle()->getChaosType();
    EXPECT_TRUE(type == 2 || type == 3 || type == 4) << type;
    // The type is not fixed in advance, so the expected arrow follows from the one that was
    // picked, matching rows 2 to 4 of the table in the test above.
    const int arrow = type == 2 ? GameMainLayer::kArrowBottomDouble
                      : type == 3 ? GameMainLayer::kArrowLeftDouble
                                  : GameMainLayer::kArrowDiagonalDouble;
    EXPECT_TRUE(battle()->getChaosArrow(arrow)->isVisible());
}

}  // namespace
}  // namespace battletest
