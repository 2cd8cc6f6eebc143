// The wave loop: monsters spawned in their lanes at their speeds, the chaos of each wave, and
// a restart in the middle of a wave.
#include <set>
#include <vector>

#include "WaveFixture.h"
#include "battle/BarbetteSprite.h"
#include "battle/BossSprite.h"
#include "battle/ComboSprite.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/scene/ProgressTimer.h"
#include "mi/ui/MILabelAtlas.h"

namespace battletest {
namespace {

// Divisor that turns a vertical position into a fraction of the height, so 320 becomes 0.5. The
// expected lanes and lifts below are in these fractions.
constexpr float kH = 640.f;

class WaveLoop : public WaveTest {
protected:
    // Counts the scene's direct children that are a T or derive from it, so it sees a sprite still
    // attached to the scene even after the monster and hostage arrays have dropped it.
    template <typename T>
    int childrenOf() const
    {
        int count = 0;
        for (engine::Node* child : scene()->getChildren()) count += dynamic_cast<T*>(child) ? 1 : 0;
        return count;
    }
    // Bottom edge of the turret as a fraction of the height: half the content height is taken off
    // the position. A turret at y 100 that is 80 high gives (100 - 40) / 640 = 0.09375.
    float walkLine() const
    {
        const BarbetteSprite* turret = scene()->getBarbetteSprite();
        return (turret->getPositionY() - turret->getContentSize().height / 2.f) / kH;
    }
};

TEST_F(WaveLoop, MonstersComeInThreeLanesAtSpeedsWithinTheWavesRange)
{
    WaveRow wave;
    wave.singles = 60;
    wave.biggerSingles = 10;
    wave.space = 0.f;  // one every frame
    wave.speed = 0.003f;
    wave.speedVar = 0.001f;
    loadWaveLevels({{{wave}}});
    play(0);
    // The 60 singles and 10 bigger ones make 70 spawns, one every frame, so the limit of 100
    // leaves room to spare.
    ASSERT_TRUE(runUntil([&] { return scene()->getSpawnedMonsterCount() == 70; }, 100));
    // Monster height as a fraction of the height, 32688 / 105600 or about 0.31. Half of it is
    // added to the walk line because a monster's position is compared at its middle, not at its
    // feet.
    const float mh = 34.05f * 960.f / (165.f * kH);
    const float base = walkLine() + mh / 2.f;
    const int z = scene()->getZOrder();
    std::set<int> lanes;
    int bigger = 0;
    for (engine::Ref* item : *scene()->getMonstersNotInViewArray()) {
        const auto* m = static_cast<MonsterSprite*>(item);
        // Life is what tells the two kinds apart here; the scale is left to be checked further
        // down.
        const bool isBigger = m->getLife() == 100;
        // Bigger monsters stand 0.02 higher, and taking that off leaves only the lane's own
        // offset. A bigger one 0.03 above the base thus has a lift of 0.01, which is lane 1.
        const float lift = m->getPositionY() / kH - base - (isBigger ? 0.02f : 0.f);
        // Half a unit is added before the cast cuts off the fraction, so a lift of 0.0099 gives
        // 1.49 and lane 1 instead of dropping to lane 0.
        const int lane = static_cast<int>(lift * 100.f + 0.5f);  // 0, 1 or 2 hundredths
        ASSERT_TRUE(lane >= 0 && lane <= 2) << lift;
        // The higher the lane, the lower the order, so monsters in the lower lanes are drawn over
        // those behind them.
        EXPECT_EQ(m->getZOrder(), z + (lane == 0 ? 25 : lane == 1 ? 20 : 15));
        lanes.insert(lane);
        if (isBigger) {
            ++bigger;
            // Bigger monsters get exactly 0.003 - 0.001, the low end of the wave's range, while
            // singles may fall anywhere from there up to but not including 0.004.
            EXPECT_FLOAT_EQ(m->getInitialSpeed(), 0.002f);
            EXPECT_FLOAT_EQ(m->getScale(), 1.5f);
        } else {
            EXPECT_GE(m->getInitialSpeed(), 0.002f);
            EXPECT_LT(m->getInitialSpeed(), 0.004f);
        }
    }
    // The set drops duplicates, so a size of 3 means each lane was used at least once.
    EXPECT_EQ(lanes.size(), 3u);
    EXPECT_EQ(bigger, 10);
    // The last spawn hands over from the spawning schedule to the one that watches for the end of
    // the wave; both must not be left running.
    EXPECT_TRUE(scene()->isScheduled(&GameMainLayer::checkWaveOverSchedule));
    EXPECT_FALSE(scene()->isScheduled(&GameMainLayer::createMonsterSpriteSchedule));
}

TEST_F(WaveLoop, EachWavePicksItsChaosWhenItsSpawningStartsAndAValueAboveFourKeepsTheLastOne)
{
    WaveRow swap;
    swap.chaos = 2;
    WaveRow keep;
    keep.chaos = 7;
    WaveRow none;
    loadWaveLevels({{{swap, keep, none}}});
    play(0);
    // Read before any frame runs, since the first wave's pick is made while the level starts. A
    // chaos of 2 in the row asks for a pick from 2 to 4, not for type 2 itself.
    const int picked = scene()->getChaosType();
    EXPECT_TRUE(picked >= 2 && picked <= 4) << picked;
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    shoot(monstersInView()[0]->getColor());
    ASSERT_TRUE(runUntil([&] { return scene()->getCurrentWave() == 1; }, 5));
    // Compared with the value picked before, not with the range, because a new pick from 2 to 4
    // would also lie in the range.
    EXPECT_EQ(scene()->getChaosType(), picked) << "a value above 4 keeps the chaos in force";
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    shoot(monstersInView()[0]->getColor());  // the fixture undoes the chaos like a player
    ASSERT_TRUE(runUntil([&] { return scene()->getCurrentWave() == 2; }, 5));
    EXPECT_EQ(scene()->getChaosType(), 0);
    for (int arrow = 0; arrow < GameMainLayer::kChaosArrowCount; ++arrow)
        EXPECT_FALSE(scene()->getChaosArrow(arrow)->isVisible());
}

TEST_F(WaveLoop, RestartInTheMiddleOfAWaveEmptiesTheFieldZeroesTheRunAndStartsTheFirstWaveAgain)
{
    unlockColors(3);
    WaveRow first;
    first.singles = 6;
    first.space = 0.2f;
    first.speed = 0.003f;
    first.chaos = 2;
    first.primaryHostages = 1;
    first.discolorHostages = 2;
    first.hostageSpace = 0.5f;
    first.bossId = 0;
    first.bossSpeed = 0.0005f;
    WaveRow second;
    loadWaveLevels({{{first, second}, 3}});
    Profile::s_levelsState[0] = 1;  // played before: no tutorial pictures on the restart
    play(0);
    ASSERT_TRUE(waitForMonstersInView(3, 400));
    ASSERT_TRUE(boss());
    shoot(monstersInView()[0]->getColor());
    // The first shot may have emptied the view, and indexing an empty list would be undefined.
    if (!monstersInView().empty()) shoot(monstersInView()[0]->getColor());
    // These checks make sure that score, kills and combo are above zero before the restart;
    // otherwise the zeros expected afterwards would prove nothing.
    ASSERT_GT(profile()->getTrueCurrentSocre(), 0);
    ASSERT_GT(profile()->getTrueCurrentKilledMonster(), 0);
    ASSERT_GT(scene()->getLevelComboMax(), 0);
    ASSERT_TRUE(runUntil([&] { return discolorHostages().size() == 2; }, 200));
    ASSERT_TRUE(primaryHostage());
    ASSERT_FALSE(scene()->getIsGameFailed());
    // Held, so that the new list cannot reuse their addresses.
    std::vector<engine::RefPtr<engine::Ref>> heldRecords;
    // Raw addresses for a quick lookup; the references in heldRecords keep the objects alive.
    std::set<engine::Ref*> oldRecords;
    for (engine::Ref* record : *scene()->getMonstreArray()) {
        heldRecords.emplace_back(record);
        oldRecords.insert(record);
    }

    scene()->restart();

    // No frame has run since the restart, so everything from here to the frames(1) call is the
    // state that restart() itself leaves behind.
    EXPECT_TRUE(scene()->getMonsterInViewArray()->empty());
    EXPECT_TRUE(scene()->getMonstersNotInViewArray()->empty());
    EXPECT_TRUE(scene()->getDiscolorHostagesArray()->empty());
    EXPECT_EQ(childrenOf<MonsterSprite>(), 0);
    EXPECT_EQ(childrenOf<BossSprite>(), 0);
    EXPECT_EQ(profile()->getTrueCurrentSocre(), 0);
    EXPECT_EQ(profile()->getTrueCurrentCombo(), 0);
    EXPECT_EQ(profile()->getTrueCurrentKilledMonster(), 0);
    EXPECT_EQ(scene()->getLevelComboMax(), 0);
    EXPECT_EQ(scene()->getCurrentWave(), 0);
    EXPECT_EQ(scene()->getCurrentDiscolorHostage(), 0);
    EXPECT_EQ(scene()->getRealMonsterNumInView(), 0);
    EXPECT_EQ(scene()->getScoreLabel()->getNum(), 0);
    EXPECT_FLOAT_EQ(scene()->getProgressTimer()->getPercentage(), 0.f);
    EXPECT_FALSE(scene()->getComboSprite()->isVisible());
    EXPECT_FALSE(scene()->getIsBossDead()) << "the first wave's boss is due again";

    // The first wave again, with a new list of monsters, a new chaos pick and its new hostage.
    const int chaos = scene()->getChaosType();
    EXPECT_TRUE(chaos >= 2 && chaos <= 4);
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(scene()->getMonstreArray()->empty());
    for (engine::Ref* record : *scene()->getMonstreArray()) EXPECT_EQ(oldRecords.count(record), 0u);
    // Exactly one: the old run's hostages are off the scene and the new one is already on it.
    EXPECT_EQ(childrenOf<HostageSprite>(), 1);
    ASSERT_TRUE(primaryHostage());
    // The hostage still stands at its start, 1.075 * 960 = 1032, because no frame has moved it
    // yet.
    EXPECT_NEAR(primaryHostage()->getPositionX(), 1.075f * 960.f, 0.01f);
    // The list was empty right after the restart, so the count of 1 shows that spawning begins
    // with the first frame.
    frames(1);
    EXPECT_EQ(scene()->getMonstersNotInViewArray()->count(), 1u);
    ASSERT_TRUE(runUntil([&] { return boss() != nullptr; }, 5));
    ASSERT_TRUE(runUntil([&] { return discolorHostages().size() == 2; }, 200));
}

TEST_F(WaveLoop, RestartBringsBackTheCoversTheMonstersTook)
{
    profile()->barbetteLevelUp();
    profile()->barbetteLevelUp();  // two covers
    WaveRow wave;
    // Nothing is shot in this test, so the monsters walk up to the turret and use up its covers.
    wave.singles = 3;
    wave.space = 1.f;
    wave.speed = 0.01f;
    loadWaveLevels({{{wave}}});
    play(0);
    // Fetched once and used again after the restart, which therefore has to keep the same turret
    // object.
    BarbetteSprite* turret = scene()->getBarbetteSprite();
    // Stops as soon as no cover is left, so the restart comes before a further monster can end the
    // game.
    ASSERT_TRUE(runUntil([&] { return !turret->isHaveProcted(); }, 600));
    scene()->restart();
    EXPECT_TRUE(turret->getIsHaveFirstCover());
    EXPECT_TRUE(turret->getIsHaveSecondCover());
    EXPECT_FALSE(scene()->getIsGameFailed());
}

}  // namespace
}  // namespace battletest
