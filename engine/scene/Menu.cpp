/*
 * Turns touches into press state and activation for the item children. An accepted touch sets
 * `tracking_`, and the move, end and cancel handlers do nothing unless it is set. `selectedItem_`
 * is the item under the finger and becomes null when the finger slides off, so a press can be in
 * progress with no item selected. Each path that ends a press goes through `finishTracking`.
 */
#include "engine/scene/Menu.h"

#include "engine/input/Touch.h"

namespace engine {

Menu* Menu::create()
{
    return createWithArray({});
}

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items)
{
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        menu->release();
        return nullptr;
    }
    return autoreleased(menu);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    for (MenuItem* item : items) {
        // Null entries are skipped. Each item keeps its own z-order, so the order of the list only
        // decides between items of equal z-order.
        if (item) addChild(item);
    }
    selectedItem_ = nullptr;
    tracking_ = false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::onExit()
{
    // A press cut short by leaving the scene must not leave its item looking pressed.
    if (tracking_ && selectedItem_) selectedItem_->unselected();
    // Must follow the `unselected` call, because it clears the pointer that call needs.
    finishTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // `tracking_` stays set, so the finger that held the removed item can still slide onto another
    // one and press it.
    if (child && child == selectedItem_.get()) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup)
{
    if (selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    Layer::removeAllChildrenWithCleanup(cleanup);
}

bool Menu::isShownOnScreen() const
{
    // `isVisible` is each node's own flag and does not reflect a hidden ancestor, so the whole
    // parent chain is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    const auto& children = getChildren();
    // Children are sorted by z-order, so the last hit is the one drawn on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsTouch(touch)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    if (tracking_ || !enabled_ || !isRunning() || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    selectedItem_.reset(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (tracking_) followTouch(touch);
}

void Menu::followTouch(const Touch* touch)
{
    MenuItem* current = itemForTouch(touch);
    // Also covers a finger that stays off the items, where both pointers are null.
    if (current == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset(current);
    if (current) current->selected();
}

void Menu::onTouchEnded(Touch* touch)
{
    if (!tracking_) return;
    // The lift may land elsewhere than the last move reported.
    followTouch(touch);
    // Take the item out first: activation may remove it, this menu or the whole scene.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    finishTracking();
    // Null when the finger lifts off the items: the press then ends without activating anything.
    if (item) {
        // Unselected first, so the target sees the item already released.
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* /*touch*/)
{
    if (!tracking_) return;
    RefPtr<MenuItem> item = std::move(selectedItem_);
    finishTracking();
    if (item) item->unselected();
}

void Menu::finishTracking()
{
    tracking_ = false;
    selectedItem_ = nullptr;
}

}  // namespace engine
