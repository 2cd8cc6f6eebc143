#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// A layer of buttons. It takes single touches at its handler priority (default
// kDefaultHandlerPriority), swallowing those that land on an enabled, visible item: the item is
// selected while the finger is on it, unselected when the finger leaves and selected again when
// it comes back, and activated when the finger lifts on it. One press at a time: other fingers
// pass through while an item is held. Like every layer it sits by its corner (at (0, 0) unless
// placed) and covers the window.
class Menu : public Layer {
public:
    static constexpr int kDefaultHandlerPriority = -128;

    static Menu* create();
    static Menu* createWithItems(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    // Re-registers at once when the menu is already taking touches (so it then precedes the
    // handlers of equal priority registered before).
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    int getHandlerPriority() const { return getTouchPriority(); }

    // A disabled menu takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The item being pressed, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    Menu() = default;

    // The topmost enabled, visible item under the touch.
    MenuItem* itemForTouch(const Touch* touch) const;

private:
    bool isShownOnScreen() const;
    void followTouch(const Touch* touch);
    void finishTracking();

    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace engine
