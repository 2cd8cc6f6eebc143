// Drops: how often a shot kill drops a prop, which kind, where it lands, and how long it lies.
#include <set>
#include <vector>

#include "PropsFixture.h"
#include "battle/MonsterSprite.h"
#include "battle/PropSprite.h"
#include "data/Profile.h"
#include "data/Prop.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"

namespace battletest {
namespace {

class PropsDrop : public PropsTest {};

struct DropCase {
    float chance;
    int low, high;  // bounds on the drops out of 200 kills (about four deviations)
};

class PropsDropChance : public PropsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PropsDropChance, ShotKillsDropPropsAtTheLevelsChance)
{
    const DropCase c = GetParam();
    FixtureWave wave;
    wave.singles = 200;
    wave.speed = 0.01f;
    wave.space = 0.05f;
    Drops drops;
    drops.drop = c.chance;
    drops.p1 = drops.p2 = drops.p3 = drops.p4 = 0.2f;
    loadLevels(propsLevelTable({{wave}}, drops));
    startBattle(0);
    std::set<const PropSprite*> seen;
    std::vector<engine::RefPtr<PropSprite>> kept;  // no address is reused while counting
    int kinds[6] = {};
    ASSERT_TRUE(runUntil(
        [&] {
            shootRed();
            for (engine::Ref* item : *battle()->getPropsInViewArray()) {
                auto* prop = static_cast<PropSprite*>(item);
                if (!seen.insert(prop).second) continue;
                kept.emplace_back(prop);
                ++kinds[prop->getProp()->getType()];
            }
            return profile()->getTrueCurrentKilledMonster() == 200;
        },
        3000));
    const int dropped = static_cast<int>(seen.size());
    EXPECT_GE(dropped, c.low);
    EXPECT_LE(dropped, c.high);
    if (c.chance == 1.f) {
        // Five kinds at 0.2 each: every kind drops, none overwhelmingly.
        for (int type = 1; type <= 5; ++type) {
            EXPECT_GT(kinds[type], 20) << type;
            EXPECT_LT(kinds[type], 60) << type;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, PropsDropChance,
                         ::testing::Values(DropCase{0.f, 0, 0}, DropCase{0.3f, 34, 86}, DropCase{1.f, 200, 200}),
                         [](const ::testing::TestParamInfo<DropCase>& param) {
                             return "Percent" + std::to_string(static_cast<int>(param.param.chance * 100.f + 0.5f));
                         });

TEST_F(PropsDrop, ThePropHidesThenJumpsBesideTheMonsterAndTheStormIsTilted)
{
    FixtureWave wave;
    wave.singles = 2;  // the level goes on after the first kill
    wave.speed = 0.002f;
    wave.space = 5.f;
    loadLevels(propsLevelTable({{wave}}, always(4)));
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    MonsterSprite* monster = monstersInView()[0];
    const engine::Vec2 at = monster->getPosition();
    const engine::Size box = monster->boundingBox().size;
    shootRed();
    ASSERT_EQ(battle()->getPropsInViewArray()->count(), 1u);
    auto* prop = static_cast<PropSprite*>(battle()->getPropsInViewArray()->objectAtIndex(0));
    ASSERT_TRUE(prop);
    EXPECT_EQ(prop->getProp()->getType(), 5);
    EXPECT_FLOAT_EQ(prop->getRotation(), 60.f);
    EXPECT_EQ(prop->getPosition(), at);
    EXPECT_FALSE(prop->isVisible());
    EXPECT_NEAR(prop->getContentSize().width, 0.12f * 960.f, 0.5f);
    // Half the monster's animation time hidden (0.5 s at speed 0.002), half jumping.
    frames(29);
    EXPECT_FALSE(prop->isVisible());
    frames(2);
    EXPECT_TRUE(prop->isVisible());
    ASSERT_TRUE(runUntil([&] { return propLanded(prop); }, 40));
    // The monster was right of 0.75 W: the prop lands a monster's width to its left.
    ASSERT_GT(at.x, 0.75f * 960.f);
    EXPECT_NEAR(prop->getPositionX(), at.x - box.width, 0.5f);
    EXPECT_NEAR(prop->getPositionY(), at.y - box.height / 3.f, 0.5f);
}

TEST_F(PropsDrop, APropNobodyPicksUpVanishesAfterItsDuration)
{
    FixtureWave wave;
    wave.singles = 2;  // the level goes on after the first kill
    wave.speed = 0.002f;
    wave.space = 8.f;
    loadLevels(propsLevelTable({{wave}}, always(0)));  // vines: 6 s
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    engine::ScopedLogCapture log;
    shootRed();
    engine::RefPtr<PropSprite> prop(static_cast<PropSprite*>(battle()->getPropsInViewArray()->lastObject()));
    ASSERT_TRUE(prop);
    frames(6 * kFps - 1);
    EXPECT_EQ(prop->getParent(), battle());
    frames(2);
    EXPECT_EQ(prop->getParent(), nullptr);
    EXPECT_TRUE(battle()->getPropsInViewArray()->empty());
    EXPECT_TRUE(log.contains("RemoveBySelf:1"));
}

}  // namespace
}  // namespace battletest
