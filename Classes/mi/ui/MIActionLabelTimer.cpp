/*
 * Runs a number label through a range of values while an action plays. Starting looks up the label
 * interface of the target, and each update then sets the interpolated number. Clones and reversed
 * copies go through create, so they are autoreleased and get their own creation time.
 */
#include "mi/ui/MIActionLabelTimer.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "mi/ui/MIActionLabelTimerDelegate.h"
#include "mi/util/Utils.h"

MIActionLabelTimerFromTo* MIActionLabelTimerFromTo::create(float duration, std::int64_t from, std::int64_t to)
{
    return engine::autoreleased(new MIActionLabelTimerFromTo(duration, from, to));
}

MIActionLabelTimerFromTo::MIActionLabelTimerFromTo(float duration, std::int64_t from, std::int64_t to)
    : engine::ActionInterval(duration), to_(to), from_(from), startTime_(Utils::currentTimeMillis())
{
}

void MIActionLabelTimerFromTo::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
    label_ = dynamic_cast<MIActionLabelTimerDelegate*>(target);
    if (!label_) engine::logError("MIActionLabelTimer: the target is not a number label");
}

void MIActionLabelTimerFromTo::update(float t)
{
    if (!label_ || !getTarget()) return;
    // The cast cuts toward zero: from 3 to 0 at t = 0.5 the value is 1.5 and the label shows 1.
    const float value = static_cast<float>(from_) + static_cast<float>(to_ - from_) * t;
    label_->setNum(static_cast<std::int64_t>(value));
}

MIActionLabelTimerFromTo* MIActionLabelTimerFromTo::clone() const
{
    return create(getDuration(), from_, to_);
}

MIActionLabelTimerFromTo* MIActionLabelTimerFromTo::reverse() const
{
    return create(getDuration(), to_, from_);
}

MIActionLabelTimerTo* MIActionLabelTimerTo::create(float duration, std::int64_t to)
{
    return engine::autoreleased(new MIActionLabelTimerTo(duration, to));
}

MIActionLabelTimerTo::MIActionLabelTimerTo(float duration, std::int64_t to) : MIActionLabelTimerFromTo(duration, 0, to)
{
}

void MIActionLabelTimerTo::startWithTarget(engine::Node* target)
{
    MIActionLabelTimerFromTo::startWithTarget(target);
    // Must follow the base call, which sets label_. It replaces the 0 given by the constructor at
    // every start, so a clone needs only the end value.
    if (label_) from_ = label_->getNum();
}

MIActionLabelTimerTo* MIActionLabelTimerTo::clone() const
{
    return create(getDuration(), to_);
}
