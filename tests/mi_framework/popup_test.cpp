// Popups stack by 100 on the z-order counter and swallow every touch meant for what lies below,
// while their own buttons keep working.
#include "FrameworkFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "mi/MIBlockLayer.h"
#include "mi/MIPopupLayer.h"
#include "mi/util/Utils.h"

using namespace mi_test;

namespace {

class PopupTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        scene = new TestMainLayer("scene", &log);
        switchTo(scene);
    }

    // A 100 x 50 button centred at (x, y) in a menu of `parent`'s, counting its presses.
    engine::MenuItem* button(MILayer* parent, float x, float y, int* presses)
    {
        // The callback keeps the raw pointer, so the caller's counter must live as long as the
        // button can still be tapped.
        engine::MenuItem* item = engine::MenuItem::create([presses](engine::Ref*) { ++*presses; });
        item->setContentSize({100, 50});
        item->setPosition(x, y);
        // A main layer takes the item through its own createMenu; other layers get a separate menu
        // as a child. Both ways lead to a button that answers tap at the given position.
        if (auto* main = dynamic_cast<MIMainLayer*>(parent)) {
            main->createMenu({item});
        } else {
            parent->addChild(engine::Menu::createWithItems({item}));
        }
        return item;
    }

    MIPopupLayer* openPopup()
    {
        // Creating the popup already raises the z-order counter by 100; adding it to the scene
        // only puts it on screen.
        MIPopupLayer* popup = MIPopupLayer::create(scene);
        scene->addChild(popup);
        return popup;
    }

    TestMainLayer* scene = nullptr;
};

}  // namespace

TEST_F(PopupTest, PopupsStackByAHundredAndClosingThemBringsTheCounterBack)
{
    MIPopupLayer* popup = openPopup();
    EXPECT_EQ(popup->getZOrder(), 100);
    // The message box is found again by its tag, 7, and the cast proves that the child is really a
    // message layer. It opens over the first popup, so it gets 100 + 100 = 200.
    MI::sharedMI()->showMessageLayer("sure?", scene, MIMessageLayer::MODE_ONE_BUTTON, "", nullptr, 7);
    auto* box = dynamic_cast<MIMessageLayer*>(scene->getChildByTag(7));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getZOrder(), 200);
    EXPECT_EQ(MI::currentZOrder(), 200);
    // Each removal gives back one step of 100, so closing both layers takes the counter from 200
    // to 0.
    box->removeFromParentAndCleanup(true);
    popup->removeFromParentAndCleanup(true);
    EXPECT_EQ(MI::currentZOrder(), 0);

    // A popup made but never shown gives its step back when it goes.
    MIPopupLayer::create(scene);
    EXPECT_EQ(MI::currentZOrder(), 100);
    // Nothing holds the popup made above, so it is released by the end of the frame, and its
    // destruction returns the 100.
    frames(1);
    EXPECT_EQ(MI::currentZOrder(), 0);
}

TEST_F(PopupTest, TheSceneBelowGetsNoTouchesWhileThePopupsOwnButtonsWork)
{
    int scenePresses = 0;
    int popupPresses = 0;
    // This first tap proves that the button works without a popup; otherwise the unchanged count
    // later would prove nothing.
    button(scene, 100, 100, &scenePresses);
    tap(100, 100);
    EXPECT_EQ(scenePresses, 1);

    MIPopupLayer* popup = openPopup();
    button(popup, 300, 300, &popupPresses);
    // The tap at (100, 100) lands on the scene's button and must be swallowed, while the one at
    // (300, 300) lands on the popup's own button. The scene count therefore stays 1 and the popup
    // count becomes 1.
    tap(100, 100);
    tap(300, 300);
    EXPECT_EQ(scenePresses, 1);
    EXPECT_EQ(popupPresses, 1);

    popup->removeFromParentAndCleanup(true);
    tap(100, 100);
    EXPECT_EQ(scenePresses, 2);
}

TEST_F(PopupTest, AMenuAddedBelowAfterThePopupIsShutOutAgainByResetTouchPriority)
{
    MIPopupLayer* popup = openPopup();
    int presses = 0;
    // Registered after the popup at the same priority, so it is asked first...
    button(scene, 100, 100, &presses);
    tap(100, 100);
    EXPECT_EQ(presses, 1);
    // ...until the popup registers again.
    popup->resetTouchPriority();
    tap(100, 100);
    EXPECT_EQ(presses, 1);
}

TEST_F(PopupTest, TheBlockingLayerSwallowsEverythingUntilHidden)
{
    int presses = 0;
    button(scene, 100, 100, &presses);
    scene->showBlockingLayer();
    EXPECT_TRUE(scene->isBlocking());
    // Showing the layer twice must not stack it: the counter stays at 100 instead of reaching 200,
    // and the single hide below is enough to unblock the scene.
    scene->showBlockingLayer();
    EXPECT_EQ(MI::currentZOrder(), 100);
    tap(100, 100);
    EXPECT_EQ(presses, 0);
    scene->hideBlockingLayer();
    EXPECT_FALSE(scene->isBlocking());
    tap(100, 100);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(MI::currentZOrder(), 0);
}

TEST_F(PopupTest, ABlockLayerLetsTouchesOnItsListedNodesThrough)
{
    int listed = 0;
    int other = 0;
    engine::MenuItem* through = button(scene, 100, 100, &listed);
    // The buttons are 100 wide, so they span x 50 to 150 and 450 to 550. They don't overlap, and
    // each tap can reach only one of them.
    button(scene, 500, 100, &other);
    MIBlockLayer* block = MIBlockLayer::create(scene);
    block->addTouchNode(through);
    scene->addChild(block);
    tap(100, 100);
    tap(500, 100);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(other, 0);
    // With its list emptied, the layer stops blocking altogether, though it is still in the scene:
    // the button that was shut out before now gets its tap.
    block->clearTouchNode();
    tap(500, 100);
    EXPECT_EQ(other, 1);
}

TEST_F(PopupTest, AnActionRunWithBlockingHoldsOffInputUntilItEnds)
{
    int presses = 0;
    button(scene, 100, 100, &presses);
    engine::Node* mover = engine::Node::create();
    scene->addChild(mover);
    Utils::runFiniteActionWithBlocking(mover, engine::DelayTime::create(0.5f), scene);
    EXPECT_TRUE(scene->isBlocking());
    // At 60 frames a second the 0.5 s delay lasts about 30 frames. Ten frames in, the input is
    // still held off; the 25 that follow bring the total to at least 35, past the end.
    frames(10);
    tap(100, 100);
    EXPECT_EQ(presses, 0);
    frames(25);
    EXPECT_FALSE(scene->isBlocking());
    tap(100, 100);
    EXPECT_EQ(presses, 1);
}
