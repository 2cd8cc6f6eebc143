/*
 * Puts a curve between an interval action's progress and the action it wraps. The shared base owns
 * the inner action and does the forwarding, so a concrete curve adds its formula, a factory, a
 * copy and a reverse. Two intermediate classes carry one adjustable number, a rate or a period,
 * and a macro declares the curves that have none. An easing is itself an interval action, so it
 * can be placed in sequences or wrapped in another easing.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action with its progress reshaped by an easing curve. Every curve maps 0 to 0
// and 1 to 1 exactly; between them some overshoot (back, elastic).
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    // Asks ease() only for progress strictly between 0 and 1; the ends are passed on as exact
    // values.
    void update(float t) override;
    // Made pure again with a narrower return type, so each concrete curve must copy its own
    // settings.
    ActionEase* clone() const override = 0;
    // The wrapper keeps ownership; a caller that needs the action for longer must retain it.
    ActionInterval* getInnerAction() const { return inner_; }
    // The curve itself.
    virtual float ease(float t) const = 0;

    ~ActionEase() override;

protected:
    // Needs a non-null action: its duration is read and it is retained at once.
    explicit ActionEase(ActionInterval* inner);

    ActionInterval* inner_;
};

// Curves with a rate: t^rate and its variants.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }
    // The curve reads the rate on every update, so a change during a run makes progress jump: for
    // EaseIn at t = 0.5, going from rate 2 to 3 moves it from 0.25 to 0.125.
    void setRate(float rate) { rate_ = rate; }

protected:
    EaseRateAction(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}

    float rate_;
};

// Computes t^rate, a slow start for rates above 1. Its reverse is another EaseIn with the rate
// inverted.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    using EaseRateAction::EaseRateAction;
};

// Computes t^(1/rate), a fast start for rates above 1; a rate of 0 would divide by zero.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    using EaseRateAction::EaseRateAction;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    using EaseRateAction::EaseRateAction;
};

// Curves with a fixed shape. The In/Out pairs reverse into each other; InOut into itself.
#define PRISMHOLD_DECLARE_EASE(Name)                          \
    class Name : public ActionEase {                          \
    public:                                                   \
        static Name* create(ActionInterval* action);          \
        float ease(float t) const override;                   \
        Name* clone() const override;                         \
        ActionEase* reverse() const override;                 \
                                                              \
    protected:                                                \
        explicit Name(ActionInterval* inner) : ActionEase(inner) {} \
    };

// A curve added here also needs its line in the defining macro's list and a hand-written ease().
PRISMHOLD_DECLARE_EASE(EaseSineIn)
PRISMHOLD_DECLARE_EASE(EaseSineOut)
PRISMHOLD_DECLARE_EASE(EaseSineInOut)
PRISMHOLD_DECLARE_EASE(EaseExponentialIn)
PRISMHOLD_DECLARE_EASE(EaseExponentialOut)
PRISMHOLD_DECLARE_EASE(EaseExponentialInOut)
PRISMHOLD_DECLARE_EASE(EaseBackIn)
PRISMHOLD_DECLARE_EASE(EaseBackOut)
PRISMHOLD_DECLARE_EASE(EaseBackInOut)
PRISMHOLD_DECLARE_EASE(EaseBounceIn)
PRISMHOLD_DECLARE_EASE(EaseBounceOut)
PRISMHOLD_DECLARE_EASE(EaseBounceInOut)

#undef PRISMHOLD_DECLARE_EASE

// Springy curves; `period` is the length of one oscillation in units of progress.
class EaseElastic : public ActionEase {
public:
    float getPeriod() const { return period_; }
    // Read on each update, like the rate, so it takes effect at once in a running action. It is
    // used as a divisor and must not be 0.
    void setPeriod(float period) { period_ = period; }

protected:
    EaseElastic(ActionInterval* inner, float period) : ActionEase(inner), period_(period) {}

    float period_;
};

class EaseElasticIn : public EaseElastic {
public:
    // A period of 0.3 fits about 3.3 oscillations into the run.
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    float ease(float t) const override;
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    using EaseElastic::EaseElastic;
};

class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float ease(float t) const override;
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    using EaseElastic::EaseElastic;
};

class EaseElasticInOut : public EaseElastic {
public:
    // This curve stretches progress to -1..1 before using the period, so 0.45 here spans 0.225 of
    // the actual run.
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.45f);
    float ease(float t) const override;
    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    using EaseElastic::EaseElastic;
};

}  // namespace engine
