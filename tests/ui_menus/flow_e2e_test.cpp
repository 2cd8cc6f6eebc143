// The game's scene flow from a fresh writable directory, started the way the platform starts it:
// logo, intro, title with the gift, level selection, the first battle won on the gamepad and its
// game-over screen; then a second start of the game that lands on the title menu with the
// progress kept.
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
#include "platform/HostEvent.h"
#include "ui/CGLayer.h"
#include "ui/FirstLayer.h"
#include "ui/GameLevelTableView.h"
#include "ui/GameMenuLayer.h"
#include "ui/GameOverLayer.h"
#include "ui/LevelChosenLayer.h"
#include "ui/SceneFlow.h"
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
            // A first play opens with the tutorial pictures, each page taking a touch after its
            // pause; story lines take the host's answer key.
            if (battle->getIsTutorialPopupShown()) {
                frames(3 * 60 + 2);
                tap({480.f, 320.f});
                continue;
            }
            if (battle->getDialogsBoxLayer()) {
                HostBridge::post(HostEvent::AnswerDialogOrPause);
                frames(6);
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
    GameMainLayer* battle = runUntilShown<GameMainLayer>(600);
    ASSERT_NE(battle, nullptr) << "the start button opens the first level's battle";
    EXPECT_EQ(current(), battle);
    playUntilTheLevelEnds(battle, 60 * 240);
    EXPECT_TRUE(battle->getIsGameOver());
    EXPECT_FALSE(battle->getIsGameFailed()) << "level 0 won through the gamepad keys";
    GameOverLayer* over = runUntilShown<GameOverLayer>(600);
    ASSERT_NE(over, nullptr) << "the game-over screen follows the battle";
    EXPECT_FALSE(over->getFailed());
    EXPECT_EQ(Profile::s_levelsState[0], 2);
    EXPECT_EQ(Profile::sharedProfile()->getDeblockingLevelsNum(), 2);
    const int gold = Profile::sharedProfile()->getTrueGold();
    const int diamonds = Profile::sharedProfile()->getTrueDiamond();
    EXPECT_GE(gold, 2600 + 100) << "the run's reward";

    quit();
    launch(7);
    hub = runUntilShown<GameMenuLayer>(240);
    ASSERT_NE(hub, nullptr) << "a later start skips the intro";
    EXPECT_TRUE(hub->getFromStart());
    EXPECT_EQ(Profile::sharedProfile()->getTrueGold(), gold) << "the progress is kept and no second gift";
    EXPECT_EQ(Profile::sharedProfile()->getTrueDiamond(), diamonds);
    EXPECT_EQ(Profile::s_levelsState[0], 2);
}

TEST_F(SceneFlowEndToEndTest, OnChannel12TheLogoLeadsToTheTitleEvenOnTheFirstStart)
{
    launch(12);
    frames(60);
    EXPECT_NE(dynamic_cast<FirstLayer*>(current()), nullptr) << "the logo shows for 3 s";
    // On white, half the screen wide, in the middle.
    const menutest::Picture screen = capture();
    ASSERT_TRUE(screen.ok());
    keep(screen, "logo");
    const menutest::Picture logo = menutest::Picture::load("logo.jpg");
    ASSERT_TRUE(logo.ok());
    const int h = 480 * logo.height() / logo.width();
    for (const engine::Vec2 corner : {engine::Vec2(30.f, 30.f), engine::Vec2(930.f, 610.f), engine::Vec2(200.f, 320.f)})
        EXPECT_LE(menutest::colourDistance(screen.meanAt(static_cast<int>(corner.x), static_cast<int>(corner.y)),
                                           engine::Color4B(255, 255, 255, 255)),
                  15)
            << corner.x << "," << corner.y;
    // Wherever the logo is not white itself, the screen shows it.
    int inked = 0;
    for (float fx = 0.05f; fx < 1.f; fx += 0.1f) {
        for (float fy = 0.05f; fy < 1.f; fy += 0.1f) {
            const float dx = 10.f / 480.f;
            const float dy = 10.f / static_cast<float>(h);
            const engine::Color4B want = logo.meanOf(fx - dx, fy - dy, fx + dx, fy + dy);
            if (menutest::colourDistance(want, engine::Color4B(255, 255, 255, 255)) < 120) continue;
            ++inked;
            const int x = 240 + static_cast<int>(fx * 480.f);
            const int y = 320 - h / 2 + static_cast<int>(fy * static_cast<float>(h));
            EXPECT_LE(menutest::colourDistance(screen.meanOfBox(x - 10, y - 10, x + 10, y + 10), want), 45)
                << "the logo at " << fx << "," << fy;
        }
    }
    EXPECT_GE(inked, 5);
    GameMenuLayer* hub = runUntilShown<GameMenuLayer>(400);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Profile::sharedProfile()->getTrueGold(), 2600) << "the gift, without the intro";
}

}  // namespace
