#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts an action on its target
// (`startWithTarget`) when it is run and then calls `step(dt)` once per frame until `isDone()`;
// `update(t)` applies the state at progress t in [0, 1].
//
// Actions are copied with `clone()` (a fresh, unstarted copy) and turned around with `reverse()`;
// both return autoreleased objects, and `reverse()` returns null for actions that have no
// meaningful reverse (absolute ones such as MoveTo).
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Detaches the action from its target; called by the manager when it is done or stopped.
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float t);
    virtual bool isDone() const { return true; }
    virtual Action* clone() const = 0;
    virtual Action* reverse() const;

    Node* getTarget() const { return target_; }
    // The node the action was run on; wrappers hand their target to inner actions.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.f;
};

// Runs an action (an interval action or a repeat-forever) faster or slower; done when the inner
// action is.
class Speed : public Action {
public:
    static Speed* create(Action* inner, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    Action* getInnerAction() const { return inner_; }

    ~Speed() override;

protected:
    Speed(Action* inner, float speed);

private:
    Action* inner_;
    float speed_;
};

}  // namespace engine
