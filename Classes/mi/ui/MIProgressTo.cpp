/*
 * Animates a percentage on either of two kinds of bar. The base action resolves the target at the
 * start into bar_ or timer_, never both, and the update methods of the derived actions write
 * evenly spaced values through it.
 */
#include "mi/ui/MIProgressTo.h"

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"
#include "mi/ui/MIProgressTimerExProtocol.h"

void MIProgressAction::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    bar_ = dynamic_cast<MIProgressTimerExProtocol*>(target);
    // Both pointers are assigned on each start, so a rerun on another target keeps nothing of the
    // old one.
    timer_ = bar_ ? nullptr : dynamic_cast<engine::ProgressTimer*>(target);
    if (!bar_ && !timer_) engine::logError("MIProgressAction: the target shows no percentage");
}

float MIProgressAction::targetPercentage() const
{
    if (bar_) return bar_->getPercentage();
    if (timer_) return timer_->getPercentage();
    return 0.f;
}

void MIProgressAction::setTargetPercentage(float percentage)
{
    // bar_ and timer_ keep their values when the action loses its target, so this check prevents
    // writing to the old node.
    if (!getTarget()) return;
    if (bar_) {
        bar_->setPercentage(percentage);
    } else if (timer_) {
        timer_->setPercentage(percentage);
    }
}

MIProgressTo* MIProgressTo::create(float duration, float to)
{
    return engine::autoreleased(new MIProgressTo(duration, to));
}

void MIProgressTo::startWithTarget(engine::Node* target)
{
    MIProgressAction::startWithTarget(target);
    // This has to follow the base call, which finds the bar to read from.
    from_ = targetPercentage();
    if (from_ == 100.f) from_ = 0.f;
}

void MIProgressTo::update(float t)
{
    // From 40 to 100, t = 0.5 gives 70.
    setTargetPercentage(from_ + (to_ - from_) * t);
}

MIProgressTo* MIProgressTo::clone() const
{
    return create(getDuration(), to_);
}

MIProgressFromTo* MIProgressFromTo::create(float duration, float from, float to)
{
    return engine::autoreleased(new MIProgressFromTo(duration, from, to));
}

void MIProgressFromTo::update(float t)
{
    setTargetPercentage(from_ + (to_ - from_) * t);
}

MIProgressFromTo* MIProgressFromTo::clone() const
{
    return create(getDuration(), from_, to_);
}

MIProgressFromTo* MIProgressFromTo::reverse() const
{
    return create(getDuration(), to_, from_);
}
