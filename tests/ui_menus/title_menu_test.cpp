// The title menu and hangar hub: the first-visit gift, the exit prompt and its channel rule, the
// sub-screens' seam, the hub's confirmations and the diamond exchange, and the scene buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "mi/MI.h"
#include "mi/MIMessageLayer.h"
#include "mi/util/Utils.h"
#include "ui/GameMenuLayer.h"
#include "ui/HangarScreens.h"
#include "ui/LevelChosenLayer.h"
#include "ui/SceneFlow.h"
#include "ui/SynopsisLayer.h"
#include "ui_menus/MenuFixture.h"
#include "ui_menus/StandIns.h"

namespace {

using menutest::FakePlaneDetail;
using menutest::FakePlaneScreen;

class TitleMenuTest : public menutest::MenuTest {
protected:
    void TearDown() override
    {
        // The installed lambdas capture this fixture, or a local of the test body, which is
        // already gone by now. Clearing them before the base class tears down keeps a later call
        // from reaching a dead object.
        HangarScreens::setPlaneScreenFactory(nullptr);
        HangarScreens::setBarbetteScreenFactory(nullptr);
        SceneFlow::setBattleFactory(nullptr);
        MenuTest::TearDown();
    }

    // The plane screen and its details, as the hangar's part of the game would add them.
    void installPlaneScreen()
    {
        // The factory itself adds the screen to the hub, with the z order it is handed and the tag
        // the hub's children are looked up by, and returns it as the sign of success. The detail
        // hangs below the screen under a tag of its own.
        HangarScreens::setPlaneScreenFactory([this](GameMenuLayer* hub, int z) -> engine::Node* {
            planeScreen = FakePlaneScreen::create(HangarScreens::kPlaneScreenTag);
            planeDetail = FakePlaneDetail::create();
            planeScreen->addChild(planeDetail, 0, HangarScreens::kPlaneDetailTag);
            hub->addChild(planeScreen, z, HangarScreens::kPlaneScreenTag);
            planeScreenZ = z;
            return planeScreen;
        });
    }
    void installBarbetteScreen()
    {
        HangarScreens::setBarbetteScreenFactory([this](GameMenuLayer* hub, int z) -> engine::Node* {
            barbetteScreen = FakePlaneScreen::create(HangarScreens::kBarbetteScreenTag);
            hub->addChild(barbetteScreen, z, HangarScreens::kBarbetteScreenTag);
            return barbetteScreen;
        });
    }

    GameMenuLayer* showMenu(bool fromStart = false, int showType = GameMenuLayer::kShowNone)
    {
        return show(new GameMenuLayer(fromStart, showType));
    }

    static std::vector<engine::MenuItem*> itemsOf(const GameMenuLayer* hub)
    {
        return {hub->getStartItem(), hub->getTutorialItem(), hub->getStoryItem(), hub->getBarbetteItem(),
                hub->getPlaneItem()};
    }
    static int enabledItems(const GameMenuLayer* hub)
    {
        int n = 0;
        // A missing item counts as not enabled, so a result of 5 means that all five buttons exist
        // and can be pressed.
        for (engine::MenuItem* item : itemsOf(hub)) n += item && item->isEnabled() ? 1 : 0;
        return n;
    }

    static Profile* profile() { return Profile::sharedProfile(); }

    // Null until a factory has run, so a non-null pointer shows that the hub opened that screen.
    // These are borrowed pointers to nodes in the hub's tree and must not be used once their hub
    // is gone.
    FakePlaneScreen* planeScreen = nullptr;
    FakePlaneDetail* planeDetail = nullptr;
    FakePlaneScreen* barbetteScreen = nullptr;
    int planeScreenZ = 0;
};

TEST_F(TitleMenuTest, TheFirstVisitGiftComesOnceAndIsSavedAtOnce)
{
    startGame();
    ASSERT_TRUE(profile()->getIsFirstEnter());
    GameMenuLayer* hub = showMenu(true);
    EXPECT_TRUE(hub->getFromStart());
    EXPECT_EQ(profile()->getTrueGold(), 2600);
    EXPECT_EQ(profile()->getTrueDiamond(), 15);
    EXPECT_FALSE(profile()->getIsFirstEnter());
    // No other call has asked for a save, so the values in storage come from the visit itself.
    EXPECT_EQ(stored("gold"), "2600");
    EXPECT_EQ(stored("diamond"), "15");

    showMenu(true);
    EXPECT_EQ(profile()->getTrueGold(), 2600) << "a second visit in the same run";

    // Starting again shows that the cleared first-visit flag was saved along with the gift. If it
    // were kept in memory alone, the next visit would pay out a second time.
    restartGame();
    EXPECT_FALSE(profile()->getIsFirstEnter());
    EXPECT_EQ(profile()->getTrueGold(), 2600);
    showMenu(true);
    EXPECT_EQ(profile()->getTrueGold(), 2600) << "a later start";
    EXPECT_EQ(profile()->getTrueDiamond(), 15);
}

TEST_F(TitleMenuTest, TheBackKeyOpensOnePromptWhoseCancelChangesNothingAndWhoseConfirmEndsTheGame)
{
    startGame();
    GameMenuLayer* hub = showMenu();
    // The second press comes before a frame has run, so the hub has to remember at once that its
    // prompt is up.
    backKey();
    backKey();
    frames(1);
    ASSERT_EQ(messageBoxCount(), 1) << "twice in a row: one prompt";
    MIMessageLayer* prompt = messageBox(GameMenuLayer::kExitMessageTag);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(messageText(prompt), StringRes::getText("exit_game_prompt"));
    EXPECT_TRUE(hub->isExitPromptShowing());

    const int gold = profile()->getTrueGold();
    answer(prompt, MIMessageLayer::TAG_CANCEL);
    EXPECT_EQ(messageBoxCount(), 0);
    EXPECT_FALSE(hub->isExitPromptShowing());
    // The prompt is gone and nothing else has moved: no end requested, the same hub, the same
    // gold.
    EXPECT_FALSE(engine::Director::shared().isEndRequested());
    EXPECT_EQ(current(), hub);
    EXPECT_EQ(profile()->getTrueGold(), gold);

    backKey();
    prompt = messageBox(GameMenuLayer::kExitMessageTag);
    ASSERT_NE(prompt, nullptr) << "after a cancel the key asks again";
    profile()->addGold(7);  // not saved yet
    answer(prompt, MIMessageLayer::TAG_CONFIRM);
    EXPECT_TRUE(engine::Director::shared().isEndRequested());
    // The 7 gold were added in memory after the prompt opened, so finding them in storage shows
    // that confirming saves the state at that moment, not the one from when the prompt appeared.
    EXPECT_EQ(stored("gold"), std::to_string(gold + 7)) << "the profile is saved on the way out";
}

TEST_F(TitleMenuTest, OnChannel10TheBackKeyHandsTheExitToTheHost)
{
    startGame(10);
    GameMenuLayer* hub = showMenu();
    // Drops whatever starting up sent to the host, so that the exact list below holds just the two
    // key presses.
    host.messages.clear();
    backKey();
    frames(1);
    EXPECT_EQ(messageBoxCount(), 0);
    EXPECT_FALSE(hub->isExitPromptShowing());
    // Each press sends its own message; the rule of one prompt at a time does not carry over to
    // the host's exit.
    backKey();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"exit_game", "exit_game"}));
    EXPECT_FALSE(engine::Director::shared().isEndRequested()) << "the host ends the app itself";
}

TEST_F(TitleMenuTest, ASubScreenDisablesTheMenuAndTheBackKeyUntilItCloses)
{
    installPlaneScreen();
    startGame();
    GameMenuLayer* hub = showMenu();
    EXPECT_EQ(enabledItems(hub), 5);
    tapNode(hub->getPlaneItem());
    ASSERT_NE(planeScreen, nullptr);
    EXPECT_EQ(hub->getChildByTag(HangarScreens::kPlaneScreenTag), planeScreen);
    // The hub passes the z order to the factory, and it lies 100 above the hub's own.
    EXPECT_EQ(planeScreenZ, hub->getZOrder() + 100);
    EXPECT_EQ(enabledItems(hub), 0);
    EXPECT_FALSE(hub->getIsShowingMenu());
    backKey();
    EXPECT_EQ(messageBoxCount(), 0);

    // The screen closes.
    hub->removeChild(planeScreen, true);
    // Whoever closes a sub-screen has to switch the menu on again; this brings back the five
    // buttons and the back key together.
    hub->setMenuEnable(true);
    EXPECT_EQ(enabledItems(hub), 5);
    backKey();
    EXPECT_NE(messageBox(GameMenuLayer::kExitMessageTag), nullptr);
}

TEST_F(TitleMenuTest, TheGameOverScreensShowTypesOpenTheirScreenOnArrival)
{
    installPlaneScreen();
    installBarbetteScreen();
    startGame();
    struct Case {
        int showType;
        bool plane;
    };
    for (const Case c : {Case{GameMenuLayer::kShowPlanes, true}, Case{GameMenuLayer::kShowBarbette, false}}) {
        SCOPED_TRACE(c.showType);
        // Without this reset the plane screen of the first round would still count as opened in
        // the second.
        planeScreen = barbetteScreen = nullptr;
        GameMenuLayer* hub = showMenu(false, c.showType);
        EXPECT_EQ(planeScreen != nullptr, c.plane);
        EXPECT_EQ(barbetteScreen != nullptr, !c.plane);
        // Opening on arrival disables the menu and the back key just as a tap on the button does.
        EXPECT_EQ(enabledItems(hub), 0);
        backKey();
        EXPECT_EQ(messageBoxCount(), 0);
    }
}

TEST_F(TitleMenuTest, AHangarScreenThatCannotBeBuiltLeavesTheMenuUsable)
{
    HangarScreens::setPlaneScreenFactory([](GameMenuLayer*, int) -> engine::Node* { return nullptr; });
    HangarScreens::setBarbetteScreenFactory([](GameMenuLayer*, int) -> engine::Node* { return nullptr; });
    startGame();
    GameMenuLayer* hub = showMenu();
    // A null from the factory means that no screen came up, so the menu must not stay disabled:
    // the second tap needs its button enabled after the first has failed.
    tapNode(hub->getPlaneItem());
    tapNode(hub->getBarbetteItem());
    EXPECT_EQ(enabledItems(hub), 5);
    EXPECT_TRUE(hub->getIsShowingMenu());
}

TEST_F(TitleMenuTest, EachPlaneConfirmationActsOnlyOnConfirmAndTheHubSaves)
{
    installPlaneScreen();
    startGame();
    GameMenuLayer* hub = showMenu();
    // The detail that receives the confirmed calls exists once the plane screen is open, so this
    // tap has to come before the boxes.
    tapNode(hub->getPlaneItem());
    ASSERT_NE(planeDetail, nullptr);

    struct Case {
        int tag;
        std::function<void()> open;
        std::string text;
        std::string call;
    };
    // The buy box is raised directly with the hub and its tag, the others through the hub's own
    // methods. The flag of showChargeEnergyMessage() picks the price in the text, true for 300
    // gold and false for 13 diamonds; both variants share one tag and lead to the same "charge"
    // call.
    const Case cases[] = {
        {GameMenuLayer::kBuyPlaneMessageTag,
         [hub] { MI::sharedMI()->showMessageLayer("buy?", hub, 1, "", nullptr, GameMenuLayer::kBuyPlaneMessageTag); },
         "buy?", "buy"},
        {GameMenuLayer::kChargeEnergyMessageTag, [hub] { hub->showChargeEnergyMessage(true, 300, 0); },
         "Charge one energy point for 300 gold?", "charge"},
        {GameMenuLayer::kChargeEnergyMessageTag, [hub] { hub->showChargeEnergyMessage(false, 300, 13); },
         "Charge one energy point for 13 diamonds?", "charge"},
        {GameMenuLayer::kLevelUpMessageTag, [hub] { hub->showLevelUpMessage(400); },
         "Raise this plane's level for 400 gold?", "levelUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        planeDetail->calls.clear();
        // Read anew each round, because each confirmed case lowers the stored gold.
        const std::string gold = stored("gold");
        c.open();
        MIMessageLayer* box = messageBox(c.tag);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(messageText(box), c.text);
        answer(box, MIMessageLayer::TAG_CANCEL);
        EXPECT_TRUE(planeDetail->calls.empty());
        EXPECT_EQ(stored("gold"), gold);
        EXPECT_EQ(messageBoxCount(), 0);

        // Cancelling removed the first box, so the confirm needs a fresh one.
        c.open();
        answer(messageBox(c.tag), MIMessageLayer::TAG_CONFIRM);
        EXPECT_EQ(planeDetail->calls, std::vector<std::string>{c.call});
        // The stand-in spends 100 gold without saving; the hub saves after the answer.
        EXPECT_EQ(stored("gold"), std::to_string(profile()->getTrueGold()));
        // Needed beside the check above: stored and current gold would also agree if nothing had
        // been spent.
        EXPECT_NE(stored("gold"), gold);
    }
}

TEST_F(TitleMenuTest, TheDiamondExchangeChecksFundsAndSavesAtOnce)
{
    installPlaneScreen();
    startGame();
    GameMenuLayer* hub = showMenu(true);  // 15 diamonds, 2600 gold
    tapNode(hub->getPlaneItem());
    ASSERT_NE(planeScreen, nullptr);

    // The argument says which currency ran short: false for diamonds, true for gold. An exchange
    // pays in diamonds, so it can't help when those are what is missing.
    hub->showCurrencyNotEnoughAndRecharge(false);
    EXPECT_EQ(messageBoxCount(), 0) << "short of diamonds: no offer";

    hub->showCurrencyNotEnoughAndRecharge(true);
    MIMessageLayer* offer = messageBox(GameMenuLayer::kExchangeMessageTag);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(messageText(offer), "Not enough gold. Trade 10 diamonds for 3000 gold?");
    answer(offer, MIMessageLayer::TAG_CANCEL);
    EXPECT_EQ(profile()->getTrueDiamond(), 15);
    EXPECT_EQ(profile()->getTrueGold(), 2600);
    EXPECT_EQ(planeScreen->refreshes, 0);

    hub->showCurrencyNotEnoughAndRecharge(true);
    answer(messageBox(GameMenuLayer::kExchangeMessageTag), MIMessageLayer::TAG_CONFIRM);
    // 15 - 10 = 5 diamonds and 2600 + 3000 = 5600 gold, in memory and in storage.
    EXPECT_EQ(profile()->getTrueDiamond(), 5);
    EXPECT_EQ(profile()->getTrueGold(), 5600) << "the gold the offer named";
    EXPECT_EQ(stored("diamond"), "5");
    EXPECT_EQ(stored("gold"), "5600");
    // The open plane screen is refreshed once for the completed exchange, and the cancelled offer
    // before it caused no refresh.
    EXPECT_EQ(planeScreen->refreshes, 1);

    hub->showCurrencyNotEnoughAndRecharge(true);
    EXPECT_EQ(messageBoxCount(), 0) << "5 diamonds: nothing is offered";

    // Offered with 10 diamonds, one spent before the answer: the exchange does not happen.
    profile()->addDiamond(5);
    // Back at 5 + 5 = 10 diamonds, exactly the price, which is enough for an offer.
    hub->showCurrencyNotEnoughAndRecharge(true);
    offer = messageBox(GameMenuLayer::kExchangeMessageTag);
    ASSERT_NE(offer, nullptr);
    // Leaves 9, one short of the price. Funds are checked again when the answer arrives, so the
    // confirm takes no diamonds and gives no gold.
    profile()->addDiamond(-1);
    answer(offer, MIMessageLayer::TAG_CONFIRM);
    EXPECT_EQ(profile()->getTrueDiamond(), 9);
    EXPECT_EQ(profile()->getTrueGold(), 5600);
}

TEST_F(TitleMenuTest, TheTutorialNeedsAnUnlockedColour)
{
    std::vector<std::string> battles;
    // Records the arguments of each battle asked for, so an empty list shows that no battle was
    // built. The tutorial arrives as level -1 with the flag set, which gives "-1,tutorial".
    SceneFlow::setBattleFactory([&battles](int level, bool tutorial) -> TamoMainLayer* {
        battles.push_back(std::to_string(level) + (tutorial ? ",tutorial" : ""));
        return new menutest::StandInScene();
    });
    startGame();
    GameMenuLayer* hub = showMenu();
    ASSERT_EQ(profile()->getDeblockingColorNum(), 0);
    tapNode(hub->getTutorialItem());
    MIMessageLayer* notice = messageBox(-1);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(messageText(notice), StringRes::getText("have_not_deblock_any_color"));
    EXPECT_TRUE(battles.empty());
    answer(notice, MIMessageLayer::TAG_CONFIRM);
    EXPECT_EQ(current(), hub);

    profile()->setDeblockingColorNum(1);
    tapNode(hub->getTutorialItem());
    EXPECT_EQ(battles, std::vector<std::string>{"-1,tutorial"});
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<menutest::StandInScene*>(current()), nullptr);
}

TEST_F(TitleMenuTest, StartAndStoryOpenTheirScenesOnceAndTheirBackKeysReturnHere)
{
    startGame();
    GameMenuLayer* hub = showMenu(true);
    // Has to exist before the taps, since the callback's log line is what gets counted.
    engine::ScopedLogCapture log;
    tapNode(hub->getStartItem());
    tapNode(hub->getStartItem());
    EXPECT_EQ(log.count("GameMenuLayer::menuStartClickCallback"), 1) << "one switch for two quick taps";
    ASSERT_TRUE(settle());
    ASSERT_NE(dynamic_cast<LevelChosenLayer*>(current()), nullptr);

    backKey();
    ASSERT_TRUE(settle());
    // Coming back builds a new hub, so the old pointer is replaced. The first hub was made with
    // fromStart true, and the false below shows that this is a different one.
    hub = dynamic_cast<GameMenuLayer*>(current());
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->getFromStart());
    EXPECT_EQ(hub->getShowType(), GameMenuLayer::kShowNone);

    tapNode(hub->getStoryItem());
    ASSERT_TRUE(settle());
    ASSERT_NE(dynamic_cast<SynopsisLayer*>(current()), nullptr);
    backKey();
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<GameMenuLayer*>(current()), nullptr);
}

TEST_F(TitleMenuTest, OnAScreenWiderThan13To10TheBarbetteIconMovesHalfwayToTheLeftEdge)
{
    startGame();
    struct Case {
        engine::Size screen;
        float share;  // of the room left of the centre monster that lies left of the icon
    };
    // 960 / 640 = 1.5 lies above 1.3, so the icon moves; 800 / 640 = 1.25 lies below, so it stays
    // in the middle of its room.
    for (const Case c : {Case{{960.f, 640.f}, 0.25f}, Case{{800.f, 640.f}, 0.5f}}) {
        SCOPED_TRACE(c.screen.width);
        engine::Director::shared().setWinSize(c.screen);
        GameMenuLayer* hub = showMenu();
        const engine::Rect icon = hub->getBarbetteIcon()->boundingBox();
        const engine::Rect monster = hub->getMonsterCenter()->boundingBox();
        // The room is the free space left of the monster once the icon's width is taken off. With
        // the monster at x = 300 and an icon 100 wide it is 200: a centred icon starts at 100, a
        // share of 0.5, and one moved halfway to the edge starts at 50, a share of 0.25.
        const float room = monster.origin.x - icon.size.width;
        EXPECT_NEAR(icon.origin.x / room, c.share, 1e-3);
    }
}

TEST_F(TitleMenuTest, TheLogoFlashesAndAStarTurnsOnItsLowerRightCornerAgainAndAgain)
{
    startGame();
    GameMenuLayer* hub = showMenu();
    // The hub offers no getter for the star here, so it is recognised by its traits: a sprite
    // other than the logo, 5 above the hub's z order, with an action running.
    auto starOnScreen = [hub]() -> const engine::Node* {
        for (const engine::Node* child : hub->getChildren())
            if (child != hub->getLogo() && child->getZOrder() == hub->getZOrder() + 5 &&
                dynamic_cast<const engine::Sprite*>(child) && child->numberOfRunningActions() > 0)
                return child;
        return nullptr;
    };
    int stars = 0;
    bool wasShown = false;
    // Each round: at most 6 s of waiting, 0.7 s of flash, 0.8 s of star.
    for (int frame = 0; frame < 60 * 16 && stars < 2; ++frame) {
        frames(1);
        const engine::Node* star = starOnScreen();
        // A star stays up for many frames, so it is counted on the frame where it first appears;
        // wasShown has to fall back to false before the next one counts.
        if (star && !wasShown) {
            ++stars;
            const engine::Rect logo = hub->getLogo()->boundingBox();
            // With y pointing up, this is an eighth of the logo's height above its lower edge; the
            // x checks keep the star within the rightmost fifth of the logo.
            EXPECT_NEAR(star->getPositionY(), logo.origin.y + logo.size.height / 8.f, 1.f);
            EXPECT_LT(star->getPositionX(), logo.origin.x + logo.size.width);
            EXPECT_GT(star->getPositionX(), logo.origin.x + logo.size.width * 0.8f);
        }
        wasShown = star != nullptr;
    }
    EXPECT_EQ(stars, 2);
}

}  // namespace
