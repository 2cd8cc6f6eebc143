#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/input/TouchDelegate.h"

namespace engine {

class Ref;

// Routes the platform's touch events to the registered handlers.
//
// Targeted (single-touch) handlers are asked first, lower priority number first; among equal
// priorities the later registration is asked first, which is what lets a popup's own menus,
// registered after the popup, keep working while the popup swallows everything below it. A
// targeted handler that claims a touch gets its moves and end; when it swallows, the touch goes
// no further. Standard (multi-touch) handlers then get, in the same order, the touches nobody
// swallowed.
//
// Registering, removing or re-prioritising during a dispatch is safe: a removed handler is not
// called again, and the lists change once the outermost dispatch returns, so additions start
// with the next event. Delegates that are also Refs are retained while registered.
class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    // Sees every touch event the platform hands in (not the ones a handler dispatches again from
    // inside a dispatch), before any handler does: what a recording of the input needs.
    using Observer = std::function<void(Phase, const TouchList&)>;

    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // `delegate` may be the object itself or either of its delegate interfaces; every handler
    // of that object goes.
    void removeDelegate(const void* delegate);
    void removeAllDelegates();
    // Re-sorts the handler; among equal priorities it keeps its registration time.
    void setPriority(int priority, const void* delegate);

    // Whether `delegate` has a live handler (including one added during the current dispatch).
    bool isRegistered(const void* delegate) const;

    // Platform side: locations already in points, y up; the same Touch object from began to end.
    void touchesBegan(const TouchList& touches);
    void touchesMoved(const TouchList& touches);
    void touchesEnded(const TouchList& touches);
    void touchesCancelled(const TouchList& touches);

    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // An empty function removes the observer.
    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:

    struct Handler {
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        const void* identity = nullptr;  // the most-derived object
        Ref* ref = nullptr;              // retained while registered
        int priority = 0;
        std::uint64_t sequence = 0;      // registration time; later ones precede equal priorities
        bool swallows = false;
        bool dead = false;
        std::vector<Touch*> claimed;     // retained
    };

    static bool precedes(const Handler& a, const Handler& b);
    static bool matches(const Handler& handler, const void* delegate);
    // The object behind any of its pointers, or null when it has no live handler.
    const void* resolve(const void* delegate) const;
    bool hasLive(const void* identity, bool targeted) const;
    void add(Handler handler);
    void insertSorted(std::vector<Handler>& list, Handler&& handler);
    void dispatch(const TouchList& touches, Phase phase);
    void dispatchTargeted(const TouchList& touches, Phase phase, std::vector<Touch*>& unswallowed);
    void dispatchStandard(const std::vector<Touch*>& touches, Phase phase);
    void applyPendingChanges();
    void dropHandler(Handler& handler);
    void releaseQueued();

    std::vector<Handler> targetedHandlers_;
    std::vector<Handler> standardHandlers_;
    std::vector<Handler> pendingHandlers_;
    // One buffer per nesting depth of dispatch, so a handler that dispatches again is safe.
    std::deque<std::vector<Touch*>> scratch_;  // a deque keeps outer buffers in place
    std::vector<Ref*> releaseQueue_;
    std::uint64_t nextSequence_ = 1;
    int dispatchDepth_ = 0;
    bool needsChanges_ = false;
    bool needsSort_ = false;
    bool dispatchEvents_ = true;
    Observer observer_;
};

}  // namespace engine
