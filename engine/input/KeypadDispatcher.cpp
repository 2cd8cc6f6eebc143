/*
 * Delivers keypad keys to the registered delegates while letting them register and unregister from
 * inside a delivery. Removal only marks an entry dead; compact later erases it and drops its
 * reference. dispatchDepth_ counts nested deliveries, so compaction runs straight from the removal
 * when it is 0, and otherwise when the outermost dispatchKeypadMSG finishes.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {

KeypadDispatcher::KeypadDispatcher()
{
    entries_.reserve(16);
    releaseQueue_.reserve(16);
}

KeypadDispatcher::~KeypadDispatcher()
{
    // At depth 0 the removal compacts at once, so retained delegates are released before the
    // members go.
    dispatchDepth_ = 0;
    removeAllDelegates();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const
{
    // Dead entries do not count, so a delegate removed during a delivery can be added again in the
    // same one.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.dead && e.delegate == delegate; });
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    if (!delegate) {
        logError("KeypadDispatcher: null delegate ignored");
        return;
    }
    if (isRegistered(delegate)) {
        log("KeypadDispatcher: delegate %p is already registered", static_cast<void*>(delegate));
        return;
    }
    Entry entry;
    entry.delegate = delegate;
    // Null when the delegate is not also a Ref. No reference is held then, so such a delegate must
    // be removed before it is destroyed.
    entry.ref = dynamic_cast<Ref*>(delegate);
    if (entry.ref) entry.ref->retain();
    // Appending never disturbs a delivery in progress: it walks only the entries it started with.
    entries_.push_back(entry);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate)
{
    if (!delegate) return;
    for (Entry& e : entries_) {
        if (!e.dead && e.delegate == delegate) {
            e.dead = true;
            needsCompact_ = true;
        }
    }
    if (dispatchDepth_ == 0) compact();
}

void KeypadDispatcher::removeAllDelegates()
{
    for (Entry& e : entries_) e.dead = true;
    needsCompact_ = true;
    if (dispatchDepth_ == 0) compact();
}

void KeypadDispatcher::compact()
{
    if (needsCompact_) {
        auto kept = entries_.begin();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->dead) {
                // Queued, not released here: a destructor that calls removeDelegate would walk
                // entries_ while it is being shifted.
                if (it->ref) releaseQueue_.push_back(it->ref);
            } else {
                *kept++ = *it;
            }
        }
        entries_.erase(kept, entries_.end());
        needsCompact_ = false;
    }
    // Last: a release can destroy a delegate whose destructor calls back in here.
    while (!releaseQueue_.empty()) {
        Ref* ref = releaseQueue_.back();
        // Popped before the release, so a nested compact cannot release the same reference twice.
        releaseQueue_.pop_back();
        ref->release();
    }
}

bool KeypadDispatcher::dispatchKeypadMSG(KeypadKey key)
{
    if (observer_ && dispatchDepth_ == 0) observer_(key);
    bool delivered = false;
    ++dispatchDepth_;
    // Index loop: entries added during the delivery may reallocate the vector.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        KeypadDelegate* delegate = entries_[i].delegate;
        delivered = true;
        if (key == KeypadKey::Back) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
    }
    if (--dispatchDepth_ == 0 && needsCompact_) compact();
    return delivered;
}

}  // namespace engine
