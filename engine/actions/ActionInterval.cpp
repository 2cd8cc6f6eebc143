/*
 * Keeps the clock of actions that last: each start sets the elapsed time back to zero and marks
 * the next step as the first, so one object can run many times.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

ActionInterval::ActionInterval(float duration)
{
    initWithDuration(duration);
}

void ActionInterval::initWithDuration(float duration)
{
    // Negative or NaN lengths become 0, and the first step then applies t = 1.
    duration_ = duration > 0.f ? duration : 0.f;
    elapsed_ = 0.f;
    firstTick_ = true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.f;
    firstTick_ = true;
}

ActionInterval* ActionInterval::reverse() const
{
    return nullptr;
}

DelayTime* DelayTime::create(float duration)
{
    return autoreleased(new DelayTime(duration));
}

DelayTime* DelayTime::clone() const
{
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const
{
    return create(getDuration());
}

}  // namespace engine
