// The plane in battle: its display, the energy its skill costs, the wind, the single-colour
// world, the lightning sweep, and the scripted plane of level 6.
#include <cmath>

#include "PropsFixture.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropSprite.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/util/Utils.h"

namespace battletest {
namespace {

using engine::Color3B;

// The battle scene is 960 by 640 points, and expected places are written as fractions of it: the
// plane's place at 0.3 and 0.7 is x 288, y 448.
constexpr float kW = 960.f;
constexpr float kH = 640.f;

// Each test builds a level of one or two waves, or takes the default pack's level 6, and equips
// its plane before startBattle, so that the battle is created with that plane and its energy
// already in the profile.
class PlaneSkills : public PropsTest {
protected:
    // A wave of `singles` normal and `bigger` heavier monsters. With the default `drop` of 0 the
    // kills leave no props behind that could disturb a test about the plane alone.
    void loadMarch(int singles, int bigger = 0, float speed = 0.001f, float space = 0.5f, float drop = 0.f)
    {
        FixtureWave wave;
        wave.singles = singles;
        wave.biggerSingles = bigger;
        wave.speed = speed;
        wave.space = space;
        // always(0) chooses the kind of prop and the line after it replaces the chance of a drop,
        // so the order of the two matters.
        Drops drops = always(0);
        drops.drop = drop;
        loadLevels(propsLevelTable({{wave}}, drops));
    }
    // Four monsters 1.2 s apart; every kill drops the prop of drop index `kind`.
    void loadDroppingMarch(int kind, float speed)
    {
        FixtureWave wave;
        wave.singles = 4;
        wave.speed = speed;
        wave.space = 1.2f;
        loadLevels(propsLevelTable({{wave}}, always(kind)));
    }
    // The centre is read at the moment of the tap because the plane hovers. A plane must be on the
    // field.
    void tapPlane() { tap(centreOf(plane())); }
};

TEST_F(PlaneSkills, ThePlaneHoversAboveTheTurretAndKillsFillItsEnergy)
{
    // The experience starts two short of the 150 that the label shows as its goal, so the three
    // kills awaited below carry it across and earn one energy point.
    equipPlane(0, 1, 0, 148);
    loadMarch(6, 0, 0.002f, 0.5f);
    startBattle(0);
    ASSERT_TRUE(plane());
    EXPECT_EQ(battle()->getChildByTag(GameMainLayer::kTagPlane), plane());
    EXPECT_NEAR(plane()->getPositionX(), 0.3f * kW, 0.5f);
    // Hovering moves the plane up and down around 0.7 of the height, so the tolerance is an eighth
    // of its own height plus half a point.
    EXPECT_NEAR(plane()->getPositionY(), 0.7f * kH, plane()->getContentSize().height / 8.f + 0.5f);
    EXPECT_NEAR(plane()->getContentSize().width, 0.2f * kW, 0.5f);
    EXPECT_EQ(plane()->getExperienceLabel()->getString(), "148/150");
    EXPECT_EQ(plane()->getEnergyNumLabel()->getString(), "0");
    // One red shot takes every red monster in view, so the count can jump past three. That is why
    // the condition is "at least" and why the label is later compared with the profile's own
    // experience instead of a fixed number.
    ASSERT_TRUE(runUntil([&] {
        if (!monstersInView().empty()) shootRed();
        return profile()->getTrueCurrentKilledMonster() >= 3;
    }));
    EXPECT_EQ(Profile::s_planeEnergy[0], 1);
    EXPECT_EQ(plane()->getEnergyNumLabel()->getString(), "1");
    EXPECT_EQ(plane()->getExperienceLabel()->getString(),
              std::to_string(Profile::s_planeEx[0]) + "/150");
}

TEST_F(PlaneSkills, ASecondStartWhoseFirstSavedNothingBringsNoPlaneToTheBattle)
{
    // The first start (the fixture's) wrote only its save-file marker; the game starts again.
    Profile::initStatic();
    // No plane is equipped here, so one on the field could only come from the second start. The
    // checks look at the sprite, at the scene's plane record and at the tagged child, since these
    // are set separately.
    loadMarch(2);
    startBattle(0);
    EXPECT_FALSE(plane());
    EXPECT_FALSE(battle()->getPlane());
    EXPECT_FALSE(battle()->getChildByTag(GameMainLayer::kTagPlane));
}

TEST_F(PlaneSkills, OneEnergyPointPaysForOneSkillAndATouchMeanwhileSpendsNothing)
{
    equipPlane(1, 0, 1);
    loadMarch(4);
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1));
    // Two taps follow each other with no wait between them, so the second one meets a skill that
    // is already running.
    tapPlane();
    tapPlane();
    EXPECT_EQ(Profile::s_planeEnergy[1], 0);
    EXPECT_TRUE(plane()->getIsShowingSkill());
    EXPECT_EQ(plane()->getEnergyNumLabel()->getString(), "0");
    // The saved string holds the energy of the three planes in order of id, separated by commas.
    // It is read straight after the taps, so the spending itself must write it.
    EXPECT_EQ(Utils::getStringForKey("plane_energy"), "0,0,0") << "spent energy is saved";
    // The world lasts five seconds at level 0, and six are allowed. Waiting for its end makes the
    // next tap fail for want of energy and not because a skill is still showing.
    ASSERT_TRUE(runUntil([&] { return !plane()->getIsShowingSkill(); }, 6 * kFps));
    tapPlane();  // no energy left
    EXPECT_FALSE(plane()->getIsShowingSkill());
    EXPECT_EQ(Profile::s_planeEnergy[1], 0);
}

TEST_F(PlaneSkills, TheHostsPlaneKeyWorksOncePerSkill)
{
    // With two points a repeated key would be seen: if the second request counted as well, the
    // energy would be 0 and not 1.
    equipPlane(1, 0, 2);
    loadMarch(4);
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1));
    hostRequest(HostEvent::TouchPlane);
    hostRequest(HostEvent::TouchPlane);
    EXPECT_EQ(Profile::s_planeEnergy[1], 1);
    ASSERT_TRUE(runUntil([&] { return !plane()->getIsShowingSkill(); }, 6 * kFps));
    // The key has no release: its next press, with no other key in between, counts again.
    hostRequest(HostEvent::TouchPlane);
    EXPECT_EQ(Profile::s_planeEnergy[1], 0);
    EXPECT_TRUE(plane()->getIsShowingSkill());
}

TEST_F(PlaneSkills, TheWindBlowsTheFreeMonstersBackAtHalfSpeedAndLeavesBoundOnesStanding)
{
    equipPlane(0, 6, 1);  // vines of 9 s outlast the wind
    loadDroppingMarch(0, 0.001f);
    startBattle(0);
    PropSprite* vines = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    // This monster is picked before the vines are used, so it is the one they bind. The next to
    // walk in arrives after that and stays free.
    MonsterSprite* bound = monstersInView()[0];
    pickUpAndUse(vines);
    ASSERT_TRUE(runUntil([&] { return monstersInView().size() == 2; }, 3 * kFps));
    // Well inside the field: the wind lets go of what lies beyond its right edge.
    const engine::RefPtr<MonsterSprite> free(monstersInView()[1]);
    ASSERT_TRUE(runUntil([&] { return free->getPositionX() < 0.8f * kW; }, 6 * kFps));
    // Both values are taken before the tap, because the wind sets the speed to 0 at once and
    // lowers the initial speed as well.
    const float freeSpeed = free->getInitialSpeed();
    const float boundX = bound->getPositionX();

    tapPlane();
    EXPECT_EQ(Profile::s_planeEnergy[0], 0);
    ASSERT_TRUE(battle()->getWindSprite());
    const engine::RefPtr<engine::Sprite> wind(battle()->getWindSprite());
    EXPECT_EQ(free->getSpeed(), 0.f) << "the field holds still while the wind blows";
    // The wind crosses the field: the free monster is carried off beyond the right edge.
    ASSERT_TRUE(runUntil([&] { return !battle()->getMonsterInViewArray()->containsObject(free.get()); }, 2 * kFps));
    // The monster leaves the in-view array before its flight is over. Only when no action runs on
    // it any more are its final place and speed settled.
    ASSERT_TRUE(runUntil([&] { return free->numberOfRunningActions() == 0; }, kFps));
    // It stops just outside the field, with its left edge on the right border: a monster 60 wide
    // would stand at 960 + 30 = 990.
    EXPECT_NEAR(free->getPositionX(), kW + free->boundingBox().size.width / 2.f, 1.f);
    // The current and the initial speed are both halved. Effects that end by restoring the initial
    // speed, as the single-colour world does, then cannot give the monster its old pace back.
    EXPECT_FLOAT_EQ(free->getSpeed(), 0.5f * freeSpeed);
    EXPECT_FLOAT_EQ(free->getInitialSpeed(), 0.5f * freeSpeed);
    EXPECT_EQ(bound->getPositionX(), boundX);
    EXPECT_TRUE(battle()->getMonsterInViewArray()->containsObject(bound));
    ASSERT_TRUE(runUntil([&] { return !plane()->getIsShowingSkill(); }, 3 * kFps));
    // The skill ends while the wind is still crossing the right of the field; it leaves the
    // screen whole before it goes.
    ASSERT_EQ(battle()->getWindSprite(), wind.get());
    // The wind's left edge is still inside the field here, so part of it can be seen although the
    // skill is over. The sprite therefore has to outlive the skill.
    EXPECT_LT(wind->getPositionX() - wind->boundingBox().size.width / 2.f, kW);
    ASSERT_TRUE(runUntil([&] { return wind->getParent() == nullptr; }, kFps));
    EXPECT_NEAR(wind->getPositionX() - wind->boundingBox().size.width / 2.f, kW, 0.5f);
    EXPECT_FALSE(battle()->getWindSprite());
    // It walks in again and can be shot once it is back in view.
    ASSERT_TRUE(runUntil([&] { return battle()->getMonsterInViewArray()->containsObject(free.get()); }, 3 * kFps));
    EXPECT_TRUE(free->getIsInView());
}

TEST_F(PlaneSkills, AMonsterTheWindBlowsBackInTheStormWalksAtHalfItsSpeedNotAQuarter)
{
    equipPlane(0, 0, 1);
    // Drop index 4 is the storm, which isPropsUsed knows as prop 5: drop indexes count from 0 and
    // prop types from 1.
    loadDroppingMarch(4, 0.003f);
    startBattle(0);
    PropSprite* storm = dropProp();
    pickUpAndUse(storm);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    // The monster needs a frame in view before the storm has marked and slowed it.
    frames(1);
    const engine::RefPtr<MonsterSprite> monster(monstersInView()[0]);
    ASSERT_TRUE(monster->getSpeedCuted());
    const float creation = monster->getInitialSpeed();
    // The storm halves the current speed and leaves the initial one alone, which is what lets the
    // two effects be told apart below.
    ASSERT_FLOAT_EQ(monster->getSpeed(), 0.5f * creation);
    ASSERT_TRUE(runUntil([&] { return monster->getPositionX() < 0.8f * kW; }, 4 * kFps));

    tapPlane();
    ASSERT_TRUE(runUntil([&] { return !battle()->getMonsterInViewArray()->containsObject(monster.get()); }, 2 * kFps));
    ASSERT_TRUE(runUntil([&] { return monster->numberOfRunningActions() == 0; }, kFps));
    ASSERT_TRUE(battle()->isPropsUsed(5)) << "still snowing";
    // For a creation speed of 2 the wind makes the initial speed 1 and the monster walks at 1.
    // Halving for the storm on top of that would give 0.5.
    EXPECT_FLOAT_EQ(monster->getInitialSpeed(), 0.5f * creation);
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.5f * creation);
    ASSERT_TRUE(runUntil([&] { return battle()->getMonsterInViewArray()->containsObject(monster.get()); }, 2 * kFps));
    frames(1);
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.5f * creation) << "back in view, in the storm";
    // The end of the storm must not double the speed either: the monster stays at the wind's 1 and
    // does not return to 2.
    ASSERT_TRUE(runUntil([&] { return !battle()->isPropsUsed(5); }, 12 * kFps));
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.5f * creation) << "the storm's end leaves the wind's speed";
}

TEST_F(PlaneSkills, TheSingleColourWorldPaintsEveryMonsterDarkRedSoOneShotTakesThemAll)
{
    unlockColors(3);
    equipPlane(1, 0, 1);
    // Three normal monsters and one bigger make four in the whole level, which matches the four
    // colours below, so the painting loop cannot run past that array.
    loadMarch(3, 1, 0.0009f, 0.3f);
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(4, 600));
    std::vector<MonsterSprite*> monsters = monstersInView();
    const Color3B colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 255, 0}};
    // Only one of the four is red. Without the world a red shot would leave the green and blue
    // ones alive.
    for (std::size_t i = 0; i < monsters.size(); ++i) paint(monsters[i], colours[i]);
    MonsterSprite* bigger = nullptr;
    // A life of 100 tells the bigger monster from the normal ones, wherever it stands in the list.
    for (MonsterSprite* monster : monsters)
        if (monster->getLife() == 100) bigger = monster;
    ASSERT_TRUE(bigger);
    const engine::RefPtr<MonsterSprite> hold(bigger);

    tapPlane();
    // The repainting is done by a scheduled call of the scene, so the new colour and speed are
    // checked only after a frame has passed.
    frames(1);
    ASSERT_TRUE(battle()->getSingleColorWorldSprite());
    EXPECT_EQ(battle()->getSingleColorWorldSprite()->getOpacity(), 128);
    for (MonsterSprite* monster : monstersInView()) {
        EXPECT_EQ(monster->getColor(), Color3B(166, 0, 0));
        EXPECT_FLOAT_EQ(monster->getSpeed(), monster->getInitialSpeed() / 3.f);
    }
    // The red is mixed while the monsters are already dark red, so this one shot matches all of
    // them.
    mix('r');
    tapFire();
    ASSERT_EQ(monstersInView().size(), 1u) << "every normal monster dies";
    EXPECT_EQ(monstersInView()[0], bigger);
    // A monster that survives a hit takes a new colour. The schedule has to run once more before
    // the dark red is back.
    frames(1);
    EXPECT_EQ(bigger->getColor(), Color3B(166, 0, 0)) << "the survivor's new colour is painted over";
    // Five seconds at level 0: the monsters walk at their speed again and keep the dark red.
    ASSERT_TRUE(runUntil([&] { return !plane()->getIsShowingSkill(); }, 5 * kFps));
    EXPECT_FALSE(battle()->getSingleColorWorldSprite());
    EXPECT_FLOAT_EQ(bigger->getSpeed(), bigger->getInitialSpeed());
    EXPECT_EQ(bigger->getColor(), Color3B(166, 0, 0));
}

TEST_F(PlaneSkills, TheSingleColourWorldEndingDuringAPauseLeavesNoMonsterSlowed)
{
    equipPlane(1, 0, 1);
    loadMarch(3);
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1));
    MonsterSprite* monster = monstersInView()[0];
    tapPlane();
    frames(1);
    // The pause comes when the monster has already been slowed to a third, so a speed remembered
    // at this moment would be the slowed one.
    battle()->gamePause();
    // The skill's time runs on during the pause, so the world ends while every monster stands
    // still. Its end must not set them walking, which the speed of 0 checks.
    ASSERT_TRUE(runUntil([&] { return !plane()->getIsShowingSkill(); }, 6 * kFps));
    EXPECT_EQ(monster->getSpeed(), 0.f);
    battle()->gameResume();
    // Resuming has to use the full initial speed. Returning to the speed from before the pause
    // would leave the monster at a third with no world left to release it.
    EXPECT_FLOAT_EQ(monster->getSpeed(), monster->getInitialSpeed());
    EXPECT_FALSE(monster->getIsSpeedCutByLight());
}

TEST_F(PlaneSkills, WhileTheFallenTurretBlinksThePlaneSpendsNothingAndTheFieldStaysFrozen)
{
    equipPlane(0, 0, 1);
    loadMarch(3, 0, 0.006f, 0.4f);
    startBattle(0);
    // Nobody shoots: the first monster reaches the turret, which has no cover.
    const auto reached = [&] {
        // The monster that hit the turret is found dead in the not-in-view list, which marks the
        // start of the blinking.
        for (engine::Ref* item : *battle()->getMonstersNotInViewArray())
            if (static_cast<MonsterSprite*>(item)->getIsDead()) return true;
        return false;
    };
    ASSERT_TRUE(runUntil(reached, 10 * kFps));
    ASSERT_FALSE(battle()->getIsGameFailed()) << "the turret blinks before the level is lost";
    // Others must still be in view, or the loop over frozen monsters further down would check
    // nothing.
    ASSERT_FALSE(monstersInView().empty());
    tapPlane();
    EXPECT_EQ(Profile::s_planeEnergy[0], 1) << "a skill now would change nothing";
    EXPECT_FALSE(plane()->getIsShowingSkill());
    EXPECT_FALSE(battle()->getWindSprite());
    // A whole second passes so that a delayed effect of the tap would show as a monster that
    // moves.
    frames(kFps);
    for (MonsterSprite* monster : monstersInView()) EXPECT_EQ(monster->getSpeed(), 0.f);
    ASSERT_TRUE(runUntil([&] { return battle()->getIsGameFailed(); }, 3 * kFps));
}

TEST_F(PlaneSkills, LevelSixsScriptedPlaneArrivingDuringTheWorldKeepsItsSweepToItself)
{
    unlockColors(6);
    equipPlane(1, 0, 1);  // the single-colour world: 5 s
    // Plane 2 gets points of its own, so that a tap charged to it during the sweep would be
    // noticed.
    Profile::s_planeEnergy[2] = 2;
    GameMainLayer* scene = startBattle(6);
    ASSERT_TRUE(scene);
    // The story lines have to be closed before the first wave can come into view.
    ASSERT_TRUE(answerLines());
    ASSERT_TRUE(waitForMonstersInView(1, 30 * kFps));
    tapPlane();
    ASSERT_TRUE(plane()->getIsShowingSkill());
    // What the story dialog does after the first wave, one second into the world.
    frames(kFps);
    // The old plane is removed with cleanup before the new one is made. Its leaving has to end the
    // world: the sprite, the repainting schedule and the slowing of each monster in view.
    if (PlaneSprite* old = plane()) old->removeFromParentAndCleanup(true);
    scene->createTempPlaneById(2);
    PlaneSprite* temporary = plane();
    ASSERT_TRUE(temporary);
    EXPECT_FALSE(scene->getSingleColorWorldSprite()) << "the world leaves with its plane";
    EXPECT_FALSE(scene->isScheduled(&GameMainLayer::changeMonstersColor2SingleColorSchedule));
    for (MonsterSprite* monster : monstersInView()) EXPECT_FALSE(monster->getIsSpeedCutByLight());
    // At the swap the world had four of its five seconds left. The flight in takes about one, and
    // 270 frames of sweep follow, so the check after them comes some 5.5 seconds after the swap,
    // well past the world's own end.
    ASSERT_TRUE(runUntil([&] { return temporary->isSweeping(); }, 2 * kFps));
    // Past the world's own end the sweep still runs and a touch on the plane spends nothing.
    frames(5 * kFps - kFps / 2);
    ASSERT_TRUE(temporary->isSweeping());
    EXPECT_TRUE(temporary->getIsShowingSkill());
    tapPlane();
    EXPECT_EQ(Profile::s_planeEnergy[2], 2);
}

TEST_F(PlaneSkills, TheSweepsTailCrossesTheFieldInItsDurationHurtingWhatItPassed)
{
    equipPlane(2, 0, 1);  // 5 s at level 0
    // Three bigger monsters, then a second wave keeps the level going after them.
    FixtureWave bigger;
    bigger.singles = 0;
    bigger.biggerSingles = 3;
    bigger.speed = 0.0006f;
    bigger.space = 0.4f;
    FixtureWave after;
    after.singles = 6;
    after.speed = 0.0006f;
    after.space = 2.f;
    Drops drops = always(0);
    loadLevels(propsLevelTable({{bigger, after}}, drops));
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(3, 900));
    // Combo and score are noted before the tap, so that what the sweep adds can be measured as a
    // difference.
    const int combo = profile()->getTrueCurrentCombo();
    const int score = profile()->getTrueCurrentSocre();
    tapPlane();
    ASSERT_TRUE(plane()->isSweeping());
    EXPECT_TRUE(effectPlaying("plane_skill_sound_3.mp3"));
    const engine::Vec2 head = plane()->getLightHeadPos();
    // The lightning starts a third of the plane's width to the right of its centre. Its tail
    // begins 10 points further right and a third of the field's height lower, about 213.
    EXPECT_NEAR(head.x, plane()->getPositionX() + plane()->getContentSize().width / 3.f, 0.01f);
    EXPECT_NEAR(plane()->getLightTailPos().x, head.x + 10.f, 0.01f);
    EXPECT_NEAR(head.y - plane()->getLightTailPos().y, kH / 3.f, 0.01f);
    // The tail covers the way from the head to 0.95 of the width in 25 steps. With the plane at
    // 288 and 192 wide the head is at 352, so a step is (912 - 352) / 25 = 22.4 and the last tail
    // is at 922.
    const float step = (0.95f * kW - head.x) / 25.f;

    // The references keep struck monsters alive for the checks after the battle has dropped them
    // from its lists.
    std::vector<engine::RefPtr<MonsterSprite>> swept;
    for (MonsterSprite* monster : monstersInView()) swept.emplace_back(monster);
    for (int i = 1; i <= 25; ++i) {
        std::vector<int> lives;
        for (const auto& monster : swept) lives.push_back(monster->getLife());
        // Twelve frames are one step: 25 steps of 12 are 300 frames, the five seconds of level 0.
        frames(12);
        const engine::Vec2 tail = plane()->getLightTailPos();
        ASSERT_NEAR(tail.x, head.x + 10.f + step * static_cast<float>(i), 0.05f) << "step " << i;
        if (i == 25) {
            // The last step and the end fall on the same frame: the lightning is gone.
            EXPECT_FALSE(plane()->getLightingSprite());
        } else {
            ASSERT_TRUE(plane()->getLightingSprite() && plane()->getExplodeSprite()) << "step " << i;
            // The bolt is turned to point from the head to the tail. With the tail 234 to the
            // right and 213 below, the angle is about -47.7 degrees.
            EXPECT_NEAR(plane()->getLightingSprite()->getRotation(),
                        -std::atan((tail.x - head.x) / (head.y - tail.y)) * 180.f / 3.14159265f, 0.01f);
            EXPECT_EQ(plane()->getExplodeSprite()->getPosition(), tail);
        }
        for (std::size_t m = 0; m < swept.size(); ++m) {
            const MonsterSprite* monster = swept[m].get();
            // A monster counts as passed once its left edge is at or behind the tail. One 100 wide
            // at x 400 is struck by a tail at 360, because 400 is not more than 410.
            const bool passed = monster->getPositionX() <= tail.x + monster->boundingBox().size.width / 2.f;
            if (lives[m] <= 0) continue;
            // Each step takes 50 from every monster passed so far, so a bigger one goes from 100
            // to 50 to 0 in two steps. Those already dead are skipped above.
            EXPECT_EQ(monster->getLife(), passed ? lives[m] - 50 : lives[m]) << "step " << i;
        }
    }
    // Every bigger monster fell to two strikes of the sweep (and so did what came after them
    // within its reach); the combo stands, the score has the combo's bonus, and lightning kills
    // drop nothing.
    for (const auto& monster : swept) EXPECT_TRUE(monster->getIsDead());
    EXPECT_EQ(profile()->getTrueCurrentCombo(), combo);
    const int later = profile()->getTrueCurrentKilledMonster() - 3;
    // The combo stays the same, so every kill earns the same bonus. With combo 2 and one later
    // kill the sum is 3 * 170 + 45 = 555.
    EXPECT_EQ(profile()->getTrueCurrentSocre() - score, 3 * (150 + combo * 10) + later * (25 + combo * 10));
    EXPECT_TRUE(battle()->getPropsInViewArray()->empty());
    EXPECT_FALSE(plane()->isSweeping());
    EXPECT_FALSE(plane()->getIsShowingSkill());
    EXPECT_FALSE(plane()->getLightingSprite());
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
}

class TemporaryPlane : public PlaneSkills, public ::testing::WithParamInterface<bool> {};

TEST_P(TemporaryPlane, InLevelSixPlaneTwoFliesInStartsTheNextWaveAndSweepsForFree)
{
    const bool equipped = GetParam();
    unlockColors(6);
    if (equipped) equipPlane(0, 2, 3);
    // Without any energy for plane 2, the sweep can only start if it is free.
    Profile::s_planeEnergy[2] = 0;
    GameMainLayer* scene = startBattle(6);  // the default pack's level 6
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getLevel()->getId(), 6);
    ASSERT_EQ(static_cast<bool>(plane()), equipped);
    // The wave is noted before the plane comes, because its arrival is what starts the next one.
    const int wave = scene->getCurrentWave();
    // What the story dialog does after the first wave: the plane on the field goes, plane 2 comes.
    if (PlaneSprite* old = plane()) old->removeFromParentAndCleanup(true);
    scene->createTempPlaneById(2);
    PlaneSprite* temporary = plane();
    ASSERT_TRUE(temporary);
    EXPECT_EQ(scene->getPlane(), Plane::getPlaneById(2));
    EXPECT_EQ(temporary->getPlane(), Plane::getPlaneById(2));
    EXPECT_EQ(scene->getChildByTag(GameMainLayer::kTagPlane), temporary);
    // The flight begins outside the top left corner with the plane's lower edge on the upper
    // border: for p = 0.2 the centre is at 1.1 * 640 = 704 and half the height is 64.
    const float p = Utils::getRatioHeight("plane_1.png", 0.2f, scene);
    EXPECT_NEAR(temporary->getPositionX(), -0.1f * kW, 0.5f);
    EXPECT_NEAR(temporary->getPositionY(), (1.f + p / 2.f) * kH, 0.5f);
    tapPlane();  // on its way in: nothing
    frames(kFps);  // an action's first frame shows its start
    EXPECT_EQ(scene->getCurrentWave(), wave);
    EXPECT_FALSE(temporary->isSweeping());
    // After 60 frames the one-second flight is one frame short of its end. This frame brings the
    // arrival, the next wave and the sweep together.
    frames(1);
    EXPECT_NEAR(temporary->getPositionX(), 0.3f * kW, 0.5f);
    EXPECT_NEAR(temporary->getPositionY(), 0.7f * kH, 0.5f);
    EXPECT_EQ(scene->getCurrentWave(), wave + 1);
    EXPECT_TRUE(temporary->isSweeping());
    EXPECT_TRUE(temporary->getIsShowingSkill());
    EXPECT_TRUE(effectPlaying("plane_skill_sound_3.mp3"));
    // Neither the points of the player's own plane nor those of plane 2 may change.
    EXPECT_EQ(Profile::s_planeEnergy[0], equipped ? 3 : 0) << "the player's energy is not spent";
    EXPECT_EQ(Profile::s_planeEnergy[2], 0);
    ASSERT_TRUE(runUntil([&] { return !temporary->getIsShowingSkill(); }, 6 * kFps));
    EXPECT_FALSE(effectPlaying("plane_skill_sound_3.mp3"));
    // It hovers at its place from then on.
    frames(kFps);
    EXPECT_NEAR(temporary->getPositionX(), 0.3f * kW, 0.5f);
    EXPECT_NEAR(temporary->getPositionY(), 0.7f * kH, temporary->getContentSize().height / 8.f + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAPlane, TemporaryPlane, ::testing::Bool());

}  // namespace
}  // namespace battletest
