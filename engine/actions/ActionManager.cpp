/*
 * Keeps the running actions in a vector of per-target entries, with index_ mapping each node to
 * its entry's position. Removing an action only nulls its slot and lowers the entry's live count;
 * compact() later drops the dead slots and entries in one pass and repairs index_. That split lets
 * update() walk by index while the callbacks it triggers add and remove actions. The updating_,
 * stepping_ and steppingRemoved_ fields carry state between update() and the removal methods that
 * may run inside it.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager* ActionManager::create()
{
    return autoreleased(new ActionManager());
}

ActionManager::ActionManager()
{
    // Starting capacities, not limits: both containers can grow past 256 targets.
    targets_.reserve(256);
    index_.reserve(256);
}

ActionManager::~ActionManager()
{
    // Actions still held carry the reference taken in addAction, which has to be given back here.
    removeAllActions();
}

// The result points into targets_, so it goes stale when that vector reallocates or is compacted.
ActionManager::TargetActions* ActionManager::find(const Node* target)
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &targets_[it->second];
}

const ActionManager::TargetActions* ActionManager::find(const Node* target) const
{
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &targets_[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        logError("ActionManager::addAction without %s", action ? "target" : "action");
        return;
    }
    TargetActions* entry = find(target);
    if (!entry) {
        index_.emplace(target, targets_.size());
        targets_.emplace_back();
        entry = &targets_.back();
        entry->target = target;
        entry->actions.reserve(4);
    }
    // An entry with no live action is logically new: it takes the caller's paused state.
    if (entry->live == 0) entry->paused = paused;
    for (const Slot& existing : entry->actions) {
        if (existing.action == action) {
            logError("ActionManager::addAction: action is already running on this target");
            return;
        }
    }
    // The reference is taken and the slot filled before the action starts, so start code that
    // looks the action up already finds it.
    action->retain();
    // Added during an update: first stepped in the next one.
    entry->actions.push_back(Slot{action, updating_ ? updateSerial_ : 0});
    ++entry->live;
    // Comes last because starting can add other entries and move the vector; entry is not read
    // after this.
    action->startWithTarget(target);
}

// Drops the manager's reference and nothing more; stopping the action is up to the caller. A slot
// that is already null is left alone, which covers a stop() that removed its own action.
void ActionManager::releaseSlot(TargetActions& entry, std::size_t slot)
{
    Action* action = entry.actions[slot].action;
    if (!action) return;
    entry.actions[slot].action = nullptr;
    --entry.live;
    needsCompaction_ = true;
    // update() still uses the stepped action after the callback returns, so its reference is
    // dropped there instead of here.
    if (action == stepping_) {
        steppingRemoved_ = true;
    } else {
        action->release();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    // The lookup goes through the action's original target; an action not held there is neither
    // stopped nor released.
    TargetActions* entry = find(action->getOriginalTarget());
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action == action) {
            action->stop();
            releaseSlot(*entry, i);
            return;
        }
    }
}

// Takes the first live match in the order of adding; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, const Node* target)
{
    TargetActions* entry = find(target);
    if (!entry) return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i].action;
        if (action && action->getTag() == tag) {
            action->stop();
            releaseSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    auto it = index_.find(target);
    if (it == index_.end()) return;
    const std::size_t t = it->second;
    // By index: a stop() may run actions elsewhere and grow the entry list.
    for (std::size_t i = 0; i < targets_[t].actions.size(); ++i) {
        Action* action = targets_[t].actions[i].action;
        if (!action) continue;
        action->stop();
        releaseSlot(targets_[t], i);
    }
}

void ActionManager::removeAllActions()
{
    // The size is read again on each pass, so a target appended by a stop() is reached as well.
    for (std::size_t t = 0; t < targets_.size(); ++t) removeAllActionsFromTarget(targets_[t].target);
    // Compacting inside update() would shift entries under its indices; update() compacts at its
    // own end.
    if (!updating_) compact();
}

// The returned pointer is borrowed: no reference is added for the caller.
Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const TargetActions* entry = find(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->actions)
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const TargetActions* entry = find(target);
    // The live count leaves out nulled slots, so it is right even before compaction.
    return entry ? entry->live : 0;
}

// The pause is recorded on the entry. A target without one stays unrecorded, and a later addAction
// sets the state from its own argument.
void ActionManager::pauseTarget(const Node* target)
{
    if (TargetActions* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (TargetActions* entry = find(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const TargetActions* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // Serials used in updates begin at 1, so the 0 stored for slots added between updates does not
    // match. A slot added by a callback in update 5 carries 5, is skipped there and gets stepped
    // in update 6.
    ++updateSerial_;
    // Entries and slots are only appended or nulled during the loop, so indices stay valid; the
    // vectors may reallocate (a callback can run actions elsewhere), so nothing is held by
    // reference across a step.
    const std::size_t targetCount = targets_.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        // The live check has to come before the target is touched: an empty entry can outlast its
        // node until compact() runs.
        if (targets_[t].paused || targets_[t].live == 0) continue;
        Node* target = targets_[t].target;
        target->retain();
        const std::size_t actionCount = targets_[t].actions.size();
        for (std::size_t a = 0; a < actionCount; ++a) {
            const Slot slot = targets_[t].actions[a];
            Action* action = slot.action;
            if (!action || slot.addedInUpdate == updateSerial_) continue;
            stepping_ = action;
            steppingRemoved_ = false;
            action->step(dt);
            // The step may have paused the target or removed the action.
            if (!steppingRemoved_ && action->isDone()) {
                action->stop();
                // stop() may have removed the action itself, leaving the slot empty. Otherwise
                // stepping_ is still set, so releaseSlot only flags the removal and the single
                // release happens below.
                if (!steppingRemoved_) releaseSlot(targets_[t], a);
            }
            stepping_ = nullptr;
            if (steppingRemoved_) action->release();
            // A pause takes effect at once: the target's remaining actions wait until it is
            // resumed.
            if (targets_[t].paused) break;
        }
        target->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::compact()
{
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // Live entries slide down in order. With an empty A at 0 and a live B at 1, A leaves index_, B
    // moves to 0 and its index_ value becomes 0.
    std::size_t out = 0;
    for (std::size_t t = 0; t < targets_.size(); ++t) {
        TargetActions& entry = targets_[t];
        if (entry.live == 0) {
            index_.erase(entry.target);
            continue;
        }
        // Slots close up the same way: x, null, y becomes x, y, y and is then cut to two. The
        // write position never passes the read position, so this works in place.
        std::size_t kept = 0;
        for (const Slot& slot : entry.actions)
            if (slot.action) entry.actions[kept++] = slot;
        entry.actions.resize(kept);
        if (out != t) {
            targets_[out] = std::move(entry);
            index_[targets_[out].target] = out;
        }
        ++out;
    }
    targets_.resize(out);
}

}  // namespace engine
