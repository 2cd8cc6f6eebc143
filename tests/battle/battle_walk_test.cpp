#include "BattleFixture.h"

#include "battle/MonsterSprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"

namespace battletest {
namespace {

class BattleWalk : public BattleTest {};

TEST_F(BattleWalk, AMonsterWalksInIsShotWithItsColourAndDies)
{
    loadLevels(levelTable({{WaveSpec{}}}));
    GameMainLayer* scene = startBattle(0);
    ASSERT_TRUE(scene);
    ASSERT_TRUE(waitForMonstersInView(1, 200));
    MonsterSprite* monster = monstersInView()[0];
    EXPECT_EQ(monster->getColor(), engine::Color3B(255, 0, 0));
    mix('R');
    tapFire();
    EXPECT_TRUE(monster->getIsDead());
    EXPECT_TRUE(scene->getMonsterInViewArray()->empty());
    EXPECT_EQ(profile()->getTrueCurrentSocre(), 35);
}

}  // namespace
}  // namespace battletest
