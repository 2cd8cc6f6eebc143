#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/actions/ActionTransform.h"
#include "engine/platform/Director.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/MenuItem.h"
#include "mi/MI.h"
#include "mi/util/Random.h"
#include "platform/AppDelegate.h"
#include "ui/GamePausePopupLayer.h"
#include "ui_screens/ScreensFixture.h"

namespace {

using screenstest::RecordingBattle;

class PauseScreenTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        battle_ = runBattleStandIn();
        // A known track is playing from the start, so a test can tell music that was kept from
        // music that was stopped or replaced.
        MI::sharedMI()->playMusic("bg_music_1.mp3", true);
    }
    GamePausePopupLayer* pause()
    {
        // The popup attaches itself to the battle. Effects recorded up to here are thrown away, so
        // a test sees just the sounds of its own taps.
        GamePausePopupLayer* popup = GamePausePopupLayer::create(battle_);
        playedEffects();
        return popup;
    }
    // Accepts null, but a popup that has been removed must still be alive to be asked for its
    // parent.
    bool shown(const GamePausePopupLayer* popup) const { return popup && popup->getParent() == battle_; }
    // The profile as the next start of the process reads it.
    Profile* restartProcess()
    {
        // The order matters: the data is shut down first, then the settings are read from the
        // store again, then the data is rebuilt from them. Use the returned profile afterwards,
        // not a pointer fetched earlier.
        GameData::finalizeAll();
        engine::SettingsStore::shared().reload();
        GameData::initAll();
        return profile();
    }

    RecordingBattle* battle_ = nullptr;
    const std::vector<std::string> kClick{"menu_click_sound.mp3"};
};

TEST_F(PauseScreenTest, TheSceneFreezesUntilContinue)
{
    // Something that moves on the field.
    engine::Node* walker = engine::Node::create();
    battle_->addChild(walker);
    // 600 points in 10 seconds is 60 points a second, so the walker is still on its way during the
    // few dozen frames of this test.
    walker->runAction(engine::MoveBy::create(10.f, engine::Vec2(600.f, 0.f)));
    frames(10);
    const float before = walker->getPositionX();

    // Continue takes the popup off the battle; this reference keeps it alive for the shown() check
    // that follows.
    engine::RefPtr<GamePausePopupLayer> popup(pause());
    ASSERT_TRUE(shown(popup.get()));
    EXPECT_TRUE(engine::Director::shared().isPaused());
    frames(30);
    EXPECT_EQ(walker->getPositionX(), before);

    tap(popup->getContinueItem());
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_FALSE(shown(popup.get()));
    // The whole list is compared, so the order counts too: the battle resumes first and then
    // clears its showing flag.
    EXPECT_EQ(battle_->calls, (std::vector<std::string>{"gameResume", "showing:off"}));
    EXPECT_EQ(playedEffects(), kClick);
    EXPECT_EQ(currentMusic(), "bg_music_1.mp3");
    frames(10);
    EXPECT_GT(walker->getPositionX(), before);
}

TEST_F(PauseScreenTest, TheButtonsSitInARowAndTheBlockingLayerGoes)
{
    battle_->showBlockingLayer();
    GamePausePopupLayer* popup = pause();
    EXPECT_FALSE(battle_->isBlocking());
    const engine::MenuItem* items[] = {popup->getContinueItem(), popup->getRestartItem(), popup->getSelectLevelItem(),
                                       popup->getSoundItem(), popup->getMusicItem()};
    // Fractions of the 960-point width: 0.401375 x 960 is about 385.3. The gap before the middle
    // button is slightly wider than the others.
    const float xs[] = {0.315f, 0.401375f, 0.5f, 0.586375f, 0.67275f};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_NE(items[i], nullptr);
        const engine::Vec2 c = centreOf(items[i]);
        EXPECT_NEAR(c.x, xs[i] * 960.f, 1.f) << i;
        EXPECT_NEAR(c.y, 320.f, 1.f) << i;
    }
}

TEST_F(PauseScreenTest, RestartAndSelectLevelStopTheMusicAndLetTheSceneRun)
{
    GamePausePopupLayer* restart = pause();
    tap(restart->getRestartItem());
    // Restart stands alone in the list: the battle is not told to resume as well.
    EXPECT_EQ(battle_->calls, (std::vector<std::string>{"restart"}));
    EXPECT_EQ(currentMusic(), "");
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_EQ(playedEffects(), kClick);

    // The restart has just stopped the music, so a track is started again to let the second button
    // prove that it stops it too.
    MI::sharedMI()->playMusic("bg_music_0.mp3", true);
    GamePausePopupLayer* levels = pause();
    tap(levels->getSelectLevelItem());
    // The second tap falls while the switch is already under way and must not ask for another.
    tap(levels->getSelectLevelItem());
    EXPECT_EQ(switches, (std::vector<std::string>{"levels"}));
    EXPECT_EQ(currentMusic(), "");
    EXPECT_FALSE(engine::Director::shared().isPaused());
    frames(40);
    auto* arrived = dynamic_cast<screenstest::PlaceholderScene*>(runningMainLayer());
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(arrived->what(), "levels");
    // The paused flag belongs to the director, not to the scene, so a flag left set would freeze
    // the level screen too.
    EXPECT_FALSE(engine::Director::shared().isPaused());
}

TEST_F(PauseScreenTest, ContinueTellsOnlyPointerChannelsToHideTheArrow)
{
    for (int channel : {7, 9, 10, 12}) {
        profile()->setLoginType(channel);
        // Messages of the previous channel are dropped, so each round is judged by its own tap.
        host.messages.clear();
        tap(pause()->getContinueItem());
        const bool pointer = channel == 9 || channel == 10;
        EXPECT_EQ(host.messages, pointer ? std::vector<std::string>{"hide_arrow"} : std::vector<std::string>{})
            << "channel " << channel;
    }
}

TEST_F(PauseScreenTest, TheSoundSwitchClicksOnlyWhileSoundIsOn)
{
    // Set before the popup is created, because the buttons take their first tints from the
    // profile.
    profile()->setSoundMute(true);
    GamePausePopupLayer* popup = pause();
    EXPECT_EQ(popup->getSoundItem()->getColor(), GamePausePopupLayer::kMutedTint);
    EXPECT_EQ(popup->getMusicItem()->getColor(), GamePausePopupLayer::kUnmutedTint);

    tap(popup->getSoundItem());
    // The state before the tap decides: switching sound on is silent, while switching it off is
    // still heard.
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_FALSE(profile()->getSoundMute());
    EXPECT_EQ(popup->getSoundItem()->getColor(), GamePausePopupLayer::kUnmutedTint);

    tap(popup->getSoundItem());
    EXPECT_EQ(playedEffects(), kClick);
    EXPECT_TRUE(profile()->getSoundMute());
    EXPECT_EQ(popup->getSoundItem()->getColor(), GamePausePopupLayer::kMutedTint);
    // The player's choice survives a restart of the game.
    EXPECT_TRUE(restartProcess()->getSoundMute());
}

TEST_F(PauseScreenTest, TheSoundSwitchIsKeptByTheNextSaveOfTheApp)
{
    AppDelegate app;
    // The switch is made before the gold is added, so the later save has to carry both changes.
    tap(pause()->getSoundItem());
    ASSERT_TRUE(profile()->getSoundMute());
    // Gold the run has earned but not yet saved: only the app's save on going to the
    // background keeps it, and that save must not undo the switch.
    const int gold = profile()->getTrueGold();
    profile()->addGold(70);
    app.applicationDidEnterBackground();
    Profile* next = restartProcess();
    EXPECT_EQ(next->getTrueGold(), gold + 70);
    EXPECT_TRUE(next->getSoundMute());
}

TEST_F(PauseScreenTest, TheMusicSwitchIsSavedAtOnce)
{
    GamePausePopupLayer* popup = pause();
    tap(popup->getMusicItem());
    EXPECT_TRUE(profile()->getMusicMute());
    EXPECT_EQ(currentMusic(), "");
    EXPECT_EQ(popup->getMusicItem()->getColor(), GamePausePopupLayer::kMutedTint);
    EXPECT_EQ(playedEffects(), kClick);
    EXPECT_TRUE(restartProcess()->getMusicMute());
}

TEST_F(PauseScreenTest, SwitchingMusicOnStartsOneOfTheTwoTracksByTheDraw)
{
    int seen[2] = {0, 0};
    for (long seed = 1; seed <= 12; ++seed) {
        profile()->setMusicMute(true);
        MI::sharedMI()->playMusic(std::string(), false);
        GamePausePopupLayer* popup = pause();
        // The expected track is found by making the same draw ahead of the popup and then seeding
        // again, so the tap gets the identical number. The popup is created before the seeding, so
        // nothing it does on creation can use up the draw. A value above 0.5 means bg_music_0.mp3.
        Random::seed(seed);
        const bool first = Random::uniform() > 0.5;
        Random::seed(seed);
        tap(popup->getMusicItem());
        EXPECT_FALSE(profile()->getMusicMute());
        EXPECT_EQ(currentMusic(), first ? "bg_music_0.mp3" : "bg_music_1.mp3") << "seed " << seed;
        EXPECT_EQ(popup->getMusicItem()->getColor(), GamePausePopupLayer::kUnmutedTint);
        ++seen[first ? 0 : 1];
        tap(popup->getContinueItem());
    }
    // Twelve seeds must produce both tracks; otherwise the loop would have tested one branch
    // alone.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_FALSE(restartProcess()->getMusicMute());
}

TEST_F(PauseScreenTest, APopupTakenAwayOtherwiseStillReleasesTheScene)
{
    GamePausePopupLayer* popup = pause();
    ASSERT_TRUE(engine::Director::shared().isPaused());
    // No button is involved here, so the popup itself has to lift the pause as it leaves the
    // scene.
    popup->removeFromParentAndCleanup(true);
    EXPECT_FALSE(engine::Director::shared().isPaused());
}

TEST_F(PauseScreenTest, AParentThatIsNoBattleIsOnlyUnpaused)
{
    // This layer is not a battle, so the popup has nobody to tell about the resume and must still
    // lift the pause.
    auto* menu = new TamoMainLayer();
    runScene(menu);
    GamePausePopupLayer* popup = GamePausePopupLayer::create(menu);
    ASSERT_NE(popup, nullptr);
    tap(popup->getContinueItem());
    EXPECT_FALSE(engine::Director::shared().isPaused());
    EXPECT_EQ(GamePausePopupLayer::create(nullptr), nullptr);
}

}  // namespace
