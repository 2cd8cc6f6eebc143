#include "engine/actions/ActionInterval.h"

#include "engine/platform/Scheduler.h"

namespace engine {

ActionInterval::ActionInterval(float duration)
{
    initWithDuration(duration);
}

void ActionInterval::initWithDuration(float duration)
{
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

void ActionInterval::step(float dt)
{
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.f;
    } else {
        elapsed_ += dt;
    }
    float t = 1.f;
    if (elapsed_ + Scheduler::kTimeEpsilon < duration_) {
        t = elapsed_ / duration_;
        if (t < 0.f) t = 0.f;
    }
    update(t);
}

bool ActionInterval::isDone() const
{
    return elapsed_ + Scheduler::kTimeEpsilon >= duration_;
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
