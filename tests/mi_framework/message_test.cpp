// Message boxes: the pressed button, the box's tag and the user object reach the owner before
// the box closes.
#include "FrameworkFixture.h"
#include "engine/base/String.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "mi/MIPopupLayer.h"

using namespace mi_test;

namespace {

class MessageTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        scene = new TestMainLayer("scene", &log);
        switchTo(scene);
    }

    // Null when no child has the tag or when that child is not a message box, so a null result
    // after a tap means the box has left the scene.
    MIMessageLayer* box(int tag) const { return dynamic_cast<MIMessageLayer*>(scene->getChildByTag(tag)); }

    TestMainLayer* scene = nullptr;
};

}  // namespace

TEST_F(MessageTest, TheAnswerReachesTheOwnerBeforeTheBoxCloses)
{
    engine::String* question = engine::String::create("which level");
    struct Case {
        int mode;
        float x;
        int button;
    };
    // Mode 1 shows two buttons, the right one answering 1001 and the left one 1000; mode 0 shows a
    // single button that answers 1000.
    for (const Case& c : {Case{1, 580, 1001}, Case{1, 380, 1000}, Case{0, 480, 1000}}) {
        SCOPED_TRACE(c.button);
        // Cleared for each case so that the size check below counts the answers of this box alone.
        log.answers.clear();
        MI::sharedMI()->showMessageLayer("text", scene, c.mode, "", question, 42);
        ASSERT_NE(box(42), nullptr);
        tap(c.x, 200);
        ASSERT_EQ(log.answers.size(), 1u);
        EXPECT_EQ(log.answers[0].button, c.button);
        EXPECT_EQ(log.answers[0].messageTag, 42);
        // Compares pointers: the owner gets the very object that was passed in.
        EXPECT_EQ(log.answers[0].userObject, question);
        EXPECT_TRUE(log.answers[0].boxStillShown);
        // No frame has run since the tap, so the box closes within the touch handling itself, just
        // after the answer.
        EXPECT_EQ(box(42), nullptr);
        EXPECT_EQ(MI::currentZOrder(), 0);
    }
}

TEST_F(MessageTest, TheButtonsAreTaggedByModeAndSitJustBelowTheNextPopup)
{
    MI::sharedMI()->showMessageLayer("two", scene, MIMessageLayer::MODE_TWO_BUTTONS, "", nullptr, 5);
    MIMessageLayer* two = box(5);
    ASSERT_NE(two, nullptr);
    engine::Menu* menu = two->getMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 199);
    EXPECT_EQ(menu->getTouchPriority(), MIMessageLayer::MENU_TOUCH_PRIORITY);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    // Tags follow the order in which initCustom() added the buttons, from left to right.
    EXPECT_EQ(menu->getChildren()[0]->getTag(), 1000);
    EXPECT_EQ(menu->getChildren()[1]->getTag(), 1001);
}

TEST_F(MessageTest, TheBoxButtonsWinOverAPopupOpenedAfterIt)
{
    MI::sharedMI()->showMessageLayer("first", scene, MIMessageLayer::MODE_ONE_BUTTON, "", nullptr, 3);
    // Added after the box and so above it, yet the tap must still reach the box's button; its menu
    // has a touch priority of its own, MENU_TOUCH_PRIORITY.
    MIPopupLayer* popup = MIPopupLayer::create(scene);
    scene->addChild(popup);
    tap(480, 200);
    ASSERT_EQ(log.answers.size(), 1u);
    EXPECT_EQ(log.answers[0].messageTag, 3);
}

TEST_F(MessageTest, WithoutAMessageLayerNothingIsShown)
{
    // createMessageLayer() now returns null. The framework logs the failed assertion and carries
    // on, adding no child and leaving the popup counter at 0.
    mi().makeMessageLayers = false;
    engine::ScopedLogCapture capture;
    const std::size_t children = scene->getChildrenCount();
    MI::sharedMI()->showMessageLayer("lost", scene, 0, "", nullptr, 9);
    EXPECT_TRUE(capture.contains("Assert failed: MIMessageLayer cannot be NULL"));
    EXPECT_TRUE(capture.contains("Classes/mi/MI.cpp function:showMessageLayer line:"));
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(MI::currentZOrder(), 0);
}

TEST_F(MessageTest, ABoxOutsideAMainLayerClosesWithoutAnAnswer)
{
    MIPopupLayer* popup = MIPopupLayer::create(scene);
    scene->addChild(popup);
    // adopt() takes over the reference from new instead of adding one. Holding it here keeps the
    // box alive after it closes, so its parent can still be checked.
    engine::RefPtr<MIMessageLayer> orphan = engine::RefPtr<MIMessageLayer>::adopt(new TestMessageLayer());
    ASSERT_TRUE(orphan->init("orphan", scene, 0, "", nullptr, 11));
    // The scene is passed as the owner, but the box hangs under a popup. The parent decides: the
    // tap closes the box and the scene hears nothing.
    popup->addChild(orphan.get());
    tap(480, 200);
    EXPECT_TRUE(log.answers.empty());
    EXPECT_EQ(orphan->getParent(), nullptr);
}
