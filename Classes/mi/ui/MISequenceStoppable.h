#pragma once

#include <vector>

#include "engine/actions/ActionComposite.h"

namespace engine {
class Array;
}

// A zero-length action that does nothing: the partner of a lone action in a stoppable sequence.
class ExtraAction : public engine::FiniteTimeAction {
public:
    static ExtraAction* create();

    void update(float t) override;
    void step(float dt) override;
    ExtraAction* clone() const override;
    ExtraAction* reverse() const override;

protected:
    ExtraAction() = default;
};

// A sequence of two actions that ends early when its current part is already done: a first part
// that finishes before its share of the time hands over to the second at once, and an instant
// second part (a call-back) runs once and then ends the whole sequence at the next update. There
// is no running backwards.
class MISequenceStoppable : public engine::Sequence {
public:
    static MISequenceStoppable* createWithTwoActions(engine::FiniteTimeAction* first,
                                                     engine::FiniteTimeAction* second);
    // Nested pairs from the left, ((a, b), c) …; one action is paired with an ExtraAction; stops
    // at the first null entry; null when the list is empty.
    static MISequenceStoppable* create(const std::vector<engine::FiniteTimeAction*>& actions);
    static MISequenceStoppable* create(const engine::Array* actions);
    template <typename... Rest>
    static MISequenceStoppable* create(engine::FiniteTimeAction* first, Rest... rest)
    {
        return create(std::vector<engine::FiniteTimeAction*>{first, static_cast<engine::FiniteTimeAction*>(rest)...});
    }

    void update(float t) override;
    MISequenceStoppable* clone() const override;
    MISequenceStoppable* reverse() const override;

protected:
    MISequenceStoppable(engine::FiniteTimeAction* first, engine::FiniteTimeAction* second)
        : engine::Sequence(first, second)
    {
    }
};
