// A running battle's frames allocate nothing: monsters walking and animating, fingers held on
// the keys mixing at every move.
#include "BattleFixture.h"
#include "battle/BarbetteSprite.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "support/AllocationCounter.h"

namespace battletest {
namespace {

class BattleSteady : public BattleTest {};

TEST_F(BattleSteady, FramesWithMonstersWalkingAndFingersMixingAllocateNothing)
{
    FixtureWave wave;
    wave.singles = 12;
    wave.space = 0.f;
    wave.speed = 0.0005f;
    // Level 6: past the first levels, whose colour guide overlay is a screen of its own.
    loadLevels(levelTable({{wave}, {wave}, {wave}, {wave}, {wave}, {wave}, {wave}}));
    startBattle(6);
    ASSERT_TRUE(waitForMonstersInView(12, 600));
    engine::Touch* light = touchDown(1, keyCentre(GameMainLayer::kTagLightKey));
    engine::Touch* blue = touchDown(2, keyCentre(GameMainLayer::kTagBlueKey));
    auto* dispatcher = engine::Director::shared().getTouchDispatcher();
    const engine::TouchList held = {light, blue};
    dispatcher->touchesMoved(held);
    frames(30);  // every animation has started and every buffer has grown
    testsupport::startCountingAllocations();
    for (int i = 0; i < 120; ++i) {
        dispatcher->touchesMoved(held);
        frames(1);
    }
    EXPECT_EQ(testsupport::stopCountingAllocations(), 0);
    EXPECT_EQ(battle()->getBarbetteSprite()->getColor(), engine::Color3B(0, 0, 255));
    EXPECT_EQ(battle()->getMonsterInViewArray()->count(), 12u);
}

}  // namespace
}  // namespace battletest
