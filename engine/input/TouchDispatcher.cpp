/*
 * Routes touch events through the targeted handlers and then the standard ones. Every phase enters
 * dispatch, which copies the touches into a scratch buffer; dispatchTargeted strikes out the
 * swallowed ones and dispatchStandard gets the rest. While dispatchDepth_ is above 0 the two
 * handler lists keep their shape: additions wait in pendingHandlers_, removals set `dead` and new
 * priorities set needsSort_. applyPendingChanges settles all this after the outermost dispatch.
 * References to drop collect in releaseQueue_, because a release can run code that calls back in.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
// Both sizes are only reserve hints; the vectors grow past them when needed.
constexpr std::size_t kTypicalTouches = 16;
constexpr std::size_t kTypicalClaims = 4;
}  // namespace

TouchDispatcher::TouchDispatcher()
{
    targetedHandlers_.reserve(32);
    standardHandlers_.reserve(8);
    pendingHandlers_.reserve(8);
    releaseQueue_.reserve(32);
}

TouchDispatcher::~TouchDispatcher()
{
    // At depth 0 the removal is applied at once, which releases the retained delegates and any
    // touches still claimed.
    dispatchDepth_ = 0;
    removeAllDelegates();
}

bool TouchDispatcher::precedes(const Handler& a, const Handler& b)
{
    if (a.priority != b.priority) return a.priority < b.priority;
    // Sequence numbers are unique, so no two handlers tie and the unstable std::sort still gives
    // one fixed order. Priorities 0, 0 and -1 registered as sequences 1, 2 and 3 are asked in the
    // order 3, 2, 1.
    return a.sequence > b.sequence;
}

bool TouchDispatcher::matches(const Handler& handler, const void* delegate)
{
    // The bases of one object can sit at different addresses, so a void pointer has to be compared
    // with each stored form.
    return delegate == handler.identity || delegate == handler.targeted ||
           delegate == handler.standard || (handler.ref && delegate == handler.ref);
}

bool TouchDispatcher::hasLive(const void* identity, bool targeted) const
{
    auto found = [&](const std::vector<Handler>& list) {
        return std::any_of(list.begin(), list.end(), [&](const Handler& h) {
            // Checked per kind, because one object may hold a targeted and a standard handler
            // together. Dead handlers do not count, so an object removed during a dispatch can
            // register again before it ends.
            return !h.dead && h.identity == identity && (h.targeted != nullptr) == targeted;
        });
    };
    return found(targetedHandlers_) || found(standardHandlers_) || found(pendingHandlers_);
}

const void* TouchDispatcher::resolve(const void* delegate) const
{
    if (!delegate) return nullptr;
    for (const auto* list : {&targetedHandlers_, &standardHandlers_, &pendingHandlers_}) {
        for (const Handler& h : *list) {
            if (!h.dead && matches(h, delegate)) return h.identity;
        }
    }
    return nullptr;
}

bool TouchDispatcher::isRegistered(const void* delegate) const
{
    return resolve(delegate) != nullptr;
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches)
{
    if (!delegate) {
        logError("TouchDispatcher: null targeted delegate ignored");
        return;
    }
    // Casting to void gives the address of the most-derived object, which is the same from either
    // delegate interface. That is how removeDelegate finds both handlers of one object.
    const void* identity = dynamic_cast<const void*>(delegate);
    if (hasLive(identity, true)) {
        log("TouchDispatcher: targeted delegate %p is already registered", identity);
        return;
    }
    Handler handler;
    handler.targeted = delegate;
    handler.identity = identity;
    handler.ref = dynamic_cast<Ref*>(delegate);
    handler.priority = priority;
    handler.swallows = swallowsTouches;
    add(std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    if (!delegate) {
        logError("TouchDispatcher: null standard delegate ignored");
        return;
    }
    const void* identity = dynamic_cast<const void*>(delegate);
    if (hasLive(identity, false)) {
        log("TouchDispatcher: standard delegate %p is already registered", identity);
        return;
    }
    Handler handler;
    handler.standard = delegate;
    handler.identity = identity;
    handler.ref = dynamic_cast<Ref*>(delegate);
    handler.priority = priority;
    add(std::move(handler));
}

void TouchDispatcher::add(Handler handler)
{
    // Retained even when the handler only becomes pending; if it is removed before it is merged,
    // dropHandler gives this reference back.
    if (handler.ref) handler.ref->retain();
    handler.sequence = nextSequence_++;
    handler.claimed.reserve(kTypicalClaims);
    if (dispatchDepth_ > 0) {
        pendingHandlers_.push_back(std::move(handler));
        needsChanges_ = true;
        return;
    }
    // std::move is only a cast here, as insertSorted takes a reference, so handler.targeted is
    // still intact whichever argument is evaluated first.
    insertSorted(handler.targeted ? targetedHandlers_ : standardHandlers_, std::move(handler));
}

void TouchDispatcher::insertSorted(std::vector<Handler>& list, Handler&& handler)
{
    auto position = std::lower_bound(list.begin(), list.end(), handler, precedes);
    list.insert(position, std::move(handler));
}

void TouchDispatcher::removeDelegate(const void* delegate)
{
    const void* identity = resolve(delegate);
    if (!identity) return;
    auto mark = [&](std::vector<Handler>& list) {
        for (Handler& h : list) {
            if (!h.dead && h.identity == identity) {
                // Only marked, since a dispatch further up the stack may hold an index and a
                // reference into this list.
                h.dead = true;
                needsChanges_ = true;
            }
        }
    };
    mark(targetedHandlers_);
    mark(standardHandlers_);
    mark(pendingHandlers_);
    if (dispatchDepth_ == 0) applyPendingChanges();
}

void TouchDispatcher::removeAllDelegates()
{
    for (auto* list : {&targetedHandlers_, &standardHandlers_, &pendingHandlers_}) {
        for (Handler& h : *list) h.dead = true;
    }
    needsChanges_ = true;
    if (dispatchDepth_ == 0) applyPendingChanges();
}

void TouchDispatcher::setPriority(int priority, const void* delegate)
{
    const void* identity = resolve(delegate);
    if (!identity) {
        log("TouchDispatcher: setPriority for unregistered delegate %p", delegate);
        return;
    }
    for (auto* list : {&targetedHandlers_, &standardHandlers_, &pendingHandlers_}) {
        for (Handler& h : *list) {
            if (h.dead || h.identity != identity || h.priority == priority) continue;
            h.priority = priority;
            // A pending handler needs no sort: it is placed by its current priority when it is
            // merged.
            if (list != &pendingHandlers_) needsSort_ = true;
        }
    }
    if (dispatchDepth_ == 0) applyPendingChanges();
}

// Moves the handler's references to the queue instead of releasing them, because it runs while the
// lists are being rebuilt. Clearing both fields keeps them from being queued twice.
void TouchDispatcher::dropHandler(Handler& handler)
{
    for (Touch* touch : handler.claimed) releaseQueue_.push_back(touch);
    handler.claimed.clear();
    if (handler.ref) releaseQueue_.push_back(handler.ref);
    handler.ref = nullptr;
}

void TouchDispatcher::applyPendingChanges()
{
    if (needsChanges_) {
        auto compact = [&](std::vector<Handler>& list) {
            auto kept = list.begin();
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->dead) {
                    dropHandler(*it);
                } else {
                    // The test avoids moving a handler onto itself, which could lose its claimed
                    // touches.
                    if (kept != it) *kept = std::move(*it);
                    ++kept;
                }
            }
            list.erase(kept, list.end());
        };
        compact(targetedHandlers_);
        compact(standardHandlers_);
    }
    // Has to come before the pending handlers are merged, because the binary search in
    // insertSorted needs an ordered list.
    if (needsSort_) {
        std::sort(targetedHandlers_.begin(), targetedHandlers_.end(), precedes);
        std::sort(standardHandlers_.begin(), standardHandlers_.end(), precedes);
        needsSort_ = false;
    }
    if (needsChanges_) {
        for (Handler& h : pendingHandlers_) {
            if (h.dead) {
                dropHandler(h);
            } else {
                // The retained references move along with the handler. Handler has no destructor
                // that releases, so clearing the leftovers below drops none of them.
                insertSorted(h.targeted ? targetedHandlers_ : standardHandlers_, std::move(h));
            }
        }
        pendingHandlers_.clear();
        needsChanges_ = false;
    }
    // Last, because a release can destroy a delegate whose destructor calls back in here.
    releaseQueued();
}

void TouchDispatcher::releaseQueued()
{
    while (!releaseQueue_.empty()) {
        Ref* ref = releaseQueue_.back();
        // Popped first, so a nested call cannot release it again. The loop tests the queue afresh
        // each time because a release may add to it or empty it.
        releaseQueue_.pop_back();
        ref->release();
    }
}

void TouchDispatcher::touchesBegan(const TouchList& touches) { dispatch(touches, Phase::Began); }
void TouchDispatcher::touchesMoved(const TouchList& touches) { dispatch(touches, Phase::Moved); }
void TouchDispatcher::touchesEnded(const TouchList& touches) { dispatch(touches, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const TouchList& touches)
{
    dispatch(touches, Phase::Cancelled);
}

void TouchDispatcher::dispatch(const TouchList& touches, Phase phase)
{
    // Stands before the dispatchEvents_ test, so the observer also sees events that are switched
    // off for the handlers.
    if (observer_ && dispatchDepth_ == 0 && !touches.empty()) observer_(phase, touches);
    if (!dispatchEvents_ || touches.empty()) return;

    ++dispatchDepth_;
    // Depth 1 uses scratch_[0] and a dispatch nested in it scratch_[1]. Depth rises by one at a
    // time, so one new buffer is enough; buffers are kept and reused.
    if (scratch_.size() < static_cast<std::size_t>(dispatchDepth_)) {
        scratch_.emplace_back().reserve(kTypicalTouches);
    }
    std::vector<Touch*>& unswallowed = scratch_[static_cast<std::size_t>(dispatchDepth_ - 1)];
    unswallowed.assign(touches.begin(), touches.end());

    if (!targetedHandlers_.empty()) dispatchTargeted(touches, phase, unswallowed);
    if (!standardHandlers_.empty() && !unswallowed.empty()) dispatchStandard(unswallowed, phase);

    unswallowed.clear();
    if (--dispatchDepth_ == 0) {
        if (needsChanges_ || needsSort_) {
            applyPendingChanges();
        } else {
            // Touches that ended leave references in the queue even when no handler changed.
            releaseQueued();
        }
    }
}

void TouchDispatcher::dispatchTargeted(const TouchList& touches, Phase phase,
                                       std::vector<Touch*>& unswallowed)
{
    // The list does not change shape during a dispatch, so indices and references stay valid
    // across the handlers' calls.
    const std::size_t count = targetedHandlers_.size();
    for (Touch* touch : touches) {
        if (!touch) continue;
        for (std::size_t i = 0; i < count; ++i) {
            Handler& h = targetedHandlers_[i];
            bool claimed = false;
            if (phase == Phase::Began) {
                if (h.dead) continue;
                claimed = h.targeted->onTouchBegan(touch);
                // A claim is recorded once, even if the same touch begins again or a nested
                // dispatch has already claimed it, so that one release balances it.
                if (claimed &&
                    std::find(h.claimed.begin(), h.claimed.end(), touch) == h.claimed.end()) {
                    touch->retain();
                    h.claimed.push_back(touch);
                }
            } else {
                // Moves and ends go only to handlers that hold a claim on this very Touch object;
                // the others are passed over.
                auto it = std::find(h.claimed.begin(), h.claimed.end(), touch);
                if (it == h.claimed.end()) continue;
                claimed = true;
                // A handler removed meanwhile gets no calls, but its touch stays its own.
                if (!h.dead) {
                    if (phase == Phase::Moved) {
                        h.targeted->onTouchMoved(touch);
                    } else if (phase == Phase::Ended) {
                        h.targeted->onTouchEnded(touch);
                    } else {
                        h.targeted->onTouchCancelled(touch);
                    }
                }
                if (phase != Phase::Moved) {
                    // Search again: the call may have dispatched and changed the claims.
                    auto again = std::find(h.claimed.begin(), h.claimed.end(), touch);
                    if (again != h.claimed.end()) {
                        h.claimed.erase(again);
                        // Released after the outermost dispatch, since later handlers in this one
                        // still receive the touch.
                        releaseQueue_.push_back(touch);
                    }
                }
            }
            // A claim without swallowing lets the touch go on. With handlers A (claims), B (claims
            // and swallows) and C in that order, A and B get the touch, while C and the standard
            // handlers do not.
            if (claimed && h.swallows) {
                auto at = std::find(unswallowed.begin(), unswallowed.end(), touch);
                if (at != unswallowed.end()) unswallowed.erase(at);
                break;
            }
        }
    }
}

void TouchDispatcher::dispatchStandard(const std::vector<Touch*>& touches, Phase phase)
{
    const std::size_t count = standardHandlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Handler& h = standardHandlers_[i];
        // Tested right before each call, so a handler removed by an earlier one in this loop is
        // not called. The others get the same touches, as a nested dispatch fills a different
        // buffer.
        if (h.dead) continue;
        switch (phase) {
        case Phase::Began: h.standard->onTouchesBegan(touches); break;
        case Phase::Moved: h.standard->onTouchesMoved(touches); break;
        case Phase::Ended: h.standard->onTouchesEnded(touches); break;
        case Phase::Cancelled: h.standard->onTouchesCancelled(touches); break;
        }
    }
}

}  // namespace engine
