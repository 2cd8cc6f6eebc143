/*
 * Builds larger actions out of smaller ones: in order, side by side, or repeated. The factories
 * refuse null parts, and the constructors retain what they hold until the destructor. Most
 * composites drive their parts through update, turning their own progress into each part's
 * progress, so a part's own clock does not run; RepeatForever instead passes dt to its inner
 * action's step. A part is started before it is updated and stopped when its turn ends. A part's
 * update may run a callback that stops the whole composite, so target_ is checked again before
 * work goes on.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/Scheduler.h"

namespace engine {

namespace {

// Folds a list from the left with `pair`, stopping at the first null.
template <typename T, typename Pair>
T* foldLeft(const std::vector<FiniteTimeAction*>& actions, Pair pair, const char* what)
{
    // Only the leading non-null entries count: {a, b, null, c} gives 2, and c is ignored.
    std::size_t count = 0;
    while (count < actions.size() && actions[count]) ++count;
    if (count == 0) {
        logError("%s::create: no actions", what);
        return nullptr;
    }
    // A pair needs two parts; the zero delay fills the second place without adding time.
    if (count == 1) return pair(actions[0], DelayTime::create(0.f));
    T* result = pair(actions[0], actions[1]);
    for (std::size_t i = 2; i < count && result; ++i) result = pair(result, actions[i]);
    return result;
}

}  // namespace

// --- Sequence ---------------------------------------------------------------------------------

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    if (!first || !second) {
        logError("Sequence::createWithTwoActions: null action");
        return nullptr;
    }
    return autoreleased(new Sequence(first, second));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return foldLeft<Sequence>(actions, &Sequence::createWithTwoActions, "Sequence");
}

Sequence::Sequence(FiniteTimeAction* first, FiniteTimeAction* second)
    : ActionInterval(first->getDuration() + second->getDuration()), actions_{first, second}
{
    // The parts are retained here because the factories hand out autoreleased objects. The total
    // length was fixed from their durations above, so changing a part's duration later does not
    // move it.
    first->retain();
    second->retain();
}

Sequence::~Sequence()
{
    actions_[0]->release();
    actions_[1]->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    float total = getDuration();
    // Parts of 1 s and 3 s give a split of 0.25. With no total length the split is 0, so the first
    // update goes straight to the second part and runs the first on the way.
    split_ = total > 0.f ? actions_[0]->getDuration() / total : 0.f;
    // Forgets the part of an earlier run, so that a restarted sequence plays both parts again.
    last_ = -1;
}

void Sequence::stop()
{
    // A sequence stopped before its first update has no current part to stop.
    if (last_ != -1) actions_[last_]->stop();
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    int found = 0;
    float local = 0.f;
    // Progress within kTimeEpsilon of the split counts as having reached it.
    float slack = getDuration() > 0.f ? Scheduler::kTimeEpsilon / getDuration() : 0.f;
    if (t + slack < split_) {
        found = 0;
        local = t / split_;
    } else {
        found = 1;
        // With parts of 1 s and 3 s, t = 0.5 gives (0.5 - 0.25) / 0.75, a third of the second
        // part. A split of 1 means the second part has no length, and dividing would be by zero.
        // The max is needed because the slack can choose this branch slightly before the split.
        local = split_ >= 1.f ? 1.f : std::max(0.f, (t - split_) / (1.f - split_));
    }

    // Any inner step may stop this sequence (a callback removing the node); it then has no target.
    if (found == 1) {
        if (last_ == -1) {
            // The first part was skipped over entirely: it still runs, and ends.
            actions_[0]->startWithTarget(target_);
            actions_[0]->update(1.f);
            actions_[0]->stop();
        } else if (last_ == 0) {
            // The last frame usually left the first part short of its end, so it is brought to
            // exactly 1 before the hand-over.
            actions_[0]->update(1.f);
            actions_[0]->stop();
        }
    } else if (last_ == 1) {
        // Running backwards (inside a reversed or eased parent): rewind the second part.
        actions_[1]->update(0.f);
        actions_[1]->stop();
    }
    if (!target_) return;

    // Keeps an instant part from running again on later frames. Since update does not advance an
    // interval part's elapsed time, such a part reports done here only if it has practically no
    // length or has moved its elapsed time itself.
    if (found == last_ && actions_[found]->isDone()) return;
    if (found != last_) actions_[found]->startWithTarget(target_);
    // Recorded before the update, so that if a callback in it stops the sequence, stop() reaches
    // the part that is running.
    last_ = found;
    actions_[found]->update(local);
}

Sequence* Sequence::clone() const
{
    FiniteTimeAction* a = actions_[0]->clone();
    FiniteTimeAction* b = actions_[1]->clone();
    return a && b ? createWithTwoActions(a, b) : nullptr;
}

Sequence* Sequence::reverse() const
{
    // Both the order and the parts are turned round: (a, b) becomes (b reversed, a reversed). One
    // part without a reverse makes the whole result null.
    FiniteTimeAction* b = actions_[1]->reverse();
    FiniteTimeAction* a = actions_[0]->reverse();
    return a && b ? createWithTwoActions(b, a) : nullptr;
}

// --- Spawn ------------------------------------------------------------------------------------

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    if (!first || !second) {
        logError("Spawn::createWithTwoActions: null action");
        return nullptr;
    }
    return autoreleased(new Spawn(first, second));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return foldLeft<Spawn>(actions, &Spawn::createWithTwoActions, "Spawn");
}

Spawn::Spawn(FiniteTimeAction* first, FiniteTimeAction* second)
    : ActionInterval(std::max(first->getDuration(), second->getDuration())), one_(first), two_(second)
{
    // Pads the shorter part so both can be given the same t. With 3 s and 1 s, the second becomes
    // a sequence of itself and a 2 s delay.
    float d1 = first->getDuration(), d2 = second->getDuration();
    if (d1 > d2) {
        two_ = Sequence::createWithTwoActions(second, DelayTime::create(d1 - d2));
    } else if (d2 > d1) {
        one_ = Sequence::createWithTwoActions(first, DelayTime::create(d2 - d1));
    }
    // Retained only after the padding, since the member may now be the new sequence, which in turn
    // retains the original part.
    one_->retain();
    two_->retain();
}

Spawn::~Spawn()
{
    one_->release();
    two_->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop()
{
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    one_->update(t);
    if (!target_) return;
    two_->update(t);
}

Spawn* Spawn::clone() const
{
    FiniteTimeAction* a = one_->clone();
    FiniteTimeAction* b = two_->clone();
    return a && b ? createWithTwoActions(a, b) : nullptr;
}

Spawn* Spawn::reverse() const
{
    // A padded part reverses with its delay in front: 1 s of action and 2 s of waiting becomes 2 s
    // of waiting and then the action, so it still ends in step with the longer part.
    FiniteTimeAction* a = one_->reverse();
    FiniteTimeAction* b = two_->reverse();
    return a && b ? createWithTwoActions(a, b) : nullptr;
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    if (!action) {
        logError("Repeat::create: null action");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times)
{
    inner_->retain();
}

Repeat::~Repeat()
{
    inner_->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero rounds the inner action is never started, so stop() and update() leave it alone
    // too.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop()
{
    if (times_ > 0) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (times_ == 0) return;
    float rounds = t * static_cast<float>(times_);
    float innerDuration = inner_->getDuration();
    // The time tolerance expressed in rounds. An instant inner action has no length to divide by;
    // its rounds all finish in one update through the t >= 1 test.
    float slack = innerDuration > 0.f ? Scheduler::kTimeEpsilon / innerDuration : 0.f;
    // Finish every round the frame has gone past, each at t = 1, and start the next.
    while (completed_ < times_ && (t >= 1.f || rounds + slack >= static_cast<float>(completed_ + 1))) {
        inner_->update(1.f);
        // The round just finished may have stopped this action, which has already stopped the
        // inner one.
        if (!target_) return;
        inner_->stop();
        ++completed_;
        // No start after the last round, or an extra one would begin.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    // With 4 rounds, t = 0.6 gives 2.4 rounds: two are finished and the third stands at 0.4. The
    // max covers a round that the slack ended slightly early.
    if (completed_ < times_) inner_->update(std::max(0.f, rounds - static_cast<float>(completed_)));
}

Repeat* Repeat::clone() const
{
    FiniteTimeAction* copy = inner_->clone();
    return copy ? create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action) {
        logError("RepeatForever::create: null action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action)
{
    inner_->retain();
}

RepeatForever::~RepeatForever()
{
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt)
{
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    // Start the next round with the time the frame went past the end of this one.
    float over = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target_);
    // The first step after a start ignores its dt, so this one uses it up and the next can add the
    // surplus. For a 1 s round at 0.9 s, a frame of 0.3 s leaves 0.2 s for the new round.
    inner_->step(0.f);
    if (over > 0.f) inner_->step(over);
}

RepeatForever* RepeatForever::clone() const
{
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

}  // namespace engine
