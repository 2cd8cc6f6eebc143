// The game's scene flow from a fresh writable directory, started the way the platform starts it:
// logo, intro, title with the gift, level selection, the first battle (its pictures, story lines
// and showcase) won on the gamepad, the game-over screen; then a second start of the game that
// lands on the title menu with the progress kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "engine/base/Array.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "platform/AppDelegate.h"
#include "platform/HostBridge.h"
#include "ui/CGLayer.h"
#include "ui/FirstLayer.h"
#include "ui/GameLevelTableView.h"
#include "ui/GameMenuLayer.h"
#include "ui/GameOverFrameSprite.h"
#include "ui/GameOverLayer.h"
#include "ui/LevelChosenLayer.h"
#include "ui/SceneFlow.h"
#include "ui/ToturialPopupLayer.h"
#include "ui_menus/MenuFixture.h"

namespace {

class SceneFlowEndToEndTest : public menutest::MenuTest {
protected:
    void TearDown() override
    {
        app.reset();
        SceneFlow::setBattleFactory(nullptr);
        MenuTest::TearDown();
    }

    // As the platform does on launch; the channel is what the host answers.
    void launch(int channel)
    {
        host.channel = channel;
        app = std::make_unique<AppDelegate>();
        GameMainLayer::registerBattleScene();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }
    // The process ends; the next one reads the settings from disk.
    void quit()
    {
        app.reset();
        engine::Director::shared().reset();
        engine::FileUtils::shared().setSearchPaths({});
        engine::FileUtils::shared().purgeCachedEntries();
        engine::SettingsStore::shared().reload();
    }
    template <typename T>
    T* runUntilShown(int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (dynamic_cast<T*>(current()) && settle(1)) return static_cast<T*>(current());
            frames(1);
        }
        return nullptr;
    }

    // A player on the host's gamepad: for the first colour in view, the colour keys with light
    // or dark, then fire, then let go. Runs until the level ends (at most `limit` frames).
    void playUntilTheLevelEnds(GameMainLayer* battle, int limit)
    {
        auto press = [this](HostEvent event, int code) {
            HostBridge::post(event, code);
            frames(1);
        };
        for (int frame = 0; frame < limit && !battle->getIsGameOver(); frame += 6) {
            // The first play's pictures, page by page once each may be turned; the story lines,
            // answered with the host's answer key.
            if (ToturialPopupLayer* pictures = picturesOf(battle)) {
                if (pictures->getIsTouchEnabled()) tap({480.f, 320.f});
                frames(6);
                continue;
            }
            if (battle->getDialogsBoxLayer()) {
                press(HostEvent::AnswerDialogOrPause, 0);
                frames(5);
                continue;
            }
            // The new colours' showcase first, then the wave's monsters.
            std::vector<engine::Color3B> colours;
            if (engine::Array* showcase = battle->getNewColorMonsterArray(); showcase && !showcase->empty()) {
                colours.push_back(static_cast<MonsterSprite*>(showcase->objectAtIndex(0))->getColor());
            } else {
                colours = battle->getMonsterInViewColorsArray();
            }
            if (colours.empty()) {
                frames(6);
                continue;
            }
            const engine::Color3B colour = colours.front();
            const std::uint8_t channels[] = {colour.r, colour.g, colour.b};
            const int keys[] = {GameMainLayer::kCodeRed, GameMainLayer::kCodeGreen, GameMainLayer::kCodeBlue};
            bool dark = false;
            for (int i = 0; i < 3; ++i) {
                if (channels[i] == 0) continue;
                dark = dark || channels[i] == 166;
                press(HostEvent::TouchKeyCode, keys[i]);
            }
            press(HostEvent::TouchKeyCode, dark ? GameMainLayer::kCodeDark : GameMainLayer::kCodeLight);
            press(HostEvent::TouchKeyCode, GameMainLayer::kCodeFire);
            press(HostEvent::GamepadKeyUp, GameMainLayer::kCodeFire);
            frames(2);
        }
    }

    static ToturialPopupLayer* picturesOf(GameMainLayer* battle)
    {
        for (engine::Node* child : battle->getChildren())
            if (auto* pictures = dynamic_cast<ToturialPopupLayer*>(child)) return pictures;
        return nullptr;
    }

    std::unique_ptr<AppDelegate> app;
};

TEST_F(SceneFlowEndToEndTest, ANewPlayerWalksFromTheLogoToTheFirstBattleAndTheNextStartOpensTheTitle)
{
    launch(7);
    CGLayer* intro = runUntilShown<CGLayer>(240);
    ASSERT_NE(intro, nullptr) << "the first start plays the intro";
    for (int i = 0; i < 60 * 20 && !intro->getCanContinue(); ++i) frames(1);
    ASSERT_TRUE(intro->getCanContinue());
    tap({480.f, 320.f});

    GameMenuLayer* hub = runUntilShown<GameMenuLayer>(240);
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->getFromStart());
    EXPECT_EQ(Profile::sharedProfile()->getTrueGold(), 2600);
    EXPECT_EQ(Profile::sharedProfile()->getTrueDiamond(), 15);

    tapNode(hub->getStartItem());
    LevelChosenLayer* selection = runUntilShown<LevelChosenLayer>(240);
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(selection->getCurrentLevel(), nullptr);
    EXPECT_EQ(selection->getCurrentLevel()->getId(), 0);
    tapNode(selection->getStartItem());
    // Held: the game-over screen takes the battle's place when the level ends.
    const engine::RefPtr<GameMainLayer> battle(runUntilShown<GameMainLayer>(600));
    ASSERT_NE(battle, nullptr) << "the start button opens the first level's battle";
    EXPECT_EQ(current(), battle.get());
    playUntilTheLevelEnds(battle.get(), 60 * 240);
    EXPECT_TRUE(battle->getIsGameOver());
    EXPECT_FALSE(battle->getIsGameFailed()) << "level 0 won through the gamepad keys";
    GameOverLayer* over = runUntilShown<GameOverLayer>(600);
    ASSERT_NE(over, nullptr) << "the game-over screen follows the battle";
    EXPECT_FALSE(over->getFailed());
    EXPECT_EQ(Profile::s_levelsState[0], 2);
    EXPECT_EQ(Profile::sharedProfile()->getDeblockingLevelsNum(), 2);
    const int gold = Profile::sharedProfile()->getTrueGold();
    EXPECT_EQ(gold, 2600 + over->getFrameSprite()->getAddGold());

    quit();
    launch(7);
    hub = runUntilShown<GameMenuLayer>(240);
    ASSERT_NE(hub, nullptr) << "a later start skips the intro";
    EXPECT_TRUE(hub->getFromStart());
    EXPECT_EQ(Profile::sharedProfile()->getTrueGold(), gold) << "the progress is kept and no second gift";
    EXPECT_EQ(Profile::sharedProfile()->getTrueDiamond(), 15);
}

TEST_F(SceneFlowEndToEndTest, OnChannel12TheLogoLeadsToTheTitleEvenOnTheFirstStart)
{
    launch(12);
    frames(60);
    EXPECT_NE(dynamic_cast<FirstLayer*>(current()), nullptr) << "the logo shows for 3 s";
    GameMenuLayer* hub = runUntilShown<GameMenuLayer>(400);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Profile::sharedProfile()->getTrueGold(), 2600) << "the gift, without the intro";
}

}  // namespace
