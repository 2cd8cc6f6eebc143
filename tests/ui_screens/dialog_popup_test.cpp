#include <gtest/gtest.h>

#include <tuple>

#include "data/Dialog.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/base/Array.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MILabelTTF.h"
#include "ui/ButtonSprite.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/HeadIconSprite.h"
#include "ui/ScaleAnswerKey.h"
#include "ui_screens/ScreensFixture.h"

namespace {

using screenstest::RecordingBattle;

// One spoken line in short form, turned into a Dialog by lines(). The head type also decides the
// side: head 0 stands on the left with its answer on the right, while heads 1, 2 and 3 are
// answered on the left.
struct Line {
    int head;
    int name;
    const char* text;
    const char* answer;
};

class DialogPopupTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        battle_ = runBattleStandIn();
    }
    // Builds the list in the given order, which is the order in which the popup shows it.
    engine::Array* lines(std::initializer_list<Line> given)
    {
        engine::Array* list = engine::Array::create();
        for (const Line& l : given) {
            auto* dialog = new Dialog();
            dialog->setHeadType(l.head);
            dialog->setNameId(l.name);
            dialog->setContent(l.text);
            dialog->setAnswer(l.answer);
            list->addObject(dialog);
            // The array keeps its own reference, so releasing the one from new leaves the list as
            // the owner of the Dialog. Without this each line would leak.
            dialog->release();
        }
        return list;
    }
    // Opens a popup and then empties the call log, so that a test sees just what the answers
    // cause. With both flags left false the follow-up of the last answer is normally nextWave.
    DialogBoxPopupLayer* open(engine::Array* list, bool atBegin = false, bool endOfGame = false)
    {
        DialogBoxPopupLayer* popup = DialogBoxPopupLayer::create(battle_, list, atBegin, endOfGame);
        battle_->calls.clear();
        return popup;
    }
    // A null popup counts as not shown. To ask after the last answer, a test must hold the popup
    // in a RefPtr, since the battle has let go of it by then.
    bool shown(const DialogBoxPopupLayer* popup) const { return popup && popup->getParent() == battle_; }
    // The key's bubble has grown and carries its button.
    static void grow(DialogPopupTest* test) { test->frames(ScaleAnswerKey::kSteps + 1); }

    RecordingBattle* battle_ = nullptr;
};

TEST_F(DialogPopupTest, TheLastAnswerRunsTheFollowUpOfItsPlace)
{
    struct Case {
        bool atBegin;
        bool endOfGame;
        const char* followUp;
    };
    // The end of the game wins over the beginning: with both flags true the follow-up is gameOver,
    // not begin.
    const Case cases[] = {{true, false, "begin"}, {false, false, "nextWave"}, {true, true, "gameOver"},
                          {false, true, "gameOver"}};
    for (const Case& c : cases) {
        // The RefPtr keeps the popup alive once it is detached, so that it can still be asked for
        // its parent and be answered again.
        engine::RefPtr<DialogBoxPopupLayer> popup(DialogBoxPopupLayer::create(
            battle_, lines({{1, 1, "Hold the line.", "Yes"}}), c.atBegin, c.endOfGame));
        ASSERT_TRUE(shown(popup.get()));
        EXPECT_TRUE(battle_->isShowingDiaOrPause);
        // The popup is created directly here and not through open(), so the log has to be cleared
        // by hand.
        battle_->calls.clear();
        popup->answerButtonClickCallback(nullptr);
        // The comparison includes the order: the follow-up comes before cleanDialog.
        EXPECT_EQ(battle_->calls, (std::vector<std::string>{c.followUp, "cleanDialog"}))
            << c.atBegin << "/" << c.endOfGame;
        EXPECT_FALSE(shown(popup.get()));
        EXPECT_FALSE(battle_->isShowingDiaOrPause);
        // Answers that come after the end change nothing.
        battle_->calls.clear();
        popup->answerButtonClickCallback(nullptr);
        EXPECT_TRUE(battle_->calls.empty());
    }
}

TEST_F(DialogPopupTest, LevelSixBringsItsPlaneAfterTheSecondWaveUntilItIsWon)
{
    struct Case {
        int levelId;
        int wave;
        int state;
        const char* followUp;
    };
    // The plane needs level 6, wave 1 and a state other than 2. The last three rows each break one
    // of these conditions and must fall back to nextWave.
    const Case cases[] = {{6, 1, 0, "tempPlane:2"}, {6, 1, 1, "tempPlane:2"}, {6, 1, 2, "nextWave"},
                          {6, 0, 0, "nextWave"},    {5, 1, 0, "nextWave"}};
    for (const Case& c : cases) {
        battle_->level = Level::getLevelById(c.levelId);
        ASSERT_NE(battle_->level, nullptr);
        battle_->wave = c.wave;
        // Index 6 is written in the level 5 row too, so that row differs from the first one by its
        // level alone.
        Profile::s_levelsState[6] = c.state;
        DialogBoxPopupLayer* popup = open(lines({{2, 1, "Here it comes.", "Go"}}));
        popup->answerButtonClickCallback(nullptr);
        EXPECT_EQ(battle_->calls, (std::vector<std::string>{c.followUp, "cleanDialog"}))
            << "level " << c.levelId << " wave " << c.wave << " state " << c.state;
    }
}

TEST_F(DialogPopupTest, LinesOnAlternatingSidesAlternateTheGrowingBubble)
{
    DialogBoxPopupLayer* popup = open(lines({{0, 0, "I am the keeper.", "Go on"},
                                             {2, 1, "We are the Blots.", "Never"},
                                             {0, 0, "Then come.", "Fight"}}));
    ScaleAnswerKey* left = popup->getLeftKey();
    ScaleAnswerKey* right = popup->getRightKey();
    // The hero (head 0) speaks from the left; the answer grows on the right.
    EXPECT_NEAR(centreOf(popup->getHeadIconSprite()).x, 0.22f * 960.f, 1.f);
    EXPECT_TRUE(right->isGrowing());
    EXPECT_FALSE(left->isGrowing());
    grow(this);
    ASSERT_NE(right->getButtonSprite(), nullptr);
    EXPECT_EQ(right->getButtonSprite()->getLabelTTF()->getString(), "Go on");
    // Grown: the centre piece covers 0.82 of the key.
    EXPECT_NEAR(right->getCentre()->boundingBox().size.width, 0.82f * right->getContentSize().width, 0.5f);

    popup->answerButtonClickCallback(nullptr);
    EXPECT_EQ(popup->getCurrentDialogIndex(), 1);
    EXPECT_EQ(popup->getContentTTF()->getString(), "We are the Blots.");
    EXPECT_NEAR(centreOf(popup->getHeadIconSprite()).x, 0.78f * 960.f, 1.f);
    EXPECT_EQ(popup->getHeadIconSprite()->getHeadType(), 2);
    EXPECT_TRUE(left->isGrowing());
    EXPECT_TRUE(right->isShrinking());
    // The button has to go as soon as the shrinking starts, before another frame is stepped.
    EXPECT_EQ(right->getButtonSprite(), nullptr);
    grow(this);
    // Folded, the centre piece covers 0.18 of the key, against 0.82 when grown.
    EXPECT_NEAR(right->getCentre()->boundingBox().size.width, 0.18f * right->getContentSize().width, 0.5f);
    ASSERT_NE(left->getButtonSprite(), nullptr);

    // Pressing the left bubble's button answers and folds it away.
    tap(left->getButtonSprite()->getMenuItem());
    EXPECT_EQ(popup->getCurrentDialogIndex(), 2);
    EXPECT_TRUE(right->isGrowing());
    EXPECT_TRUE(left->isShrinking());
    EXPECT_EQ(left->getButtonSprite(), nullptr);
}

TEST_F(DialogPopupTest, LinesOnTheSameSideKeepTheBubbleAndChangeOnlyTheText)
{
    DialogBoxPopupLayer* popup =
        open(lines({{1, 2, "Blots ahead.", "Where?"}, {3, 2, "By the river.", "On my way"}}));
    ScaleAnswerKey* left = popup->getLeftKey();
    // Holding the first icon keeps its address from being reused, so the pointer comparison below
    // is reliable and its parent can still be read after it is replaced.
    const engine::RefPtr<HeadIconSprite> first(popup->getHeadIconSprite());
    grow(this);
    ButtonSprite* button = left->getButtonSprite();
    ASSERT_NE(button, nullptr);
    popup->answerButtonClickCallback(nullptr);
    // Head types 1 and 3 answer on the same side: same bubble, same button, new text.
    EXPECT_FALSE(left->isGrowing());
    // Comparing pointers shows that the button was kept and relabelled, not rebuilt with the new
    // text.
    EXPECT_EQ(left->getButtonSprite(), button);
    EXPECT_EQ(button->getLabelTTF()->getString(), "On my way");
    EXPECT_FALSE(left->getIsNeedScaleNormal());
    // The face changed with the head type, on the same side.
    EXPECT_NE(popup->getHeadIconSprite(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(popup->getHeadIconSprite()->getHeadType(), 3);
    EXPECT_NEAR(centreOf(popup->getHeadIconSprite()).x, 0.78f * 960.f, 1.f);
}

// Both lines have head type 4 and differ only in the name, 2 and then 5. The icon is replaced for
// a new head type, not for a new name, so the same object stays and keeps name type 2.
TEST_F(DialogPopupTest, ANewNameAloneKeepsTheFirstPlate)
{
    DialogBoxPopupLayer* popup = open(lines({{4, 2, "One.", "A"}, {4, 5, "Two.", "B"}}));
    const engine::RefPtr<HeadIconSprite> icon(popup->getHeadIconSprite());
    popup->answerButtonClickCallback(nullptr);
    EXPECT_EQ(popup->getHeadIconSprite(), icon.get());
    EXPECT_EQ(icon->getNameType(), 2);
}

TEST_F(DialogPopupTest, TheHostsKeyAdvancesWhileTheBubbleStillGrows)
{
    DialogBoxPopupLayer* popup = open(lines({{2, 1, "First.", "One"}, {2, 1, "Second.", "Two"}, {0, 0, "Last.", "Three"}}));
    frames(5);
    // Makes sure that 5 frames are fewer than the growth needs; otherwise the test would not cover
    // an answer given during it.
    ASSERT_TRUE(popup->getLeftKey()->isGrowing());
    popup->answerButtonClickCallback(nullptr);
    EXPECT_EQ(popup->getCurrentDialogIndex(), 1);
    EXPECT_EQ(popup->getContentTTF()->getString(), "Second.");
    // The button made when the growth ends shows the line now shown.
    grow(this);
    // The growth began with the first line, but the button takes its text when it is made, so it
    // must read "Two" and not "One".
    ASSERT_NE(popup->getLeftKey()->getButtonSprite(), nullptr);
    EXPECT_EQ(popup->getLeftKey()->getButtonSprite()->getLabelTTF()->getString(), "Two");
    // Index 1 moves to 2 with the first answer, and the second one ends the three-line list.
    popup->answerButtonClickCallback(nullptr);
    popup->answerButtonClickCallback(nullptr);
    EXPECT_EQ(battle_->calls, (std::vector<std::string>{"nextWave", "cleanDialog"}));
}

TEST_F(DialogPopupTest, TouchingTheAnswerOfAOneLineListEndsThePopup)
{
    engine::RefPtr<DialogBoxPopupLayer> popup(open(lines({{0, 0, "Ready?", "Ready"}}), true));
    grow(this);
    ButtonSprite* button = popup->getRightKey()->getButtonSprite();
    ASSERT_NE(button, nullptr);
    tap(button->getMenuItem());
    EXPECT_EQ(battle_->calls, (std::vector<std::string>{"begin", "cleanDialog"}));
    EXPECT_FALSE(shown(popup.get()));
    // Frames go on while the detached popup is still held, so that the steps after its end are
    // exercised as well.
    frames(2);
}

TEST_F(DialogPopupTest, GamepadChannelsTellHowToGoOn)
{
    profile()->setLoginType(10);
    DialogBoxPopupLayer* popup = open(lines({{1, 1, "Look!", "Where"}}));
    EXPECT_EQ(popup->getContentTTF()->getString(), std::string("Look!") + StringRes::getText("press_start_continue"));
    // An empty text would let the comparison above pass with nothing appended, so it is ruled out
    // here.
    EXPECT_NE(std::string(StringRes::getText("press_start_continue")), "");
}

// Covers an empty list, a null list and a null battle. Each must give null and leave the battle's
// showing flag untouched.
TEST_F(DialogPopupTest, NothingToShowOpensNothing)
{
    EXPECT_EQ(DialogBoxPopupLayer::create(battle_, engine::Array::create(), true, false), nullptr);
    EXPECT_EQ(DialogBoxPopupLayer::create(battle_, nullptr, true, false), nullptr);
    EXPECT_EQ(DialogBoxPopupLayer::create(nullptr, lines({{1, 1, "x", "y"}}), true, false), nullptr);
    EXPECT_FALSE(battle_->isShowingDiaOrPause);
}

}  // namespace

namespace {

TEST_F(DialogPopupTest, AButtonTakesItsTagsPriorityAndDisabledOverlay)
{
    // The popup brings the pictures in.
    open(lines({{1, 1, "x", "y"}}));
    ASSERT_NE(engine::TextureCache::shared().textureForKey("name_bg.png"), nullptr);
    int presses = 0;
    ButtonSprite* button = ButtonSprite::create(ScaleAnswerKey::kButtonImage, ScaleAnswerKey::kButtonImage, "Go",
                                                engine::Rect(0.5f, 0.5f, 0.2f, 0.1f), battle_,
                                                MIButtonSpriteLabelModeImageLabel, [&presses](engine::Ref*) { ++presses; },
                                                5);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getMenu()->getHandlerPriority(), -133);
    // The tag given goes to the menu item, while the button itself takes the next number. The
    // battle's child is therefore found under 301, not 300.
    button->setTag(300);
    EXPECT_EQ(button->getMenuItem()->getTag(), 300);
    EXPECT_EQ(button->getTag(), 301);
    EXPECT_EQ(battle_->getChildByTag(301), button);

    button->setDisabled(true, "name_bg.png");
    tap(button->getMenuItem());
    EXPECT_EQ(presses, 0);
    // Disabling a second time must not add a second overlay, which the count below checks.
    button->setDisabled(true, "name_bg.png");
    int overlays = 0;
    // Counts the child sprites that carry the overlay's texture; each comparison adds 0 or 1, and
    // children that are not sprites are skipped.
    for (engine::Node* child : button->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            overlays += sprite->getTexture() == engine::TextureCache::shared().textureForKey("name_bg.png");
    EXPECT_EQ(overlays, 1);
    button->setDisabled(false, std::string());
    tap(button->getMenuItem());
    // The tap made while disabled left the counter at 0, so the single press comes from the tap
    // after enabling.
    EXPECT_EQ(presses, 1);
}

}  // namespace
