#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

class MIActionLabelTimerDelegate;

// Counts a label's number from one value to another over the duration. The value at progress t
// is from + (to - from) * t in single precision, truncated: a count-down of 3 in 3 s shows 3 on
// its first frame, 2, 1 and then 0 for its last second. The target must be a number label
// (MIActionLabelTimerDelegate); another target is logged and left alone.
class MIActionLabelTimerFromTo : public engine::ActionInterval {
public:
    static MIActionLabelTimerFromTo* create(float duration, std::int64_t from, std::int64_t to);

    // The wall-clock time of creation, in milliseconds.
    virtual std::int64_t getStartTime() const { return startTime_; }
    virtual void setStartTime(std::int64_t time) { startTime_ = time; }

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    MIActionLabelTimerFromTo* clone() const override;
    MIActionLabelTimerFromTo* reverse() const override;

    std::int64_t getFrom() const { return from_; }
    std::int64_t getTo() const { return to_; }

protected:
    MIActionLabelTimerFromTo(float duration, std::int64_t from, std::int64_t to);

    std::int64_t to_;
    std::int64_t from_;
    std::int64_t startTime_;
    MIActionLabelTimerDelegate* label_ = nullptr;  // the target, while running
};

// The same from whatever number the label shows when the action starts.
class MIActionLabelTimerTo : public MIActionLabelTimerFromTo {
public:
    static MIActionLabelTimerTo* create(float duration, std::int64_t to);

    void startWithTarget(engine::Node* target) override;
    MIActionLabelTimerTo* clone() const override;
    MIActionLabelTimerTo* reverse() const override { return nullptr; }

protected:
    MIActionLabelTimerTo(float duration, std::int64_t to);
};
