#pragma once

#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Identifies one schedule of a target: either the member function it calls or a name given to a
// std::function schedule. Member functions compare by their pointer value, so a node can cancel
// "its" schedule from anywhere, including from inside the callback.
class ScheduleKey {
public:
    template <typename T>
    static ScheduleKey of(void (T::*member)(float))
    {
        static_assert(sizeof(member) <= kMemberBytes, "member function pointer larger than expected");
        ScheduleKey key;
        std::memcpy(key.member_.data(), &member, sizeof(member));
        return key;
    }
    static ScheduleKey named(std::string name)
    {
        ScheduleKey key;
        key.named_ = true;
        key.name_ = std::move(name);
        return key;
    }

    bool operator==(const ScheduleKey& o) const
    {
        return named_ == o.named_ && (named_ ? name_ == o.name_ : member_ == o.member_);
    }
    bool operator!=(const ScheduleKey& o) const { return !(*this == o); }
    bool isNamed() const { return named_; }
    const std::string& name() const { return name_; }

private:
    static constexpr std::size_t kMemberBytes = 16;
    std::array<unsigned char, kMemberBytes> member_{};
    std::string name_;
    bool named_ = false;
};

// Runs per-frame updates and timed callbacks on the game thread.
//
// Timing rules:
// - Anything registered (from a callback or from outside) takes part from the next `update` on;
//   a callback registered during an update never runs in that same update.
// - Per-frame updates run first, by priority (lower first; equal priorities in registration
//   order), then timed callbacks in registration order.
// - A timer adds each update's dt to its elapsed time and fires when that reaches its delay (first
//   firing only) or interval, at most once per update; the callback gets the time elapsed since the
//   previous firing (or the registration) and the count starts again from zero. Interval 0 fires
//   every update. Times within kTimeEpsilon count as reached, so that sums of float frame steps
//   land on the frame a duration names.
// - `repeat` is the number of firings after the first (0 = once); kRepeatForever never ends.
// - A paused target's updates and timers neither run nor accumulate time.
// - Scheduling a key that is already scheduled for the target only changes its interval.
// - Unscheduling (itself or any other) from inside a callback is safe; targets that are `Ref`s
//   are retained while one of their callbacks runs.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = UINT_MAX;
    static constexpr int kPrioritySystem = INT_MIN;
    static constexpr float kTimeEpsilon = 1e-4f;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void schedule(Callback callback, Ref* target, const ScheduleKey& key, float interval,
                  unsigned int repeat, float delay, bool paused);
    void schedule(Callback callback, Ref* target, const ScheduleKey& key, float interval, bool paused)
    {
        schedule(std::move(callback), target, key, interval, kRepeatForever, 0.f, paused);
    }
    void unschedule(const ScheduleKey& key, const Ref* target);
    bool isScheduled(const ScheduleKey& key, const Ref* target) const;

    // Timers and the update of one target.
    void unscheduleAllForTarget(const Ref* target);
    // Everything except system-priority updates (the action manager).
    void unscheduleAll();

    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Live registrations (for tests and diagnostics).
    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct TargetState {
        bool paused = false;
        unsigned int entries = 0;
    };
    struct UpdateEntry {
        Ref* target = nullptr;
        TargetState* state = nullptr;
        int priority = 0;
        Callback callback;
        bool alive = true;
    };
    struct Timer {
        Ref* target = nullptr;
        TargetState* state = nullptr;
        ScheduleKey key;
        Callback callback;
        float interval = 0.f;
        float delay = 0.f;
        float elapsed = 0.f;
        unsigned int repeat = kRepeatForever;
        unsigned int fired = 0;
        bool useDelay = false;
        bool alive = true;
    };

    TargetState* attach(const Ref* target, bool paused);
    void detach(const Ref* target, TargetState* state);
    Timer* findTimer(const ScheduleKey& key, const Ref* target);
    const Timer* findTimer(const ScheduleKey& key, const Ref* target) const;
    UpdateEntry* findUpdate(const Ref* target);
    const UpdateEntry* findUpdate(const Ref* target) const;
    void killTimer(Timer& timer);
    void killUpdate(UpdateEntry& entry);
    void mergePending();
    void compact();

    std::unordered_map<const Ref*, TargetState> targets_;
    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    float timeScale_ = 1.f;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
