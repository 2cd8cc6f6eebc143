// The level selection: which level is selected and in view, cards with locks and glow, presses
// against drags, and the two buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Level.h"
#include "data/Profile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableViewCell.h"
#include "mi/ui/MILabelTTF.h"
#include "ui/GameLevelTableView.h"
#include "ui/GameMenuLayer.h"
#include "ui/LevelChosenLayer.h"
#include "ui/SceneFlow.h"
#include "ui_menus/MenuFixture.h"
#include "ui_menus/StandIns.h"

namespace {

// Sets up progress directly in the profile, opens the level selection on it and checks what the
// strip of cards, the labels and the buttons show. Progress has to be written after the game
// starts and before the scene is constructed. Two levels are tracked apart: the table's selection,
// which may be a locked card, and the scene's current level, which the start button plays. Tests
// that start a battle install a factory that records the request and returns an empty scene.
class LevelSelectionTest : public menutest::MenuTest {
protected:
    void TearDown() override
    {
        // The factory outlives a test, and the lambdas below hold references to vectors local to
        // the test body, so it is cleared before anything else is torn down.
        SceneFlow::setBattleFactory(nullptr);
        MenuTest::TearDown();
    }

    // Levels 0 to n - 2 won, so levels 0 to n - 1 are open.
    static void unlockLevels(int n)
    {
        // With n = 3, levels 0 and 1 get state 2 and level 2 is open but not won. With n = 1 no
        // level is won and level 0 is open. The profile must exist, so startGame comes first.
        Profile::sharedProfile()->setDeblockingLevelsNum(n);
        for (int id = 0; id < Profile::kLevelCount; ++id) Profile::s_levelsState[id] = id < n - 1 ? 2 : 0;
    }

    LevelChosenLayer* showSelection() { return show(new LevelChosenLayer()); }

    static int selectedId(const LevelChosenLayer* scene)
    {
        // This is the table's selection, with -1 for none. Tapping a locked card changes it while
        // the scene's current level stays, so tests check the two separately.
        const Level* level = scene->getTableView()->getSelectedLevel();
        return level ? level->getId() : -1;
    }
    static float cardWidth(const LevelChosenLayer* scene) { return scene->getTableView()->getViewSize().width / 3.f; }
    // How many cards the strip has scrolled past.
    static float scrolledCards(const LevelChosenLayer* scene)
    {
        // The content offset goes negative as the strip moves left. An offset of eight card widths
        // to the left gives 8, meaning card 8 is the first in view.
        return -scene->getTableView()->getContentOffset().x / cardWidth(scene);
    }
    static engine::TableViewCell* card(const LevelChosenLayer* scene, int index)
    {
        return scene->getTableView()->cellAtIndex(static_cast<unsigned int>(index));
    }
    static engine::Node* part(const LevelChosenLayer* scene, int index, int tag)
    {
        engine::TableViewCell* cell = card(scene, index);
        // A card that has no cell at the moment gives null, which visible and shows turn into
        // false. A false from them can therefore mean absent as well as hidden.
        return cell ? cell->getChildByTag(tag) : nullptr;
    }
    static bool shows(engine::Node* node, const std::string& frame)
    {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // Compares the displayed frame and ignores visibility, so a lock that must be seen needs a
        // check with visible too.
        return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
    }
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
    static bool startShown(const LevelChosenLayer* scene)
    {
        return scene->getStartItem() && scene->getStartItem()->isVisible();
    }
    static Level* level(int id) { return Level::getLevelById(id); }
};

TEST_F(LevelSelectionTest, TheNewestOpenLevelIsSelectedAndInView)
{
    startGame();
    struct Case {
        int unlocked;
        int selected;
        float firstCard;
    };
    // Three cards fit in view. With 10 levels open the view is cards 8 to 10 and the selected 9
    // sits in the middle; with 44 open it is 41 to 43 and the selected 43 sits at the right edge.
    for (const Case c : {Case{1, 0, 0.f}, Case{2, 1, 0.f}, Case{10, 9, 8.f}, Case{44, 43, 41.f}, Case{45, 44, 42.f}}) {
        SCOPED_TRACE(c.unlocked);
        unlockLevels(c.unlocked);
        LevelChosenLayer* scene = showSelection();
        EXPECT_EQ(selectedId(scene), c.selected);
        ASSERT_NE(scene->getCurrentLevel(), nullptr);
        EXPECT_EQ(scene->getCurrentLevel()->getId(), c.selected);
        EXPECT_NEAR(scrolledCards(scene), c.firstCard, 1e-3);
        EXPECT_TRUE(startShown(scene));
        EXPECT_EQ(scene->getNameLabel()->getString(), level(c.selected)->getName());
        EXPECT_EQ(scene->getDescriptionLabel()->getString(), level(c.selected)->getDescription());
        EXPECT_EQ(scene->getScoreLabel()->getString(), "Best score: 0");
    }
}

TEST_F(LevelSelectionTest, TheFirstCardInViewNeverLeavesTheStrip)
{
    struct Case {
        int unlocked;
        int first;
    };
    // Needs no running game, since the function works from its two numbers. No open level still
    // gives 0, and 999 stops at 45 - 3 = 42, the last position that fills the view.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 1}, Case{44, 41}, Case{45, 42}, Case{999, 42}}) {
        SCOPED_TRACE(c.unlocked);
        EXPECT_EQ(LevelChosenLayer::firstVisibleCard(c.unlocked, 45), c.first);
    }
    EXPECT_EQ(LevelChosenLayer::firstVisibleCard(5, 2), 0) << "fewer levels than cards in view";
}

TEST_F(LevelSelectionTest, ASaveClaimingMoreLevelsThanTheTableHasSelectsTheLast)
{
    startGame();
    unlockLevels(45);
    // Only the count is raised to 300; the level states stay as written for 45, so the scene has
    // to limit the count itself. The last id is 44.
    Profile::sharedProfile()->setDeblockingLevelsNum(300);
    LevelChosenLayer* scene = showSelection();
    EXPECT_EQ(selectedId(scene), 44);
    EXPECT_NEAR(scrolledCards(scene), 42.f, 1e-3);
}

TEST_F(LevelSelectionTest, TheBestScoreAndComboOfTheLevelAreShown)
{
    startGame();
    unlockLevels(3);
    // Three open levels select level 2, so the values go to index 2 of both arrays.
    Profile::s_levelScore[2] = 4321;
    Profile::s_levelCombo[2] = 17;
    LevelChosenLayer* scene = showSelection();
    EXPECT_EQ(scene->getScoreLabel()->getString(), "Best score: 4321");
    EXPECT_EQ(scene->getComboLabel()->getString(), "Best combo: 17");
}

TEST_F(LevelSelectionTest, ALockedCardShowsItsTextsWithoutStartOrGlowAndAnOpenOneBringsThemBack)
{
    startGame();
    unlockLevels(1);
    LevelChosenLayer* scene = showSelection();
    EXPECT_TRUE(visible(part(scene, 0, GameLevelTableView::kGlowTag)));
    EXPECT_FALSE(visible(part(scene, 0, GameLevelTableView::kLockTag)));
    EXPECT_TRUE(shows(part(scene, 1, GameLevelTableView::kBackgroundTag), "level_chosen_bg_locked.png"));
    EXPECT_TRUE(shows(part(scene, 1, GameLevelTableView::kLockTag), "level_chosen_fg_locked.png"));
    EXPECT_TRUE(visible(part(scene, 1, GameLevelTableView::kLockTag)));
    EXPECT_TRUE(shows(part(scene, 1, GameLevelTableView::kLogoTag), level(1)->getLogoImage()));

    tapNode(card(scene, 1));
    EXPECT_EQ(selectedId(scene), 1);
    EXPECT_EQ(scene->getNameLabel()->getString(), level(1)->getName());
    EXPECT_EQ(scene->getDescriptionLabel()->getString(), level(1)->getDescription());
    EXPECT_FALSE(startShown(scene));
    // Selecting a locked card changes the texts and hides the start button, but does not replace
    // the level that button would play.
    EXPECT_EQ(scene->getCurrentLevel()->getId(), 0) << "the current level stays";
    EXPECT_FALSE(visible(part(scene, 1, GameLevelTableView::kGlowTag)));
    // The glow needs a card that is both selected and open: card 1 is selected but locked, card 0
    // is open but no longer selected.
    EXPECT_FALSE(visible(part(scene, 0, GameLevelTableView::kGlowTag)));
    EXPECT_NEAR(scrolledCards(scene), 0.f, 1e-3);

    tapNode(card(scene, 0));
    EXPECT_TRUE(startShown(scene));
    EXPECT_EQ(scene->getNameLabel()->getString(), level(0)->getName());
    engine::Node* glow = part(scene, 0, GameLevelTableView::kGlowTag);
    ASSERT_TRUE(visible(glow));
    EXPECT_GT(glow->numberOfRunningActions(), 0u) << "it fades in and out";
}

TEST_F(LevelSelectionTest, TheLastLevelHasItsOwnLock)
{
    startGame();
    unlockLevels(44);
    LevelChosenLayer* scene = showSelection();
    // With 44 levels open the view ends at card 43, so card 44 has to be brought in. Scrolling
    // without animation puts it in place at once.
    scene->getTableView()->setContentOffset(engine::Vec2(-42.f * cardWidth(scene), 0.f), false);
    // Without a cell the later checks could not tell a missing card from a hidden lock.
    ASSERT_NE(card(scene, 44), nullptr);
    EXPECT_TRUE(visible(part(scene, 44, GameLevelTableView::kLockTag)));
    EXPECT_TRUE(shows(part(scene, 44, GameLevelTableView::kLockTag), "level_logo_15_locked.png"));
    EXPECT_FALSE(visible(part(scene, 43, GameLevelTableView::kLockTag)));
}

TEST_F(LevelSelectionTest, ADragScrollsTheStripAndNeverSelectsOrStarts)
{
    std::vector<int> battles;
    SceneFlow::setBattleFactory([&battles](int id, bool) -> TamoMainLayer* {
        battles.push_back(id);
        return new menutest::StandInScene();
    });
    startGame();
    unlockLevels(10);
    LevelChosenLayer* scene = showSelection();
    const float before = scrolledCards(scene);
    // From the selected card (9) over the locked one (10), ending on it.
    const engine::Vec2 from = centreOf(card(scene, 10));
    // The finger goes down on card 10, the last in view, and moves 120 points right in ten steps
    // of 12. The strip follows it, so the number of cards scrolled past falls below 8.
    touchDown(from.x, from.y);
    for (int step = 1; step <= 10; ++step) {
        touchMove(from.x + 12.f * static_cast<float>(step), from.y);
        frames(1);
    }
    touchUp();
    // Half a second passes before the checks, so a selection that came late would show as well.
    frames(30);
    EXPECT_LT(scrolledCards(scene), before) << "the strip moved";
    EXPECT_EQ(selectedId(scene), 9);
    EXPECT_EQ(scene->getCurrentLevel()->getId(), 9);
    // Had the touch counted as a press on locked card 10, the start button would be hidden now.
    EXPECT_TRUE(startShown(scene));

    // A drag that begins on the start button and leaves it starts nothing either.
    const engine::Vec2 start = centreOf(scene->getStartItem());
    touchDown(start.x, start.y);
    // The finger ends 200 points above the button before it is released, so the release must not
    // count as a press.
    touchMove(start.x, start.y + 200.f);
    touchUp();
    frames(2);
    EXPECT_TRUE(battles.empty());
    EXPECT_EQ(current(), scene);
}

TEST_F(LevelSelectionTest, StartBeginsTheCurrentLevelOnceEvenWhenPressedTwice)
{
    std::vector<std::string> battles;
    SceneFlow::setBattleFactory([&battles](int id, bool tutorial) -> TamoMainLayer* {
        // The entry carries the tutorial flag as well, so the expected \"2\" also says that level
        // 2 starts without the tutorial.
        battles.push_back(std::to_string(id) + (tutorial ? ",tutorial" : ""));
        return new menutest::StandInScene();
    });
    startGame();
    unlockLevels(3);
    LevelChosenLayer* scene = showSelection();
    tapNode(scene->getStartItem());
    // The second press comes before the switch has settled and must not ask the factory for
    // another battle.
    tapNode(scene->getStartItem());
    EXPECT_EQ(battles, std::vector<std::string>{"2"});
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<menutest::StandInScene*>(current()), nullptr);
}

TEST_F(LevelSelectionTest, WithoutTheBattleTheStartButtonLeavesTheSceneAsItIs)
{
    startGame();
    LevelChosenLayer* scene = showSelection();
    // No factory is set here, so there is no scene to switch to. The press must not use up the
    // scene's way out, which the back key then tests.
    tapNode(scene->getStartItem());
    frames(2);
    EXPECT_EQ(current(), scene);
    backKey();
    ASSERT_TRUE(settle()) << "and the way back still works";
    EXPECT_NE(dynamic_cast<GameMenuLayer*>(current()), nullptr);
}

TEST_F(LevelSelectionTest, TheBackButtonAndTheBackKeyReturnToTheTitleMenu)
{
    startGame();
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "button" : "key");
        LevelChosenLayer* scene = showSelection();
        if (button) {
            tapNode(scene->getBackItem());
        } else {
            backKey();
        }
        ASSERT_TRUE(settle());
        auto* hub = dynamic_cast<GameMenuLayer*>(current());
        ASSERT_NE(hub, nullptr);
        // Coming back is not a start of the game, unlike arriving from the intro, where this flag
        // is true.
        EXPECT_FALSE(hub->getFromStart());
        EXPECT_EQ(hub->getShowType(), GameMenuLayer::kShowNone);
    }
}

TEST_F(LevelSelectionTest, OnThePointerChannelsTheHostShowsItsArrow)
{
    for (const int channel : {9, 10, 7}) {
        SCOPED_TRACE(channel);
        startGame(channel);
        host.messages.clear();
        showSelection();
        // Looks for exactly one arrow message among whatever else the scene sends. The list was
        // cleared after the start, so messages from the start do not count.
        const bool arrow = std::count(host.messages.begin(), host.messages.end(), "show_arrow") == 1;
        EXPECT_EQ(arrow, channel != 7);
        stopGame();
    }
}

}  // namespace
