#pragma once

#include <functional>

#include "engine/scene/NodeRGBA.h"

namespace engine {

class Touch;

// A button of a Menu: the menu reports press state through `selected`/`unselected` and a release
// on the item through `activate`, which calls the target. Subclasses that show images swap them
// in `selected`, `unselected` and `setEnabled`.
class MenuItem : public NodeRGBA {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback target = nullptr);
    bool initWithTarget(Callback target);

    // Replaces the target; an empty one makes activation do nothing.
    void setTarget(Callback target) { target_ = std::move(target); }
    bool hasTarget() const { return static_cast<bool>(target_); }

    // Calls the target with this item as sender, when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Whether a touch lies on the item's content box (in the item's own space, so scale and
    // rotation count).
    bool containsTouch(const Touch* touch) const;
    // The content box in the parent's space, ignoring rotation.
    Rect rect() const;

protected:
    MenuItem() = default;

private:
    Callback target_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
