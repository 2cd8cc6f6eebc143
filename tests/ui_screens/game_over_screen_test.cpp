/*
 * Runs the result screen against a profile and checks what it pays out, shows and leads to. Where
 * the figures of a run matter, a test first leaves a finished run in the profile and then opens
 * the screen; the reward is already in the balance when showGameOver returns, while the offer box
 * is looked for after a frame has passed. Taps go to the screen's own items, and their effects are
 * read from the recorded scene switches, the profile, the sounds and the host messages. Two tests
 * also rebuild the game data from the settings store to see that the balance lasts.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/Profile.h"
#include "mi/MI.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MIIconText.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MILabelTTF.h"
#include "ui/GameOverFrameSprite.h"
#include "ui/GameOverLayer.h"
#include "ui_screens/ScreensFixture.h"

namespace {

class GameOverScreenTest : public screenstest::ScreensTest {
protected:
    // The run the battle leaves behind.
    void finishRun(int levelId, int killed, int comboMax, int score)
    {
        Profile* p = profile();
        // The reset comes first because kills and score are added on top of what the profile
        // holds.
        p->resetNewLevelData();
        for (int i = 0; i < killed; ++i) p->addCurrentKilledMonster();
        p->setCurrentComboMax(comboMax);
        p->addCurrentScore(score);
        p->recordLevelBest(levelId, score, comboMax);
        p->save();
    }
    // The profile has to be prepared before this call, since the reward is worked out from it and
    // booked before the call returns.
    GameOverLayer* showGameOver(int levelId, bool failed)
    {
        auto* screen = new GameOverLayer(levelId, failed);
        runScene(screen);
        return screen;
    }
    MIMessageLayer* messageBox(engine::Node* owner) const
    {
        // Boxes hang directly on the screen. The first one met is returned, so an answered offer
        // must be gone before its notice can be found here; nullptr means that no box is open.
        for (engine::Node* child : owner->getChildren())
            if (auto* box = dynamic_cast<MIMessageLayer*>(child)) return box;
        return nullptr;
    }
    engine::Node* boxButton(MIMessageLayer* box, int tag) const
    {
        return box && box->getMenu() ? box->getMenu()->getChildByTag(tag) : nullptr;
    }
    // What the store holds after a restart of the process.
    int storedGold()
    {
        // The data is torn down before the reload and built after it, so the balance returned
        // comes from the store and not from memory. Fetch the profile anew with profile() after
        // this call.
        GameData::finalizeAll();
        engine::SettingsStore::shared().reload();
        GameData::initAll();
        return profile()->getTrueGold();
    }
};

TEST_F(GameOverScreenTest, TheRewardIsGrantedOnceWhateverIsPressedAfterwards)
{
    profile()->setDeblockingLevelsNum(4);
    profile()->addGold(1000);
    profile()->addDiamond(5);
    finishRun(2, 30, 200, 4500);
    GameOverLayer* screen = showGameOver(2, false);
    GameOverFrameSprite* panel = screen->getFrameSprite();
    ASSERT_NE(panel, nullptr);
    // 30 x 3 / 3 + 100 gold; a combo of 200 passes 500 / 3 + 19 = 185 but not 262: 2 diamonds.
    EXPECT_EQ(panel->getAddGold(), 130);
    EXPECT_EQ(panel->getAddDiamond(), 2);
    EXPECT_EQ(panel->getGoldLabel()->getString(), "*130");
    EXPECT_EQ(panel->getDiamondLabel()->getString(), "*2");
    // 1000 + 130 and 5 + 2, booked before any button is pressed.
    EXPECT_EQ(profile()->getTrueGold(), 1130);
    EXPECT_EQ(profile()->getTrueDiamond(), 7);

    // Replay pressed twice before the switch, then next level, then the back key.
    tap(panel->getReplayItem());
    tap(panel->getReplayItem());
    tap(panel->getNextLevelItem());
    screen->keyBackClicked();
    tap(screen->getPlaneItem());
    // The first press wins: the later ones, from the panel, the back key and the plane button,
    // start no second switch.
    EXPECT_EQ(switches, (std::vector<std::string>{"battle:2"}));
    // Enough frames for the switch to finish, so that a second reward paid on leaving would show
    // up too.
    frames(40);
    EXPECT_EQ(profile()->getTrueGold(), 1130);
    EXPECT_EQ(profile()->getTrueDiamond(), 7);
    EXPECT_EQ(storedGold(), 1130);
    EXPECT_EQ(profile()->getTrueDiamond(), 7);
}

TEST_F(GameOverScreenTest, ALostLevelGivesHalfTheGoldAndNoDiamonds)
{
    // A combo of 999 beats the top mark of 929 on level id 0 and would earn 7 diamonds if won, so
    // the zero comes from losing. The gold is 100 / 2.
    finishRun(0, 0, 999, 0);
    GameOverLayer* screen = showGameOver(0, true);
    EXPECT_EQ(screen->getFrameSprite()->getAddGold(), 50);
    EXPECT_EQ(screen->getFrameSprite()->getAddDiamond(), 0);
    EXPECT_EQ(profile()->getTrueGold(), 50);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"failed_sound.wav"}));
}

TEST_F(GameOverScreenTest, AWonLevelPlaysItsSoundAndStopsTheMusic)
{
    // A track has to be playing first, or the check that it stops would prove nothing.
    MI::sharedMI()->playMusic("bg_music_0.mp3", true);
    ASSERT_EQ(currentMusic(), "bg_music_0.mp3");
    finishRun(0, 0, 0, 0);
    showGameOver(0, false);
    EXPECT_EQ(playedEffects(), (std::vector<std::string>{"win_sound.mp3"}));
    EXPECT_EQ(currentMusic(), "");
    EXPECT_EQ(profile()->getTrueGold(), 100);
}

TEST_F(GameOverScreenTest, TheRowsShowTheLevelsBestAndThisRun)
{
    finishRun(5, 12, 40, 2100);
    // Set after finishRun has handed 2100 and 40 to recordLevelBest. With bests that differ from
    // the run, a row that shows the wrong figure is noticed.
    Profile::s_levelScore[5] = 9000;
    Profile::s_levelCombo[5] = 77;
    GameOverFrameSprite* panel = showGameOver(5, false)->getFrameSprite();
    EXPECT_EQ(panel->getRow(GameOverFrameSprite::kRowBestScore)->getLabelNum(), 9000);
    EXPECT_EQ(panel->getRow(GameOverFrameSprite::kRowBestCombo)->getLabelNum(), 77);
    EXPECT_EQ(panel->getRow(GameOverFrameSprite::kRowCurrentCombo)->getLabelNum(), 40);
    EXPECT_EQ(panel->getRow(GameOverFrameSprite::kRowCurrentScore)->getLabelNum(), 2100);
}

TEST_F(GameOverScreenTest, TheNextLevelButtonWorksOnlyForAnUnlockedLevel)
{
    // With 45 levels unlocked the ids run from 0 to 44, so nothing can follow level 44.
    profile()->setDeblockingLevelsNum(45);
    GameOverLayer* last = showGameOver(44, false);
    engine::MenuItem* next = last->getFrameSprite()->getNextLevelItem();
    EXPECT_FALSE(next->isEnabled());
    auto* item = dynamic_cast<engine::MenuItemSprite*>(next);
    ASSERT_NE(item, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture(), engine::TextureCache::shared().textureForKey("unable_image.png"));
    EXPECT_TRUE(picture->isFlipX());
    EXPECT_TRUE(picture->isVisible());
    tap(next);
    // Calls the handler directly, past the disabled item: it has to refuse a locked level by
    // itself.
    last->getFrameSprite()->nextLevelMenuCallback(nullptr);
    EXPECT_TRUE(switches.empty());

    // Ids 0 to 4 are open now, so level 4 may follow level 3.
    profile()->setDeblockingLevelsNum(5);
    GameOverLayer* screen = showGameOver(3, false);
    EXPECT_TRUE(screen->getFrameSprite()->getNextLevelItem()->isEnabled());
    tap(screen->getFrameSprite()->getNextLevelItem());
    EXPECT_EQ(switches, (std::vector<std::string>{"battle:4"}));
}

TEST_F(GameOverScreenTest, EachButtonLeadsToItsScene)
{
    struct Case {
        const char* name;
        std::function<void(GameOverLayer*)> press;
        const char* scene;
    };
    const Case cases[] = {
        {"back", [this](GameOverLayer* s) { tap(s->getFrameSprite()->getBackItem()); }, "levels"},
        {"back key", [](GameOverLayer* s) { s->keyBackClicked(); }, "levels"},
        {"replay", [this](GameOverLayer* s) { tap(s->getFrameSprite()->getReplayItem()); }, "battle:7"},
        {"plane", [this](GameOverLayer* s) { tap(s->getPlaneItem()); }, "menu:0:1"},
        {"barbette", [this](GameOverLayer* s) { tap(s->getBarbetteItem()); }, "menu:0:0"},
    };
    for (const Case& c : cases) {
        // Each case gets a new screen, because a screen that has started one switch ignores
        // further presses.
        switches.clear();
        GameOverLayer* screen = showGameOver(7, true);
        playedEffects();
        c.press(screen);
        EXPECT_EQ(switches, (std::vector<std::string>{c.scene})) << c.name;
        // The switch is recorded at once, but the target scene is the running one only after the
        // change has played out.
        frames(40);
        auto* arrived = dynamic_cast<screenstest::PlaceholderScene*>(runningMainLayer());
        ASSERT_NE(arrived, nullptr) << c.name;
        EXPECT_EQ(arrived->what(), c.scene);
    }
}

TEST_F(GameOverScreenTest, AnAcceptedOfferIsPaidOnceAndReported)
{
    // 3000 + 100 for the win makes 3100; the first barbette refit at 2700 leaves 400.
    profile()->addGold(3000);
    finishRun(0, 0, 0, 0);  // +100 gold
    GameOverLayer* screen = showGameOver(0, false);
    frames(1);
    ASSERT_EQ(screen->getOffer().tag, GameOverRules::kTagBarbetteUpgrade);
    MIMessageLayer* box = messageBox(screen);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), GameOverRules::kTagBarbetteUpgrade);

    tap(boxButton(box, MIMessageLayer::TAG_CONFIRM));
    EXPECT_EQ(profile()->getTrueGold(), 400);
    EXPECT_EQ(profile()->getCurrentBarbetteLevle(), 1);
    // The notice of success; confirming it (or any late answer to the offer) buys nothing more.
    MIMessageLayer* notice = messageBox(screen);
    ASSERT_NE(notice, nullptr);
    // The mode tells the notice from the offer, since messageBox returns whichever box it meets
    // first.
    EXPECT_EQ(notice->getMode(), MIMessageLayer::MODE_ONE_BUTTON);
    tap(boxButton(notice, MIMessageLayer::TAG_CONFIRM));
    screen->onMessageLayerResult(MIMessageLayer::TAG_CONFIRM, GameOverRules::kTagBarbetteUpgrade, nullptr);
    EXPECT_EQ(profile()->getTrueGold(), 400);
    EXPECT_EQ(profile()->getCurrentBarbetteLevle(), 1);
    EXPECT_EQ(messageBox(screen), nullptr);
    EXPECT_EQ(storedGold(), 400);
}

TEST_F(GameOverScreenTest, ACancelledOfferCostsNothingAndNoSecondOfferFollows)
{
    profile()->addGold(3000);
    GameOverLayer* screen = showGameOver(0, true);
    frames(1);
    MIMessageLayer* box = messageBox(screen);
    ASSERT_NE(box, nullptr);
    tap(boxButton(box, MIMessageLayer::TAG_CANCEL));
    // 3000 + 50 for the lost level; refusing takes nothing.
    EXPECT_EQ(profile()->getTrueGold(), 3050);
    EXPECT_EQ(profile()->getCurrentBarbetteLevle(), 0);
    // Repeats by hand the call that ends the screen's entry: an offer already answered must not
    // come up again.
    screen->onEnterTransitionDidFinish();
    EXPECT_EQ(messageBox(screen), nullptr);
}

TEST_F(GameOverScreenTest, TheOfferTextShowsWhatThePlayerHoldsAndThePrice)
{
    // The top barbette level clears the way for a plane offer.
    for (int i = 0; i < 4; ++i) profile()->barbetteLevelUp();
    // 26 unlocked levels make plane 2, at 50 diamonds, the stage's plane. 55 diamonds would cover
    // it, so an offer of plane 1 at 30 shows that finished level 20 decides.
    profile()->setDeblockingLevelsNum(26);
    profile()->addDiamond(55);
    GameOverLayer* screen = showGameOver(20, true);  // 50 gold; plane 1 named, 30 diamonds
    frames(1);
    ASSERT_EQ(screen->getOffer().tag, GameOverRules::kTagPlanePurchase);
    EXPECT_EQ(screen->getOffer().key, "buy_plane_2_use_diamond_remind");
    MIMessageLayer* box = messageBox(screen);
    ASSERT_NE(box, nullptr);
    std::string text;
    for (engine::Node* child : box->getChildren())
        if (auto* label = dynamic_cast<MILabelTTF*>(child)) text = label->getString();
    EXPECT_EQ(text, "You have 55 diamonds. Buy the Nightjar for 30 diamonds?");
    tap(boxButton(box, MIMessageLayer::TAG_CONFIRM));
    EXPECT_EQ(profile()->getTrueDiamond(), 25);
    EXPECT_EQ(Profile::s_planeLevel[1], 1);
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), 1);
}

TEST_F(GameOverScreenTest, PointerChannelsGetTheArrow)
{
    profile()->setLoginType(9);
    showGameOver(1, false);
    frames(1);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"show_arrow"}));
    profile()->setLoginType(7);
    // Dropped so that the message of the first screen is not counted against the second.
    host.messages.clear();
    showGameOver(1, false);
    frames(1);
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
