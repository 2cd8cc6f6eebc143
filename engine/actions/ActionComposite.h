#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after the other. A list of more than two becomes nested pairs from the left,
// ((a, b), c); a single action is paired with a zero delay. The hand-over happens at the split
// (the first part's share of the duration): a frame that crosses it finishes the first part at
// t = 1 and starts the second with the remaining time, and an instant part runs exactly once.
class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // Stops at the first null entry; null when the list is empty.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

    ~Sequence() override;

protected:
    Sequence(FiniteTimeAction* first, FiniteTimeAction* second);

    // For sequences with their own hand-over rule: the two parts, the first part's share of the
    // duration (set at start), and the part updated last (-1 before the first update).
    FiniteTimeAction* actions_[2];
    float split_ = 0.f;
    int last_ = -1;
};

// Runs actions at the same time; it lasts as long as its longest part (the shorter part is
// followed by a delay). Lists nest from the left like sequences.
class Spawn : public ActionInterval {
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

    ~Spawn() override;

protected:
    Spawn(FiniteTimeAction* first, FiniteTimeAction* second);

private:
    FiniteTimeAction* one_;
    FiniteTimeAction* two_;
};

// Runs an action `times` times in a row; each round ends at t = 1 and the next starts afresh
// with the time left over in the frame.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned int getTimes() const { return times_; }

    ~Repeat() override;

protected:
    Repeat(FiniteTimeAction* action, unsigned int times);

private:
    FiniteTimeAction* inner_;
    unsigned int times_;
    unsigned int completed_ = 0;
};

// Runs an interval action again and again; never done (stop it or its node). Not a finite action,
// so it cannot be a part of a sequence or spawn.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_; }

    ~RepeatForever() override;

protected:
    explicit RepeatForever(ActionInterval* action);

private:
    ActionInterval* inner_;
};

}  // namespace engine
