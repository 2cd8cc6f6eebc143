// The keyboard alone plays the game: from the first start through the intro, the title menu and
// its quit box, the hangar, the level selection and the first level with its tutorial pictures,
// won, to the next level from the game-over screen and that level's pause screen (continue,
// then restart). Every key goes
// into SDL's event queue and the program's own loop takes it from there.
#include "desktop/DesktopPlay.h"

#include <set>

#include "KeyMapping.h"
#include "battle/GameMainLayer.h"
#include "data/Profile.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/TableViewCell.h"
#include "mi/MIMessageLayer.h"
#include "platform/autoplay/AutoPlayer.h"
#include "platform/autoplay/SceneReading.h"
#include "ui/CGLayer.h"
#include "ui/GameLevelTableView.h"
#include "ui/GameMenuLayer.h"
#include "ui/GameOverFrameSprite.h"
#include "ui/GameOverLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/LevelChosenLayer.h"
#include "ui/SelectPlaneLayer.h"
#include "ui/SelectPlaneTableView.h"
#include "ui/ToturialPopupLayer.h"

namespace {

using desktoptest::findNode;

constexpr int kSeconds = 60;

template <typename T>
T* current()
{
    return dynamic_cast<T*>(autoplay::playableMainLayer());
}

class KeyboardPlay : public desktoptest::DesktopPlay {
protected:
    // Answers every message box on the screen: a notice (the first visit's gift) with its one
    // button, an offer (on the game-over screen) with no.
    void answerBoxes(TamoMainLayer& screen)
    {
        while (MIMessageLayer* box = autoplay::topMessageBox(&screen)) {
            const bool notice = box->getMode() == MIMessageLayer::MODE_ONE_BUTTON;
            engine::MenuItem* answer =
                autoplay::messageButton(box, notice ? MIMessageLayer::TAG_CONFIRM : MIMessageLayer::TAG_CANCEL);
            ASSERT_TRUE(waitFor([&] { return autoplay::isPressable(answer); }, 5 * kSeconds));
            ASSERT_NO_FATAL_FAILURE(click(answer));
            ASSERT_TRUE(waitFor([&] { return autoplay::topMessageBox(&screen) != box; }, 2 * kSeconds));
        }
    }

    GameMenuLayer* titleMenu()
    {
        EXPECT_TRUE(waitFor([] { return current<GameMenuLayer>() && current<GameMenuLayer>()->getIsShowingMenu(); },
                            20 * kSeconds));
        return current<GameMenuLayer>();
    }

    // The built-in player at the keyboard until `done`: its presses go into the event queue as
    // the keys of the map. Whatever it holds is let go at the end.
    bool playUntil(const std::function<bool()>& done, int frames)
    {
        if (!player_) {
            autoplay::PlayerSettings settings;
            settings.send = [this](HostEvent event, std::optional<int> value) {
                const SDL_Keycode key = desktop::keyFor(desktop::controlFor(event, value));
                ASSERT_NE(key, SDLK_UNKNOWN) << "no key for " << hostEventName(event);
                if (event == HostEvent::GamepadKeyUp) {
                    keyUp(key);
                    held_.erase(key);
                    return;
                }
                keyDown(key);
                if (event == HostEvent::TouchKeyCode)
                    held_.insert(key);
                else
                    release_.push_back(key);
            };
            player_ = std::make_unique<autoplay::AutoPlayer>(settings);
        }
        bool reached = false;
        for (int frame = 0; frame < frames && !(reached = done()); ++frame) {
            std::vector<SDL_Keycode> up;
            up.swap(release_);
            player_->tick();
            step();
            for (SDL_Keycode key : up) keyUp(key);
        }
        for (SDL_Keycode key : release_) keyUp(key);
        for (SDL_Keycode key : held_) keyUp(key);
        release_.clear();
        held_.clear();
        step();
        return reached;
    }

    std::unique_ptr<autoplay::AutoPlayer> player_;
    std::vector<SDL_Keycode> release_;
    std::set<SDL_Keycode> held_;

    // Opens the pause screen with the answer/pause key (a story line in the way is answered).
    GamePausePopupLayer* pause(GameMainLayer& battle)
    {
        for (int attempt = 0; attempt < 20 && !battle.getIsPaused(); ++attempt) {
            tapKey(SDLK_RETURN);
            step(10);
        }
        EXPECT_TRUE(battle.getIsPaused());
        EXPECT_TRUE(pointer().isActive()) << "the pause screen has the pointer";
        return findNode<GamePausePopupLayer>(&battle);
    }
};

TEST_F(KeyboardPlay, FromTheFirstStartToAWonLevel)
{
    // The intro's panels: Enter presses wherever the pointer is.
    ASSERT_TRUE(waitFor([] { return current<CGLayer>() != nullptr; }, 20 * kSeconds));
    while (current<CGLayer>() || !current<GameMenuLayer>()) {
        ASSERT_TRUE(waitFor([] { return !current<CGLayer>() || current<CGLayer>()->getCanContinue(); }, 20 * kSeconds));
        if (!current<CGLayer>()) break;
        EXPECT_TRUE(pointer().isActive());
        tapKey(SDLK_RETURN);
        step(30);
    }
    GameMenuLayer* menu = titleMenu();
    ASSERT_NE(menu, nullptr);
    step(kSeconds);
    ASSERT_NO_FATAL_FAILURE(answerBoxes(*menu));

    // The quit box: back asks, the pointer says no, the menu stays.
    tapKey(SDLK_ESCAPE);
    MIMessageLayer* quit = autoplay::topMessageBox(menu);
    ASSERT_NE(quit, nullptr) << "back on the title menu asks before quitting";
    engine::MenuItem* stay = autoplay::messageButton(quit, MIMessageLayer::TAG_CANCEL);
    ASSERT_TRUE(waitFor([&] { return autoplay::isPressable(stay); }, 5 * kSeconds));
    ASSERT_NO_FATAL_FAILURE(click(stay));
    ASSERT_TRUE(waitFor([&] { return autoplay::topMessageBox(menu) == nullptr; }, 2 * kSeconds));
    EXPECT_FALSE(engine::Director::shared().isEndRequested());
    ASSERT_EQ(current<GameMenuLayer>(), menu);

    // The hangar: a plane's details and back, then back to the hub.
    ASSERT_TRUE(waitFor([&] { return autoplay::isPressable(menu->getPlaneItem()); }, 5 * kSeconds));
    ASSERT_NO_FATAL_FAILURE(click(menu->getPlaneItem()));
    SelectPlaneLayer* hangar = nullptr;
    ASSERT_TRUE(waitFor([&] { return (hangar = findNode<SelectPlaneLayer>(menu)) && hangar->getTableView() &&
                                     !hangar->getTableView()->getUsedCells().empty(); },
                        5 * kSeconds));
    step(kSeconds);
    ASSERT_NO_FATAL_FAILURE(click(SelectPlaneTableView::viewButtonOf(hangar->getTableView()->getUsedCells().front())));
    ASSERT_TRUE(waitFor([&] { return hangar->getIsShowPlaneItem(); }, 2 * kSeconds)) << "the plane's details";
    step(kSeconds / 2);
    ASSERT_NO_FATAL_FAILURE(click(hangar->getBackItem()));
    ASSERT_TRUE(waitFor([&] { return !hangar->getIsShowPlaneItem(); }, 2 * kSeconds));
    step(kSeconds / 2);
    ASSERT_NO_FATAL_FAILURE(click(hangar->getBackItem()));
    ASSERT_TRUE(waitFor([&] { return findNode<SelectPlaneLayer>(menu) == nullptr && menu->getIsShowingMenu(); },
                        5 * kSeconds));

    // Start, the first level's card, and its start button.
    step(kSeconds / 2);
    ASSERT_NO_FATAL_FAILURE(click(menu->getStartItem()));
    ASSERT_TRUE(waitFor([] { return current<LevelChosenLayer>() != nullptr; }, 20 * kSeconds));
    LevelChosenLayer* selection = current<LevelChosenLayer>();
    ASSERT_TRUE(waitFor([&] { return selection->getTableView() && !selection->getTableView()->getUsedCells().empty(); },
                        5 * kSeconds));
    step(kSeconds);
    engine::Node* card = selection->getTableView()->getUsedCells().front()->getChildByTag(GameLevelTableView::kLogoTag);
    ASSERT_NO_FATAL_FAILURE(click(card));
    ASSERT_TRUE(waitFor([&] { return autoplay::isPressable(selection->getStartItem()); }, 5 * kSeconds));
    ASSERT_NO_FATAL_FAILURE(click(selection->getStartItem()));
    ASSERT_TRUE(waitFor([] { return current<GameMainLayer>() != nullptr; }, 30 * kSeconds));
    GameMainLayer* battle = current<GameMainLayer>();

    // The first level's tutorial pictures take a press each, after their pause.
    ASSERT_TRUE(waitFor([&] { return battle->getIsTutorialPopupShown(); }, 10 * kSeconds));
    int pages = 0;
    while (battle->getIsTutorialPopupShown() && pages < 5) {
        ToturialPopupLayer* pictures = findNode<ToturialPopupLayer>(battle);
        ASSERT_NE(pictures, nullptr);
        ASSERT_TRUE(waitFor([&] { return pictures->getIsTouchEnabled(); }, 10 * kSeconds));
        EXPECT_TRUE(pointer().isActive());
        tapKey(SDLK_RETURN);
        step(5);
        ++pages;
    }
    EXPECT_EQ(pages, 3);
    ASSERT_FALSE(battle->getIsTutorialPopupShown());
    step(5);
    EXPECT_FALSE(pointer().isActive()) << "in play the arrows are the palette's";

    // The level, played with the keys: the built-in player's presses go in as the keyboard's.
    ASSERT_TRUE(playUntil([] { return current<GameOverLayer>() != nullptr; }, 20 * 60 * kSeconds))
        << "the level never ended";
    EXPECT_FALSE(current<GameOverLayer>()->getFailed());
    EXPECT_EQ(current<GameOverLayer>()->getLevelId(), 0);
    EXPECT_GT(player_->inputsSent(), 10);
    EXPECT_TRUE(pointer().isActive()) << "the game-over screen has the pointer";

    // The next level, from the game-over screen. Its pause screen: continue, then restart.
    step(2 * kSeconds);
    ASSERT_NO_FATAL_FAILURE(answerBoxes(*current<GameOverLayer>()));
    GameOverFrameSprite* panel = current<GameOverLayer>()->getFrameSprite();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([&] { return autoplay::isPressable(panel->getNextLevelItem()); }, 10 * kSeconds));
    ASSERT_NO_FATAL_FAILURE(click(panel->getNextLevelItem()));
    ASSERT_TRUE(waitFor([] { return current<GameMainLayer>() != nullptr; }, 30 * kSeconds));
    battle = current<GameMainLayer>();
    // Its story and its new colour, played, until the monsters come.
    ASSERT_TRUE(playUntil([&] { return battle->getSpawnedMonsterCount() > 1; }, 5 * 60 * kSeconds));
    GamePausePopupLayer* pauseScreen = pause(*battle);
    ASSERT_NE(pauseScreen, nullptr);
    step(kSeconds / 2);
    ASSERT_NO_FATAL_FAILURE(click(pauseScreen->getContinueItem()));
    ASSERT_TRUE(waitFor([&] { return !battle->getIsPaused(); }, 2 * kSeconds)) << "one press on continue resumes";
    step(2);
    EXPECT_FALSE(pointer().isActive());

    // Pause and restart: the level begins again.
    step(kSeconds);
    const int spawned = battle->getSpawnedMonsterCount();
    ASSERT_GT(spawned, 0);
    pauseScreen = pause(*battle);
    ASSERT_NE(pauseScreen, nullptr);
    step(kSeconds / 2);
    ASSERT_NO_FATAL_FAILURE(click(pauseScreen->getRestartItem()));
    ASSERT_TRUE(waitFor([&] { return !battle->getIsPaused(); }, 2 * kSeconds));
    EXPECT_EQ(current<GameMainLayer>(), battle);
    EXPECT_LT(battle->getSpawnedMonsterCount(), spawned) << "restarted from the first monster";
}

}  // namespace
