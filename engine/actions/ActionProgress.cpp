/*
 * Moves a ProgressTimer's percentage in a straight line between two values; one action reads its
 * start value from the timer when it starts, the other is given both ends. On a target that is not
 * a ProgressTimer, update() has no effect.
 */
#include "engine/actions/ActionProgress.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    return autoreleased(new ProgressTo(duration, percentage));
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read anew at each start, so a rerun begins at the timer's current value. From 20 to 80,
    // update(0.25) passes 35 to the timer.
    from_ = timer ? timer->getPercentage() : 0.f;
}

void ProgressTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget())) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::clone() const
{
    return create(getDuration(), to_);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    return autoreleased(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

void ProgressFromTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget())) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return create(getDuration(), from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const
{
    return create(getDuration(), to_, from_);
}

}  // namespace engine
