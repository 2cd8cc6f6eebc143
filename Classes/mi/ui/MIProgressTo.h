#pragma once

#include "engine/actions/ActionInterval.h"

class MIProgressTimerExProtocol;

namespace engine {
class ProgressTimer;
}

// Percentage animations (0..100) of the two-ended bar (MIProgressTimerExProtocol); the engine's
// progress timer is driven too. Another target is logged and left alone.
class MIProgressAction : public engine::ActionInterval {
public:
    void startWithTarget(engine::Node* target) override;

protected:
    explicit MIProgressAction(float duration) : engine::ActionInterval(duration) {}
    // 0 when the target shows no percentage.
    float targetPercentage() const;
    void setTargetPercentage(float percentage);

private:
    MIProgressTimerExProtocol* bar_ = nullptr;
    engine::ProgressTimer* timer_ = nullptr;
};

// From the bar's percentage when the action starts (from 0 when it stands at exactly 100, so a
// full bar refills) to `to`.
class MIProgressTo : public MIProgressAction {
public:
    static MIProgressTo* create(float duration, float to);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    MIProgressTo* clone() const override;

protected:
    MIProgressTo(float duration, float to) : MIProgressAction(duration), to_(to) {}

private:
    float to_;
    float from_ = 0.f;
};

class MIProgressFromTo : public MIProgressAction {
public:
    static MIProgressFromTo* create(float duration, float from, float to);

    void update(float t) override;
    MIProgressFromTo* clone() const override;
    // The same duration, from and to exchanged.
    MIProgressFromTo* reverse() const override;

protected:
    MIProgressFromTo(float duration, float from, float to) : MIProgressAction(duration), to_(to), from_(from) {}

private:
    float to_;
    float from_;
};
