// What the props do: vines, the crystals and the storm, how long they last with and without a
// plane, and how they stack.
#include "PropsFixture.h"
#include "battle/ComboSprite.h"
#include "battle/MonsterSprite.h"
#include "battle/PropSprite.h"
#include "data/Profile.h"
#include "data/Level.h"
#include "data/Prop.h"
#include "engine/base/Array.h"

namespace battletest {
namespace {

using engine::Color3B;

struct DurationCase {
    int kind;        // index of the drop: 0 vines, 1 to 3 the red, green, blue crystal, 4 storm
    int planeLevel;  // of the equipped plane 0; -1 for none
    // The expected length, which grows by half a second for each plane level: vines last 6 seconds
    // without a plane and 7.5 at level 3.
    float seconds;
};

// GoogleTest prints the parameter of a failing case with this operator. It finds it by
// argument-dependent lookup, so it must stay in the namespace of DurationCase.
std::ostream& operator<<(std::ostream& out, const DurationCase& c)
{
    return out << "kind " << c.kind << ", plane level " << c.planeLevel;
}

class PropsDuration : public PropsTest, public ::testing::WithParamInterface<DurationCase> {
protected:
    // What the effect does, to the monsters that were in view when the prop was used.
    bool effectShows(int type)
    {
        // The types are one higher than the drop indexes: 1 for vines, 2 to 4 for the crystals, 5
        // for the storm.
        switch (type) {
            case 1:
                for (const auto& monster : atUse_)
                    if (!monster->getIsStop()) return false;
                // Without any monster the loop has checked nothing, so an empty list counts as a
                // failure.
                return !atUse_.empty();
            case 5:
                for (const auto& monster : atUse_)
                    if (!monster->getSpeedCuted()) return false;
                return stormLoops() == 1;
            default: return crystalStriking(type);
        }
    }
    // The strike of that crystal type is scheduled, and no other crystal's.
    bool crystalStriking(int type) const
    {
        const bool red = battle()->isScheduled(&GameMainLayer::showCrystalAttackRedMonsterSchedule);
        const bool green = battle()->isScheduled(&GameMainLayer::showCrystalAttackGreenMonsterSchedule);
        const bool blue = battle()->isScheduled(&GameMainLayer::showCrystalAttackBlueMonsterSchedule);
        // The last term matters for a type that is no crystal: with nothing scheduled, the three
        // comparisons would all hold and the result would be true.
        return red == (type == 2) && green == (type == 3) && blue == (type == 4) && (red || green || blue);
    }
    bool effectGone(int type)
    {
        switch (type) {
            case 1:
                // Looks at the monsters in view now, not at those in atUse_, so that one that came
                // in during the effect and is still held by it is found too.
                for (MonsterSprite* monster : monstersInView())
                    if (monster->getIsStop()) return false;
                return true;
            case 5:
                for (MonsterSprite* monster : monstersInView())
                    if (monster->getSpeedCuted() || monster->getSnowSprite()) return false;
                return stormLoops() == 0 && battle()->getStormSoundId() == -1 &&
                       !battle()->isScheduled(&GameMainLayer::showSnowStromSchedule);
            default:
                // Whichever crystal was used, none of the three strikes may be left running.
                return !battle()->isScheduled(&GameMainLayer::showCrystalAttackRedMonsterSchedule) &&
                       !battle()->isScheduled(&GameMainLayer::showCrystalAttackGreenMonsterSchedule) &&
                       !battle()->isScheduled(&GameMainLayer::showCrystalAttackBlueMonsterSchedule);
        }
    }

    // Filled just before the prop is used. The references keep the monsters valid even if they
    // leave the battle before the effect is checked.
    std::vector<engine::RefPtr<MonsterSprite>> atUse_;
};

TEST_P(PropsDuration, TheEffectLastsThePropsDurationGrownByThePlanesLevel)
{
    const DurationCase c = GetParam();
    if (c.planeLevel >= 0) equipPlane(0, c.planeLevel, 0);
    FixtureWave wave;
    wave.singles = 8;
    wave.biggerSingles = 4;
    wave.speed = 0.001f;
    wave.space = 0.8f;
    loadLevels(propsLevelTable({{wave}}, always(c.kind)));
    startBattle(0);
    PropSprite* prop = dropProp();
    ASSERT_TRUE(prop);
    // A prop without a record gives type 0, for which effectShows() is false, so the test fails
    // with a message instead of reading through null.
    const int type = prop->getProp() ? prop->getProp()->getType() : 0;
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    for (MonsterSprite* monster : monstersInView()) atUse_.emplace_back(monster);
    pickUpAndUse(prop);
    // Adding a half rounds to the nearest frame, so a product slightly below a whole number loses
    // none: 7.5 seconds at 60 frames give 450.
    const int expected = static_cast<int>(c.seconds * kFps + 0.5f);
    // The end is pinned to one frame. With 450 expected, the prop is still in use after 449 frames
    // and no longer after 450; the monsters have one more frame to shed the effect.
    frames(expected - 1);
    EXPECT_TRUE(battle()->isPropsUsed(type));
    EXPECT_TRUE(effectShows(type));
    frames(1);
    EXPECT_FALSE(battle()->isPropsUsed(type));
    frames(1);
    EXPECT_TRUE(effectGone(type));
}

INSTANTIATE_TEST_SUITE_P(
    PropsAndPlanes, PropsDuration,
    ::testing::Values(DurationCase{0, -1, 6.f}, DurationCase{0, 3, 7.5f}, DurationCase{1, -1, 5.f},
                      DurationCase{1, 4, 7.f}, DurationCase{2, -1, 5.f}, DurationCase{2, 2, 6.f},
                      DurationCase{3, -1, 5.f}, DurationCase{3, 1, 5.5f}, DurationCase{4, -1, 8.f},
                      DurationCase{4, 3, 9.5f}));

class PropsEffects : public PropsTest {
protected:
    // A first wave of one monster whose kill drops the prop, then `then`.
    void loadDropThen(int kind, const FixtureWave& then)
    {
        FixtureWave first;
        first.singles = 1;
        first.speed = 0.002f;
        // The second wave keeps the level going after the only monster of the first is killed, and
        // supplies the monsters the prop is tried on.
        loadLevels(propsLevelTable({{first, then}}, always(kind)));
        startBattle(0);
    }
};

TEST_F(PropsEffects, VinesBindTheMonstersInViewAndLaterOnesKeepWalking)
{
    FixtureWave then;
    then.singles = 4;
    then.speed = 0.001f;
    then.space = 2.f;
    loadDropThen(0, then);
    PropSprite* prop = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 600));
    MonsterSprite* bound = monstersInView()[0];
    pickUpAndUse(prop);
    EXPECT_TRUE(bound->getIsStop());
    EXPECT_EQ(bound->getSpeed(), 0.f);
    const float x = bound->getPositionX();
    // The 4 seconds are shorter than the 6 the vines last, so the second monster arrives while the
    // first is still bound.
    ASSERT_TRUE(runUntil([&] { return monstersInView().size() == 2; }, 4 * kFps));
    MonsterSprite* late = monstersInView()[1];
    EXPECT_FALSE(late->getIsStop());
    const float lateX = late->getPositionX();
    frames(kFps);
    // The comparison is exact because a bound monster has speed 0 and may not drift at all.
    EXPECT_EQ(bound->getPositionX(), x);
    EXPECT_LT(late->getPositionX(), lateX);
    // Free again: it breaks out of the vines and walks at its own speed.
    ASSERT_TRUE(runUntil([&] { return !bound->getIsStop(); }, 6 * kFps));
    // The stop flag clears before the speed returns, since the monster first has to break free;
    // hence two separate waits.
    ASSERT_TRUE(runUntil([&] { return bound->getSpeed() > 0.f; }, 2 * kFps));
    EXPECT_FLOAT_EQ(bound->getSpeed(), bound->getInitialSpeed());
}

TEST_F(PropsEffects, ARedCrystalStrikesOnlyMonstersWithRedAndItsKillsBreakTheCombo)
{
    FixtureWave then;
    then.singles = 2;
    then.biggerSingles = 1;
    then.speed = 0.0008f;
    then.space = 0.1f;
    loadDropThen(1, then);
    PropSprite* prop = dropProp();
    ASSERT_TRUE(prop);
    // The shot that dropped the crystal left a combo of 1, so the reset to 0 checked at the end is
    // a real change.
    ASSERT_EQ(profile()->getTrueCurrentCombo(), 1);
    ASSERT_TRUE(waitForMonstersInView(3, 600));
    MonsterSprite* orange = nullptr;
    MonsterSprite* green = nullptr;
    MonsterSprite* bigger = nullptr;
    for (MonsterSprite* monster : monstersInView()) {
        // A life of 100 marks the bigger monster; normal ones have 50. The two normal ones are
        // told apart only by their order and get their colours below.
        if (monster->getLife() == 100) {
            bigger = monster;
        } else if (!orange) {
            orange = monster;
        } else {
            green = monster;
        }
    }
    ASSERT_TRUE(orange && green && bigger);
    paint(orange, {255, 166, 0});
    paint(green, {0, 255, 0});
    // Both are going to die, and their state is read afterwards, so they are held here. The green
    // one survives and needs no hold.
    const engine::RefPtr<MonsterSprite> holdOrange(orange), holdBigger(bigger);
    const int score = profile()->getTrueCurrentSocre();
    pickUpAndUse(prop);
    // Counted after the crystal has been used, so that only a new drop could change the number.
    const std::size_t props = battle()->getPropsInViewArray()->count();
    // A strike every 0.2 s on one of the two red ones: the normal one dies at its first, the
    // bigger one at its second.
    frames(12);
    EXPECT_EQ(monstersInView().size(), 2u) << "one strike so far";
    // With the 12 frames before, this makes 48, time for four strikes. Three are enough: one for
    // the normal monster and two for the bigger one.
    frames(3 * 12);
    EXPECT_TRUE(orange->getIsDead());
    EXPECT_TRUE(bigger->getIsDead());
    EXPECT_LE(bigger->getLife(), 0);
    ASSERT_EQ(monstersInView().size(), 1u);
    EXPECT_EQ(monstersInView()[0], green);
    EXPECT_EQ(green->getLife(), 50);
    EXPECT_EQ(green->getColor(), Color3B(0, 255, 0));
    // Crystal kills score without the combo bonus, reset the combo and drop nothing.
    EXPECT_EQ(profile()->getTrueCurrentSocre() - score, 25 + 150);
    EXPECT_EQ(profile()->getTrueCurrentCombo(), 0);
    EXPECT_FALSE(battle()->getComboSprite()->isVisible());
    EXPECT_EQ(battle()->getPropsInViewArray()->count(), props);
    // The shot kill and the two crystal kills: a crystal's kills still count as kills, although
    // they end the combo.
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 3);
}

TEST_F(PropsEffects, AStormOverABoundMonsterKeepsItStillUntilTheVinesEnd)
{
    FixtureWave then;
    then.singles = 3;
    then.speed = 0.002f;
    then.space = 0.5f;
    FixtureWave first;
    // Two monsters, one for each prop: the first kill drops the vines, the second the storm.
    first.singles = 2;
    first.speed = 0.002f;
    first.space = 1.5f;
    loadLevels(propsLevelTable({{first, then}}, always(0)));
    startBattle(0);
    PropSprite* vines = dropProp();
    // With this chance at 0 as well, all running sums are 0 and a draw above 0 goes past them to
    // the last kind, the storm.
    battle()->getLevel()->setPropOnePro(0.f);  // the next kill drops the storm
    PropSprite* storm = dropProp();
    ASSERT_TRUE(vines && storm && storm->getProp()->getType() == 5);
    ASSERT_TRUE(waitForMonstersInView(1, 600));
    MonsterSprite* monster = monstersInView()[0];
    pickUpAndUse(vines);
    // The storm starts a second into the vines. It ends about 9 seconds after their start and they
    // end after 6, which leaves some 3 seconds of snow alone.
    frames(kFps);
    pickUpAndUse(storm);
    frames(2);
    EXPECT_TRUE(monster->getSpeedCuted());
    // Slowing must not give a bound monster a speed again: half of 0 stays 0, whereas half of its
    // initial speed would set it walking in the vines.
    EXPECT_EQ(monster->getSpeed(), 0.f);
    // The vines end first (6 s); the monster walks at half speed under the snow.
    ASSERT_TRUE(runUntil([&] { return !monster->getIsStop(); }, 6 * kFps));
    EXPECT_TRUE(battle()->isPropsUsed(5));
    // Breaking free runs at a quarter of the animation's speed under the snow.
    ASSERT_TRUE(runUntil([&] { return monster->getSpeed() > 0.f; }, 3 * kFps));
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.5f * monster->getInitialSpeed());
    ASSERT_TRUE(runUntil([&] { return !battle()->isPropsUsed(5); }, 3 * kFps));
    frames(1);
    EXPECT_FLOAT_EQ(monster->getSpeed(), monster->getInitialSpeed());
    EXPECT_FALSE(monster->getSnowSprite());
}

TEST_F(PropsEffects, ASecondPropOfARunningKindGivesTheFullDurationFromItsUse)
{
    FixtureWave then;
    then.singles = 4;
    then.speed = 0.0008f;
    then.space = 0.3f;
    FixtureWave first;
    first.singles = 2;
    first.speed = 0.002f;
    first.space = 1.5f;
    loadLevels(propsLevelTable({{first, then}}, always(4)));
    startBattle(0);
    PropSprite* one = dropProp();
    PropSprite* two = dropProp();
    ASSERT_TRUE(one && two);
    pickUpAndUse(one);
    EXPECT_EQ(stormLoops(), 1);
    frames(3 * kFps);
    pickUpAndUse(two);
    EXPECT_EQ(stormLoops(), 1) << "one loop at a time";
    EXPECT_EQ(battle()->getActivePropTypes().size(), 1u);
    // 8 s from the second use, not from the first.
    frames(8 * kFps - 1);
    EXPECT_TRUE(battle()->isPropsUsed(5));
    EXPECT_EQ(stormLoops(), 1);
    frames(1);
    EXPECT_FALSE(battle()->isPropsUsed(5));
    EXPECT_EQ(stormLoops(), 0);
    // Unlike in the duration test, no extra frame is run here: the monsters must be free in the
    // very frame in which the storm ends.
    for (MonsterSprite* monster : monstersInView()) EXPECT_FALSE(monster->getSpeedCuted());
}

TEST_F(PropsEffects, TheStormSlowsMonstersAsTheyArrive)
{
    FixtureWave then;
    then.singles = 3;
    then.speed = 0.001f;
    then.space = 1.f;
    loadDropThen(4, then);
    PropSprite* storm = dropProp();
    ASSERT_TRUE(waitForMonstersInView(1, 600));
    pickUpAndUse(storm);
    frames(1);
    MonsterSprite* first = monstersInView()[0];
    EXPECT_FLOAT_EQ(first->getSpeed(), 0.5f * first->getInitialSpeed());
    EXPECT_TRUE(first->getSnowSprite());
    ASSERT_TRUE(runUntil([&] { return monstersInView().size() == 2; }, 3 * kFps));
    // A newcomer is slowed within a frame of coming into view, so the storm has to go on looking
    // for monsters after its use.
    frames(1);
    MonsterSprite* late = monstersInView()[1];
    EXPECT_TRUE(late->getSpeedCuted());
    EXPECT_FLOAT_EQ(late->getSpeed(), 0.5f * late->getInitialSpeed());
    // Many frames have passed since the first check. Halving again each time would have given 0.25
    // of the initial speed after two frames and almost nothing by now.
    EXPECT_FLOAT_EQ(first->getSpeed(), 0.5f * first->getInitialSpeed()) << "slowed once, not every frame";
}

}  // namespace
}  // namespace battletest
