// A headless screenshot in the middle of a wave of the default pack's level 13 (id 12): its
// monsters in their lanes, the neutral hostage and the head-up display, saved under the build
// directory and read back.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "WaveFixture.h"
#include "battle/RenderedBattle.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Level.h"
#include "data/Wave.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/platform/Scheduler.h"
#include "engine_render/PixelProbe.h"
#include "mi/ui/MILabelAtlas.h"
#include "support/TreePaths.h"

namespace battletest {
namespace {

constexpr int kW = 960;
constexpr int kH = 640;
constexpr int kLevel = 12;

std::string screenshotPath()
{
    const std::string dir = testsupport::binaryDir() + "/screenshots/";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir + "battle_waves_level13_mid_wave.png";
}

// Pixels inside a node's box that change when the node is hidden.
int changedPixels(const engine_test::PixelProbe& shown, const engine_test::PixelProbe& hidden, const engine::Rect& box)
{
    int changed = 0;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y) {
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            if (!engine_test::near(shown.at(px, py), hidden.at(px, py), 8)) ++changed;
        }
    }
    return changed;
}

class MidWaveScreenshot : public Rendered<WaveTest> {
protected:
    void TearDown() override
    {
        engine::Director::shared().getScheduler()->setTimeScale(1.f);
        Rendered<WaveTest>::TearDown();
    }
    std::unique_ptr<engine_test::PixelProbe> frameWithout(engine::Node* node)
    {
        node->setVisible(false);
        frames(1);
        auto probe = std::make_unique<engine_test::PixelProbe>(renderer_->captureFrame());
        node->setVisible(true);
        return probe;
    }
};

TEST_F(MidWaveScreenshot, MonstersInLanesTheNeutralHostageAndTheHeadUpDisplay)
{
    // A player who has reached the level: its colours are unlocked and its pictures seen.
    const Level* level = Level::getLevelById(kLevel);
    ASSERT_TRUE(level);
    ASSERT_GT(level->getWave(0)->getPirmaryHostageNum(), 0);
    unlockColors(level->getDeblockingColorNum());
    profile()->setDeblockingLevelsNum(kLevel + 1);
    Profile::s_levelsState[kLevel] = 1;
    play(kLevel);
    ASSERT_TRUE(scene()->getDialogsBoxLayer()) << "the level's story lines come first";
    ASSERT_TRUE(answerDialogs());

    // Play as a careful player: shoot a monster only when it comes near the hostage.
    const float guard = 0.2f * kW;
    bool ready = false;
    for (int frame = 0; frame < 60 * 60 && !ready; ++frame) {
        HostageSprite* hostage = primaryHostage();
        ASSERT_TRUE(hostage) << "the hostage is still walking";
        if (MonsterSprite* nearest = scene()->getNearlyMonster()) {
            if (nearest->getPositionX() < hostage->getPositionX() + guard) shoot(nearest->getColor());
        }
        frames(1);
        ready = hostage->getIsHostageComeIn() && hostage->getPositionX() > 0.45f * kW && monstersInView().size() >= 2 &&
                profile()->getTrueCurrentSocre() > 0;
    }
    ASSERT_TRUE(ready) << "never two monsters in view behind the walking hostage";
    ASSERT_FALSE(scene()->getIsGameFailed());

    const std::string path = screenshotPath();
    ASSERT_TRUE(renderer_->saveScreenshot(path));
    const engine_test::PixelProbe saved(path);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.width(), kW);
    EXPECT_EQ(saved.height(), kH);

    // Time stands still while each actor is looked for in the saved frame.
    engine::Director::shared().getScheduler()->setTimeScale(0.f);
    HostageSprite* hostage = primaryHostage();
    const engine::Rect hostageBox = hostage->boundingBox();
    EXPECT_GT(changedPixels(saved, *frameWithout(hostage), hostageBox), 400) << "the hostage is drawn";
    for (MonsterSprite* monster : monstersInView()) {
        const engine::Rect box = monster->boundingBox();
        EXPECT_GT(changedPixels(saved, *frameWithout(monster), box), 400)
            << "the monster at " << monster->getPositionX() << " is drawn";
    }
    MILabelAtlas* score = scene()->getScoreLabel();
    EXPECT_GT(changedPixels(saved, *frameWithout(score), score->boundingBox()), 50) << "the score is drawn";
}

}  // namespace
}  // namespace battletest
