/*
 * Holds the default behaviour of actions, which remember their target and change nothing, and the
 * Speed wrapper, which passes start, step and stop on to an inner action with the time scaled.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    originalTarget_ = target;
}

void Action::stop()
{
    // originalTarget_ is kept, so it can still be asked for after the stop.
    target_ = nullptr;
}

void Action::step(float)
{
}

void Action::update(float)
{
}

Action* Action::reverse() const
{
    return nullptr;
}

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    return nullptr;
}

// --- Speed ------------------------------------------------------------------------------------

Speed* Speed::create(Action* inner, float speed)
{
    if (!inner) {
        logError("Speed::create: null action");
        return nullptr;
    }
    return autoreleased(new Speed(inner, speed));
}

Speed::Speed(Action* inner, float speed) : inner_(inner), speed_(speed)
{
    // Keeps the inner action alive as long as the wrapper; the destructor gives this reference
    // back.
    inner_->retain();
}

Speed::~Speed()
{
    inner_->release();
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop()
{
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    // At speed 2 a step of 0.1 s counts as 0.2 s for the inner action; at 0 it stands still.
    inner_->step(dt * speed_);
}

bool Speed::isDone() const
{
    return inner_->isDone();
}

Speed* Speed::clone() const
{
    Action* copy = inner_->clone();
    return copy ? create(copy, speed_) : nullptr;
}

Speed* Speed::reverse() const
{
    Action* reversed = inner_->reverse();
    // An inner action without a reverse makes the wrapper irreversible too.
    return reversed ? create(reversed, speed_) : nullptr;
}

}  // namespace engine
