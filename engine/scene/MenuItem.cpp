/*
 * Implements the basic button: it hit-tests touches in its own space and calls its target when
 * activated while enabled.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace engine {

MenuItem* MenuItem::create(Callback target)
{
    auto* item = new MenuItem();
    item->initWithTarget(std::move(target));
    return autoreleased(item);
}

bool MenuItem::initWithTarget(Callback target)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    target_ = std::move(target);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !target_) return;
    // The target may replace itself or drop the last reference to this item.
    RefPtr<MenuItem> keepAlive(this);
    Callback target = target_;
    target(this);
}

bool MenuItem::containsTouch(const Touch* touch) const
{
    if (!touch) return false;
    const Vec2 local = convertTouchToNodeSpace(touch);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

Rect MenuItem::rect() const
{
    // The position marks either the corner or the anchor point. For a 100 by 40 item at (200, 50)
    // anchored at its centre, the origin is (200 - 50, 50 - 20) = (150, 30).
    const Vec2 origin = isIgnoreAnchorPointForPosition() ? getPosition()
                                                         : getPosition() - getAnchorPointInPoints();
    return Rect(origin, getContentSize());
}

}  // namespace engine
