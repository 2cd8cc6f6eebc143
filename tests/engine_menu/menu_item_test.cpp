/*
 * Checks MenuItem on its own, without a menu or dispatcher: touches are built by hand for
 * containsTouch(), and activate() is called directly. The fixture's pool collects what create()
 * autoreleases, so a test that needs control over an item's lifetime holds a RefPtr or retains it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

using engine::MenuItem;
using engine::RefPtr;
using engine::Touch;
using engine::Vec2;

namespace {

RefPtr<Touch> touchAt(float x, float y)
{
    auto touch = RefPtr<Touch>::adopt(new Touch());
    touch->setTouchInfo(0, x, y);
    return touch;
}

class MenuItemTest : public ::testing::Test {
protected:
    engine::AutoreleasePool pool;
};

TEST_F(MenuItemTest, HitTestUsesTheItemsOwnSpace)
{
    RefPtr<engine::Node> parent(engine::Node::create());
    parent->setPosition(100.f, 100.f);
    parent->setScale(2.f);
    RefPtr<MenuItem> item(MenuItem::create());
    item->setContentSize(engine::Size(40.f, 20.f));
    item->setPosition(0.f, 0.f);  // centred on the parent's origin: world box 80x40 around (100, 100)
    parent->addChild(item.get());

    struct Case {
        float x, y;
        bool inside;
    };
    // The parent's scale doubles the half extents to 40 and 20, so the box spans x 60..140 and y
    // 80..120: (139, 119) is just inside, x = 141 and y = 121 just outside.
    const Case cases[] = {{100.f, 100.f, true}, {139.f, 119.f, true},  {141.f, 100.f, false},
                          {100.f, 121.f, false}, {61.f, 81.f, true},   {59.f, 100.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The temporary RefPtr lives until the end of the full expression, so the raw pointer
        // stays valid for the call.
        EXPECT_EQ(item->containsTouch(touchAt(c.x, c.y).get()), c.inside);
    }

    // A quarter turn swaps the box's extent.
    item->setRotation(90.f);
    EXPECT_TRUE(item->containsTouch(touchAt(100.f, 139.f).get()));
    EXPECT_FALSE(item->containsTouch(touchAt(139.f, 100.f).get()));
    // rect() is in the parent's units and ignores both the rotation and the parent's scale.
    EXPECT_EQ(item->rect(), engine::Rect(-20.f, -10.f, 40.f, 20.f));
}

TEST_F(MenuItemTest, ActivationCallsTheTargetOnlyWhenEnabled)
{
    std::vector<engine::Ref*> senders;
    RefPtr<MenuItem> item(MenuItem::create([&](engine::Ref* sender) { senders.push_back(sender); }));
    item->activate();
    item->setEnabled(false);
    item->activate();
    // One entry after two calls: the disabled activate() must not reach the target.
    EXPECT_EQ(senders, std::vector<engine::Ref*>{item.get()});

    item->setEnabled(true);
    item->setTarget(nullptr);
    item->activate();  // no target: nothing happens
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuItemTest, TargetMayReplaceItselfAndDropTheItem)
{
    int first = 0, second = 0;
    auto* item = MenuItem::create();
    // This reference replaces the pool's, which drain() gives up, and leaves the item with a
    // single owner for the target to release.
    item->retain();
    pool.drain();
    // activate() has to keep both the item and the running callable alive until the call returns:
    // the captured item is still read after setTarget() has replaced the callable that holds it.
    item->setTarget([&, item](engine::Ref*) {
        ++first;
        item->setTarget([&](engine::Ref*) { ++second; });
        item->release();  // the last reference goes while the item is being activated
    });
    item->activate();
    EXPECT_EQ(first, 1);
    // The replacement waits for a later activation.
    EXPECT_EQ(second, 0);
}

}  // namespace
