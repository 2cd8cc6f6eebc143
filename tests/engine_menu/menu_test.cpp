/*
 * Sends touches through the dispatcher of a running scene and checks which handler gets them.
 * SetUp() builds a scene with a GroundLayer at the bottom and a menu with one button, but leaves
 * the menu unattached so that a test can choose its parent. A test attaches a menu, calls run(),
 * then drives press(), move() and release(). The activations counter shows what the button did,
 * and the touch counts of the ground and popup layers show what got past the menu.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine_core/EngineFixture.h"

using engine::Menu;
using engine::MenuItem;
using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

namespace {

// A popup's touch handling: claims and swallows every touch at -128.
class PopupLayer : public engine::Layer {
public:
    static PopupLayer* create()
    {
        auto* layer = new PopupLayer();
        layer->init();
        // In this mode a touch arrives at onTouchBegan(), whose true result claims it. GroundLayer
        // sets no mode and receives touches in lists.
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(-128);
        layer->setSwallowsTouches(true);
        layer->setTouchEnabled(true);
        return engine::autoreleased(layer);
    }
    bool onTouchBegan(Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

// What reaches the scene below everything: the battle's kind of multi-touch handler.
class GroundLayer : public engine::Layer {
public:
    static GroundLayer* create()
    {
        auto* layer = new GroundLayer();
        layer->init();
        layer->setTouchEnabled(true);
        return engine::autoreleased(layer);
    }
    // Counts touches, not calls, so a list of two adds two.
    void onTouchesBegan(const engine::TouchList& list) override { touches += int(list.size()); }
    int touches = 0;
};

// The node pointers below hold no reference. A test that removes a node and still reads it
// afterwards must take a RefPtr first.
class MenuTest : public engine_test::EngineTest {
protected:
    // Some tests call this again after director().reset() to give each case a new scene. That
    // zeroes activations, while nextId keeps counting.
    void SetUp() override
    {
        EngineTest::SetUp();
        activations = 0;
        scene = engine::Scene::create();
        ground = GroundLayer::create();
        scene->addChild(ground, -1);
        item = makeItem();
        menu = Menu::createWithItems({item});
    }

    // A 100x50 button centred in the 960x640 window: x 430..530, y 295..345.
    MenuItem* makeItem(Vec2 centre = {480.f, 320.f}, int* counter = nullptr)
    {
        int* target = counter ? counter : &activations;
        // The lambda keeps the counter's address, so the counter must outlive the last activation
        // of the button.
        auto* button = MenuItem::create([target](engine::Ref*) { ++*target; });
        button->setContentSize(engine::Size(100.f, 50.f));
        button->setPosition(centre);
        return button;
    }

    // Starts the scene and steps one frame before any touch is sent. Menus are attached before
    // this call.
    void run()
    {
        director().runWithScene(scene);
        frames(1);
    }

    engine::TouchDispatcher& dispatcher() { return *director().getTouchDispatcher(); }

    RefPtr<Touch> press(Vec2 at)
    {
        auto touch = RefPtr<Touch>::adopt(new Touch());
        // Each press gets an id of its own, starting at 1. The caller keeps the returned Touch and
        // passes the same object to move() and release(), as one finger's gesture.
        touch->setTouchInfo(++nextId, at.x, at.y);
        dispatcher().touchesBegan({touch.get()});
        return touch;
    }
    void move(Touch* touch, Vec2 to)
    {
        // Keeps the id, so the dispatcher sees the same finger at a new place.
        touch->setTouchInfo(touch->getID(), to.x, to.y);
        dispatcher().touchesMoved({touch});
    }
    void release(Touch* touch, Vec2 at)
    {
        touch->setTouchInfo(touch->getID(), at.x, at.y);
        dispatcher().touchesEnded({touch});
    }
    void tap(Vec2 at)
    {
        auto touch = press(at);
        release(touch.get(), at);
    }

    engine::Scene* scene = nullptr;
    GroundLayer* ground = nullptr;
    MenuItem* item = nullptr;
    Menu* menu = nullptr;
    int activations = 0;
    int nextId = 0;
};

TEST_F(MenuTest, PressMoveReleasePaths)
{
    struct Case {
        const char* title;
        std::vector<Vec2> path;  // press, moves, release
        // One character per point of the path: S while the item is selected, - while it is not.
        const char* selectedAfterEachStep;
        int activations;
    };
    // The edge point is the button's far corner, 480 + 50 and 320 + 25, and counts as inside.
    const Vec2 inside{480.f, 320.f}, edge{530.f, 345.f}, outside{700.f, 320.f};
    // "Move out and back in" gives S on the press, - outside, S on the return and - after the
    // lift, with one activation. The lift that lands outside without a move shows that the release
    // position is tested by itself. A touch that starts outside never picks up the item, even when
    // it ends on it.
    const Case cases[] = {
        {"press and release inside", {inside, inside}, "S-", 1},
        {"release on the edge", {inside, edge, edge}, "SS-", 1},
        {"move out, release outside", {inside, outside, outside}, "S--", 0},
        {"move out and back in", {inside, outside, inside, inside}, "S-S-", 1},
        {"lift lands outside without a move", {inside, outside}, "S-", 0},
        {"press outside, slide in", {outside, inside, inside}, "---", 0},
    };
    scene->addChild(menu);
    run();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        activations = 0;
        std::string states;
        auto touch = press(c.path.front());
        states += item->isSelected() ? "S" : "-";
        // Stops before the last point, which belongs to the release; a path of two points has no
        // moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            move(touch.get(), c.path[i]);
            states += item->isSelected() ? "S" : "-";
        }
        release(touch.get(), c.path.back());
        states += item->isSelected() ? "S" : "-";
        EXPECT_EQ(states, c.selectedAfterEachStep);
        EXPECT_EQ(activations, c.activations);
        // The menu must let go of its item after any of these paths, or the next case would start
        // with one still held.
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
    }
}

TEST_F(MenuTest, UnavailableItemsNeitherSelectNorActivateAndLetTheTouchThrough)
{
    struct Case {
        const char* title;
        // Runs after the scene has started, so the change has to take effect on a menu that is
        // already receiving touches.
        std::function<void(MenuItem*, Menu*)> setup;
        bool taken;
    };
    const Case cases[] = {
        {"available", [](MenuItem*, Menu*) {}, true},
        {"disabled item", [](MenuItem* i, Menu*) { i->setEnabled(false); }, false},
        {"invisible item", [](MenuItem* i, Menu*) { i->setVisible(false); }, false},
        {"invisible menu", [](MenuItem*, Menu* m) { m->setVisible(false); }, false},
        {"invisible ancestor", [](MenuItem*, Menu* m) { m->getParent()->setVisible(false); }, false},
        {"disabled menu", [](MenuItem*, Menu* m) { m->setEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        director().reset();
        SetUp();
        // The menu gets a parent besides the scene so that the ancestor case can hide it without
        // hiding the ground layer, which must still count the touch.
        auto* holder = engine::Node::create();
        scene->addChild(holder);
        holder->addChild(menu);
        run();
        c.setup(item, menu);
        auto touch = press({480.f, 320.f});
        EXPECT_EQ(item->isSelected(), c.taken);
        release(touch.get(), {480.f, 320.f});
        // The touch has one receiver: the button when it is available, otherwise the ground.
        EXPECT_EQ(activations, c.taken ? 1 : 0);
        EXPECT_EQ(ground->touches, c.taken ? 0 : 1);
    }
}

TEST_F(MenuTest, ItemDisabledDuringThePressDoesNotActivate)
{
    scene->addChild(menu);
    run();
    auto touch = press({480.f, 320.f});
    // The item was selected while enabled, so the release has to check again instead of relying on
    // the press.
    item->setEnabled(false);
    release(touch.get(), {480.f, 320.f});
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, HandlerPriorityAgainstAPopup)
{
    struct Case {
        const char* title;
        // Lower values are served first: INT_MIN comes before the popup's -128.
        int priority;
        bool menuInsidePopup;  // registered after the popup
        bool raiseAfterEntering;
        int activations;
    };
    // The first two rows share a priority and differ in where the menu is attached. At z 99 beside
    // the popup it enters first and loses; as the popup's child it enters later and wins. The last
    // row changes the priority after run(), so an existing registration has to be moved.
    const Case cases[] = {
        {"scene menu under a popup is blocked", Menu::kDefaultHandlerPriority, false, false, 0},
        {"popup's own menu, registered after it, precedes it", Menu::kDefaultHandlerPriority, true, false, 1},
        {"most urgent menu wins although registered first", INT_MIN, false, false, 1},
        {"raised while running", INT_MIN, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        director().reset();
        SetUp();
        if (!c.raiseAfterEntering) menu->setHandlerPriority(c.priority);
        auto* popup = PopupLayer::create();
        if (c.menuInsidePopup) {
            scene->addChild(popup, 100);
            popup->addChild(menu, 99);
        } else {
            scene->addChild(menu, 99);
            scene->addChild(popup, 100);
        }
        run();
        if (c.raiseAfterEntering) menu->setHandlerPriority(c.priority);
        EXPECT_EQ(menu->getHandlerPriority(), c.priority);
        tap({480.f, 320.f});
        EXPECT_EQ(activations, c.activations);
        // Exactly one of the two gets the first tap. If the menu wins, the popup's count goes 0,
        // then 1 with the second tap; if the popup wins, it goes 1, then 2.
        EXPECT_EQ(popup->touches, c.activations ? 0 : 1);
        // Off the buttons the popup still takes every touch.
        tap({100.f, 100.f});
        EXPECT_EQ(popup->touches, c.activations ? 1 : 2);
        // The popup swallows what it claims, so neither tap gets down to the ground.
        EXPECT_EQ(ground->touches, 0);
    }
}

TEST_F(MenuTest, TopmostOverlappingItemWins)
{
    int lower = 0, upper = 0;
    auto* below = makeItem({480.f, 320.f}, &lower);
    auto* above = makeItem({500.f, 320.f}, &upper);
    auto* twoItems = Menu::create();
    // Added in reverse, so that the z order and not the order of adding decides. The boxes span x
    // 450..550 and 430..530: 490 lies in both, 440 in the lower one alone.
    twoItems->addChild(above, 2);
    twoItems->addChild(below, 1);
    scene->addChild(twoItems);
    run();
    tap({490.f, 320.f});  // on both
    tap({440.f, 320.f});  // on the lower one only
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
}

TEST_F(MenuTest, ActivationMayRemoveTheMenu)
{
    item->setTarget([this](engine::Ref*) {
        ++activations;
        // Runs while the menu is still handling the release, so the menu and its item must survive
        // until that call returns.
        menu->removeFromParentAndCleanup(true);
    });
    scene->addChild(menu);
    run();
    tap({480.f, 320.f});
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(dispatcher().isRegistered(menu));
    tap({480.f, 320.f});
    EXPECT_EQ(activations, 1);
    // Just the second tap arrives here; the first was taken by the menu before it went away.
    EXPECT_EQ(ground->touches, 1);
}

TEST_F(MenuTest, LeavingTheSceneMidPressUnselectsWithoutActivating)
{
    scene->addChild(menu);
    run();
    // Removal drops the parent's reference; this one keeps the menu, and through it the item,
    // readable afterwards.
    RefPtr<Menu> keep(menu);
    auto touch = press({480.f, 320.f});
    EXPECT_TRUE(item->isSelected());
    menu->removeFromParentAndCleanup(true);
    EXPECT_FALSE(item->isSelected());
    // The finger is still down when the menu leaves, so its lift comes late and must find nothing
    // to activate.
    release(touch.get(), {480.f, 320.f});
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, ItemRemovedMidPressIsNotActivated)
{
    scene->addChild(menu);
    run();
    auto touch = press({480.f, 320.f});
    // Taken before the removal, which would otherwise drop the menu's reference to an item that is
    // read below.
    RefPtr<MenuItem> keep(item);
    menu->removeChild(item, true);
    EXPECT_FALSE(item->isSelected());
    release(touch.get(), {480.f, 320.f});
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, SecondFingerPassesThroughWhileAnItemIsHeld)
{
    scene->addChild(menu);
    run();
    auto first = press({480.f, 320.f});
    // This point lies on the same button, yet the menu declines it while the first finger holds
    // the item, and the touch goes on to the ground.
    auto second = press({490.f, 330.f});
    EXPECT_EQ(ground->touches, 1);
    release(second.get(), {490.f, 330.f});
    // Lifting the second finger must not count as the first one's release.
    EXPECT_EQ(activations, 0);
    release(first.get(), {480.f, 320.f});
    EXPECT_EQ(activations, 1);
}

}  // namespace
