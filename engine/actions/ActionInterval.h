#pragma once

#include "engine/actions/Action.h"
#include "engine/platform/Scheduler.h"

namespace engine {

// An action that runs over a duration. Time rule: the first step after start counts as dt = 0
// (it applies the start state, whatever time the frame took), every later step adds its dt; the
// action is done when the elapsed time reaches the duration (within Scheduler::kTimeEpsilon), and
// its last step applies t = 1 exactly.
//
// `step` and `isDone` are final (and inline): wrappers step their inner actions without a virtual
// call. Subclasses shape an action through `update`; one that ends early moves its elapsed time to
// the duration (`setElapsed`).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) final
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
    bool isDone() const final { return elapsed_ + Scheduler::kTimeEpsilon >= duration_; }
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    float getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    explicit ActionInterval(float duration);
    void initWithDuration(float duration);
    void setElapsed(float elapsed) { elapsed_ = elapsed; }

private:
    float elapsed_ = 0.f;
    bool firstTick_ = true;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
