#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action that runs over a duration. Time rule: the first step after start counts as dt = 0
// (it applies the start state, whatever time the frame took), every later step adds its dt; the
// action is done when the elapsed time reaches the duration (within Scheduler::kTimeEpsilon), and
// its last step applies t = 1 exactly.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    float getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    explicit ActionInterval(float duration);
    void initWithDuration(float duration);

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
