// A wave's frames allocate nothing: monsters walking, the neutral hostage's check, the
// colour-changing hostages' colours and countdowns, and a boss walking and healing.
#include "WaveFixture.h"
#include "battle/BossSprite.h"
#include "battle/HostageSprite.h"
#include "engine/base/Array.h"
#include "support/AllocationCounter.h"

namespace battletest {
namespace {

class WaveSteady : public WaveTest {};

TEST_F(WaveSteady, FramesWithHostagesAndABossAllocateNothing)
{
    unlockColors(3);
    WaveRow wave;
    wave.singles = 8;
    wave.space = 0.f;
    wave.speed = 0.0003f;
    wave.primaryHostages = 1;
    wave.discolorHostages = 2;
    wave.hostageSpace = 0.2f;
    wave.bossId = 1;
    wave.bossSpeed = 0.0002f;
    // Level 6: past the first levels, whose colour guide overlay is a screen of its own.
    std::vector<LevelRow> levels(7, LevelRow{{wave}, 3});
    loadWaveLevels(levels);
    play(6);
    ASSERT_TRUE(runUntil([&] { return discolorHostages().size() == 2 && boss() != nullptr; }, 120));
    ASSERT_TRUE(waitForMonstersInView(8, 600));
    ASSERT_TRUE(runUntil([&] { return primaryHostage() && primaryHostage()->getIsHostageComeIn(); }, 200));
    shoot(boss()->getColor());  // it heals from now on
    ASSERT_TRUE(boss()->getIsRegenerating());
    frames(130);  // every animation has started, every colour has changed once
    testsupport::startCountingAllocations();
    frames(180);  // colour changes, contact checks and healing steps included
    EXPECT_EQ(testsupport::stopCountingAllocations(), 0);
    EXPECT_FALSE(scene()->getIsGameFailed());
}

}  // namespace
}  // namespace battletest
