/*
 * Calls registered callbacks once per update(), first the per-frame updates in priority order,
 * then the timers that are due. New registrations wait in pending lists and join the main ones at
 * the start of the next update(); removals only mark an entry dead, and compact() erases it after
 * the loops. This lets callbacks schedule and unschedule freely during a pass. The entries of one
 * target share a TargetState, which holds its pause flag and counts its live entries.
 */
#include "engine/platform/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

namespace {

// Keeps the target alive while its own callback runs (it may remove itself from its parent).
template <typename Fn>
void invokeRetained(Ref* target, Fn& callback, float dt)
{
    if (target) target->retain();
    // The callback is run in place inside its list entry. That works even if it unschedules
    // itself, because a killed entry keeps its function until compact().
    callback(dt);
    if (target) target->release();
}

}  // namespace

Scheduler::Scheduler()
{
    updates_.reserve(64);
    pendingUpdates_.reserve(16);
    timers_.reserve(128);
    pendingTimers_.reserve(32);
}

Scheduler::~Scheduler() = default;

// The paused argument counts only for a target's first entry; later ones take on the state it
// already has. Entries keep the returned pointer, so targets_ must not move its elements when it
// grows.
Scheduler::TargetState* Scheduler::attach(const Ref* target, bool paused)
{
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) it->second.paused = paused;
    ++it->second.entries;
    return &it->second;
}

void Scheduler::detach(const Ref* target, TargetState* state)
{
    // The state goes away with the last entry: a target with one timer and one update has a count
    // of 2, and killing both forgets its pause flag as well.
    if (state->entries > 0 && --state->entries == 0) targets_.erase(target);
}

void Scheduler::killTimer(Timer& timer)
{
    // A second kill does nothing, so the target's count drops just once per entry. The state
    // pointer is cleared because detach() may erase what it points to.
    if (!timer.alive) return;
    timer.alive = false;
    needsCompaction_ = true;
    TargetState* state = timer.state;
    timer.state = nullptr;
    detach(timer.target, state);
}

void Scheduler::killUpdate(UpdateEntry& entry)
{
    if (!entry.alive) return;
    entry.alive = false;
    needsCompaction_ = true;
    TargetState* state = entry.state;
    entry.state = nullptr;
    detach(entry.target, state);
}

Scheduler::Timer* Scheduler::findTimer(const ScheduleKey& key, const Ref* target)
{
    // The pending list is searched too, so an entry registered a moment ago can be found, changed
    // or removed before it ever runs. The pointer is good only until the lists next change.
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& timer : *list)
            if (timer.alive && timer.target == target && timer.key == key) return &timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const ScheduleKey& key, const Ref* target) const
{
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target)
{
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& entry : *list)
            if (entry.alive && entry.target == target) return &entry;
    return nullptr;
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target) const
{
    return const_cast<Scheduler*>(this)->findUpdate(target);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback)
{
    if (!callback) return;
    if (UpdateEntry* existing = findUpdate(target)) {
        // Scheduling again with the same priority keeps the old callback and pause state; the new
        // arguments are dropped.
        if (existing->priority == priority) return;
        // A new priority means a new place in the order.
        killUpdate(*existing);
    }
    UpdateEntry entry;
    entry.target = target;
    entry.priority = priority;
    entry.callback = std::move(callback);
    // If the entry killed above was the target's last, its state is gone and the paused argument
    // applies afresh; otherwise the existing pause flag stays.
    entry.state = attach(target, paused);
    pendingUpdates_.push_back(std::move(entry));
}

void Scheduler::unscheduleUpdate(const Ref* target)
{
    if (UpdateEntry* entry = findUpdate(target)) killUpdate(*entry);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const
{
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(Callback callback, Ref* target, const ScheduleKey& key, float interval,
                         unsigned int repeat, float delay, bool paused)
{
    if (!callback) return;
    // With interval 0 the timer is due on each unpaused update.
    if (interval < 0.f) interval = 0.f;
    if (Timer* existing = findTimer(key, target)) {
        // For a live timer only the interval changes; its callback, repeat count, delay and
        // elapsed time stay as they were.
        existing->interval = interval;
        return;
    }
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(callback);
    timer.interval = interval;
    timer.delay = delay > 0.f ? delay : 0.f;
    // A delay replaces the interval for the first call only: delay 0.5 with interval 2 makes it
    // due after 0.5 s, then every 2 s.
    timer.useDelay = delay > 0.f;
    timer.repeat = repeat;
    timer.state = attach(target, paused);
    pendingTimers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const ScheduleKey& key, const Ref* target)
{
    if (Timer* timer = findTimer(key, target)) killTimer(*timer);
}

bool Scheduler::isScheduled(const ScheduleKey& key, const Ref* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Ref* target)
{
    // A live entry has a state in targets_, so a target without one has nothing to remove and the
    // lists need not be scanned.
    if (targets_.find(target) == targets_.end()) return;
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& timer : *list)
            if (timer.alive && timer.target == target) killTimer(timer);
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& entry : *list)
            if (entry.alive && entry.target == target) killUpdate(entry);
}

void Scheduler::unscheduleAll()
{
    for (auto* list : {&timers_, &pendingTimers_})
        for (Timer& timer : *list) killTimer(timer);
    for (auto* list : {&updates_, &pendingUpdates_})
        for (UpdateEntry& entry : *list)
            if (entry.priority != kPrioritySystem) killUpdate(entry);
}

void Scheduler::pauseTarget(const Ref* target)
{
    auto it = targets_.find(target);
    // One flag covers the target's timers and updates together. Pausing a target with nothing
    // scheduled has no effect and is not remembered.
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(const Ref* target)
{
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

std::size_t Scheduler::timerCount() const
{
    // Counts pending entries and leaves out dead ones still waiting for compact().
    std::size_t n = 0;
    for (auto* list : {&timers_, &pendingTimers_})
        n += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const Timer& t) { return t.alive; }));
    return n;
}

std::size_t Scheduler::updateCount() const
{
    std::size_t n = 0;
    for (auto* list : {&updates_, &pendingUpdates_})
        n += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const UpdateEntry& e) { return e.alive; }));
    return n;
}

void Scheduler::mergePending()
{
    if (!pendingUpdates_.empty()) {
        for (UpdateEntry& entry : pendingUpdates_) {
            if (!entry.alive) continue;
            // updates_ stays sorted with lower priorities first. upper_bound puts a new entry
            // behind its equals: priority 0 added to -1, 0, 0, 5 lands before the 5, so equals run
            // in the order they were registered.
            auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                                       [](int priority, const UpdateEntry& e) { return priority < e.priority; });
            updates_.insert(at, std::move(entry));
        }
        pendingUpdates_.clear();
    }
    if (!pendingTimers_.empty()) {
        for (Timer& timer : pendingTimers_)
            if (timer.alive) timers_.push_back(std::move(timer));
        pendingTimers_.clear();
    }
}

void Scheduler::compact()
{
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // remove_if keeps the order of the survivors, so updates_ stays sorted. This must not run
    // during the loops in update(), where it would shift entries and destroy running callbacks.
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return !e.alive; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.alive; }),
                  timers_.end());
}

void Scheduler::update(float dt)
{
    // A nested pass would merge and compact the lists under the outer loop.
    if (updating_) {
        logError("Scheduler::update called from inside a scheduled callback; ignored");
        return;
    }
    dt *= timeScale_;
    mergePending();
    updating_ = true;

    // Neither vector changes shape while iterating: registrations go to the pending lists and
    // removals only clear the alive flag, so indices and element addresses stay valid.
    for (std::size_t i = 0, n = updates_.size(); i < n; ++i) {
        UpdateEntry& entry = updates_[i];
        // alive has to be tested first, since a dead entry's state is null. A target paused or
        // removed by an earlier callback is skipped in this same pass.
        if (!entry.alive || entry.state->paused) continue;
        invokeRetained(entry.target, entry.callback, dt);
    }

    for (std::size_t i = 0, n = timers_.size(); i < n; ++i) {
        Timer& timer = timers_[i];
        if (!timer.alive || timer.state->paused) continue;
        // Time adds up only while the target is not paused, so a resumed timer continues where it
        // stopped.
        timer.elapsed += dt;
        float due = timer.useDelay ? timer.delay : timer.interval;
        // The tolerance lets a sum of float steps that ends a hair below the due time still fire.
        if (timer.elapsed + kTimeEpsilon < due) continue;
        float passed = timer.elapsed;
        // The excess is not carried over: with 0.04 s steps and interval 0.1 the timer fires at
        // 0.12, passes 0.12 to the callback and starts again from 0. It fires at most once per
        // update.
        timer.elapsed = 0.f;
        timer.useDelay = false;
        ++timer.fired;
        // A finished timer is removed before its last call, so the callback may schedule the same
        // key again and get a fresh timer.
        if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) killTimer(timer);
        invokeRetained(timer.target, timer.callback, passed);
    }

    updating_ = false;
    compact();
}

}  // namespace engine
