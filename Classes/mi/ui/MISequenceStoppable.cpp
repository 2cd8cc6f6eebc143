/*
 * Plays two finite actions one after the other and lets either end before its time. Longer lists
 * become nested pairs, each pair being an action itself. update turns the overall time into the
 * current part's own time by means of split_, where the second part begins, while last_ tells
 * which part ran last, -1 meaning none yet.
 */
#include "mi/ui/MISequenceStoppable.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"

ExtraAction* ExtraAction::create()
{
    return engine::autoreleased(new ExtraAction());
}

void ExtraAction::update(float) {}

void ExtraAction::step(float) {}

ExtraAction* ExtraAction::clone() const
{
    return create();
}

ExtraAction* ExtraAction::reverse() const
{
    return create();
}

MISequenceStoppable* MISequenceStoppable::createWithTwoActions(engine::FiniteTimeAction* first,
                                                               engine::FiniteTimeAction* second)
{
    if (!first || !second) {
        engine::logError("MISequenceStoppable::createWithTwoActions: null action");
        return nullptr;
    }
    return engine::autoreleased(new MISequenceStoppable(first, second));
}

MISequenceStoppable* MISequenceStoppable::create(const std::vector<engine::FiniteTimeAction*>& actions)
{
    // Only the entries before the first null count: (a, null, b) is treated as a alone.
    std::size_t count = 0;
    while (count < actions.size() && actions[count]) ++count;
    if (count == 0) return nullptr;
    if (count == 1) return createWithTwoActions(actions[0], ExtraAction::create());
    MISequenceStoppable* result = createWithTwoActions(actions[0], actions[1]);
    for (std::size_t i = 2; i < count && result; ++i) result = createWithTwoActions(result, actions[i]);
    return result;
}

MISequenceStoppable* MISequenceStoppable::create(const engine::Array* actions)
{
    std::vector<engine::FiniteTimeAction*> list;
    if (actions) {
        list.reserve(actions->count());
        for (engine::Ref* object : *actions) {
            auto* action = dynamic_cast<engine::FiniteTimeAction*>(object);
            // Entries before the wrong one are kept, so the sequence is built from that shorter
            // list.
            if (!action) {
                engine::logError("MISequenceStoppable::create: not a finite action");
                break;
            }
            list.push_back(action);
        }
    }
    return create(list);
}

void MISequenceStoppable::update(float t)
{
    int found = 0;
    float local = 1.f;
    if (t < split_) {
        found = 0;
        local = split_ > 0.f ? t / split_ : 1.f;
    } else {
        found = 1;
        // With split_ at 0.25, t = 0.5 gives (0.5 - 0.25) / 0.75, a third of the second part. When
        // split_ is 1 the second part has no time of its own and goes straight to its end, which
        // also avoids dividing by zero.
        local = split_ < 1.f ? (t - split_) / (1.f - split_) : 1.f;
    }

    // An inner step may stop this sequence (a call-back removing the node); it then has no target.
    if (found == 1) {
        // A long step can jump over the whole first part. It is still started, brought to its end
        // and stopped, so that its effect is not lost.
        if (last_ == -1) {
            actions_[0]->startWithTarget(target_);
            actions_[0]->update(1.f);
            actions_[0]->stop();
        } else if (last_ == 0) {
            actions_[0]->update(1.f);
            actions_[0]->stop();
        }
    }
    if (!target_) return;

    if (found == last_ && actions_[found]->isDone()) {
        // The current part is over before its time: the rest of its share is skipped.
        split_ = t;
        if (found == 1) setElapsed(getDuration());
        return;
    }
    // A part is started only on the change to it; later updates just advance it.
    if (found != last_) actions_[found]->startWithTarget(target_);
    last_ = found;
    actions_[found]->update(local);
}

MISequenceStoppable* MISequenceStoppable::clone() const
{
    engine::FiniteTimeAction* a = actions_[0]->clone();
    engine::FiniteTimeAction* b = actions_[1]->clone();
    return a && b ? createWithTwoActions(a, b) : nullptr;
}

MISequenceStoppable* MISequenceStoppable::reverse() const
{
    // The order is exchanged as well: (a, b) becomes b reversed, then a reversed. If either part
    // has no reverse, the result is null.
    engine::FiniteTimeAction* b = actions_[1]->reverse();
    engine::FiniteTimeAction* a = actions_[0]->reverse();
    return a && b ? createWithTwoActions(b, a) : nullptr;
}
