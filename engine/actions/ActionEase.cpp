/*
 * Changes the pace of an interval action without changing its length. The base class forwards
 * start and stop to the inner action and hands it ease(t) in place of t; each curve supplies only
 * that function and its own copying. Cloning or reversing wraps a copied or reversed inner action
 * in a new easing, and gives null when the inner action yields none. On reverse, the fixed and
 * elastic In and Out curves change places, while EaseIn and EaseOut keep their type and invert the
 * rate.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/actions/EaseCurves.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Strength of the pull-back in the back curves: larger values swing further outside 0..1, and 0
// would leave a plain cubic.
constexpr float kBackOvershoot = 1.70158f;

// Must pass before a wrapper is constructed, because the base constructor reads the inner action's
// duration.
bool hasInner(const char* name, const ActionInterval* inner)
{
    if (!inner) logError("%s::create: null action", name);
    return inner != nullptr;
}

using ease::bounceOut;

// Wraps reverse() of the inner action; null when it has none.
template <typename T, typename... Args>
ActionEase* reversed(const ActionInterval* inner, Args... args)
{
    ActionInterval* back = inner->reverse();
    return back ? T::create(back, args...) : nullptr;
}

}  // namespace

// --- base -------------------------------------------------------------------------------------

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner)
{
    inner_->retain();
}

ActionEase::~ActionEase()
{
    inner_->release();
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The ends bypass the curve because some formulas only come close there: EaseExponentialIn
    // gives 2^-10, about 0.001, at t = 0. In between nothing is clamped, so the inner action must
    // accept progress below 0 or above 1.
    inner_->update(t <= 0.f ? 0.f : t >= 1.f ? 1.f : ease(t));
}

// --- rate curves ------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    return hasInner("EaseIn", action) ? autoreleased(new EaseIn(action, rate)) : nullptr;
}

float EaseIn::ease(float t) const
{
    // With rate 2, t = 0.5 gives 0.25, a slow start; rate 1 leaves the pace even.
    return std::pow(t, rate_);
}

EaseIn* EaseIn::clone() const
{
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

ActionEase* EaseIn::reverse() const
{
    // Rate 2 becomes 0.5, so the reversed action starts fast, just as the forward one ended fast.
    // The rate must not be 0.
    return reversed<EaseIn>(inner_, 1.f / rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    return hasInner("EaseOut", action) ? autoreleased(new EaseOut(action, rate)) : nullptr;
}

float EaseOut::ease(float t) const
{
    // With rate 2, t = 0.25 already gives 0.5: a fast start that slows down.
    return std::pow(t, 1.f / rate_);
}

EaseOut* EaseOut::clone() const
{
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

ActionEase* EaseOut::reverse() const
{
    return reversed<EaseOut>(inner_, 1.f / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    return hasInner("EaseInOut", action) ? autoreleased(new EaseInOut(action, rate)) : nullptr;
}

float EaseInOut::ease(float t) const
{
    // Doubling t lets each half use a full power curve at half height. With rate 2, t = 0.25 gives
    // 0.125 and t = 0.75 gives 0.875.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2.f - t, rate_);
}

EaseInOut* EaseInOut::clone() const
{
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, rate_) : nullptr;
}

ActionEase* EaseInOut::reverse() const
{
    // The curve is symmetric about its midpoint, so the same rate serves in both directions.
    return reversed<EaseInOut>(inner_, rate_);
}

// --- fixed curves -----------------------------------------------------------------------------

#define PRISMHOLD_DEFINE_EASE(Name, Reverse)                         \
    Name* Name::create(ActionInterval* action)                      \
    {                                                               \
        return hasInner(#Name, action) ? autoreleased(new Name(action)) : nullptr;                       \
    }                                                               \
    Name* Name::clone() const                                       \
    {                                                               \
        ActionInterval* copy = inner_->clone();                     \
        return copy ? create(copy) : nullptr;                       \
    }                                                               \
    ActionEase* Name::reverse() const                               \
    {                                                               \
        return reversed<Reverse>(inner_);                           \
    }

// Each line names a class and the class its reverse() creates, and generates create, clone and
// reverse. The ease functions are written out separately below.
PRISMHOLD_DEFINE_EASE(EaseSineIn, EaseSineOut)
PRISMHOLD_DEFINE_EASE(EaseSineOut, EaseSineIn)
PRISMHOLD_DEFINE_EASE(EaseSineInOut, EaseSineInOut)
PRISMHOLD_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut)
PRISMHOLD_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn)
PRISMHOLD_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut)
PRISMHOLD_DEFINE_EASE(EaseBackIn, EaseBackOut)
PRISMHOLD_DEFINE_EASE(EaseBackOut, EaseBackIn)
PRISMHOLD_DEFINE_EASE(EaseBackInOut, EaseBackInOut)
PRISMHOLD_DEFINE_EASE(EaseBounceIn, EaseBounceOut)
PRISMHOLD_DEFINE_EASE(EaseBounceOut, EaseBounceIn)
PRISMHOLD_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut)

#undef PRISMHOLD_DEFINE_EASE

float EaseSineIn::ease(float t) const
{
    // A quarter of a cosine wave: t = 0.5 gives about 0.29, behind an even pace.
    return 1.f - std::cos(t * kPi / 2.f);
}

float EaseSineOut::ease(float t) const
{
    return std::sin(t * kPi / 2.f);
}

float EaseSineInOut::ease(float t) const
{
    // Half a cosine wave, moved and scaled to run from 0 to 1, passing 0.5 at the midpoint.
    return -0.5f * (std::cos(kPi * t) - 1.f);
}

float EaseExponentialIn::ease(float t) const
{
    return std::pow(2.f, 10.f * (t - 1.f));
}

float EaseExponentialOut::ease(float t) const
{
    // Reaches only about 0.999 at t = 1; the base update supplies the exact end.
    return 1.f - std::pow(2.f, -10.f * t);
}

float EaseExponentialInOut::ease(float t) const
{
    t *= 2.f;
    // At t = 0.25 the doubled value is 0.5, giving 0.5 * 2^-5, about 0.016. The second half
    // mirrors this, giving about 0.984 at t = 0.75.
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
}

float EaseBackIn::ease(float t) const
{
    // Negative at first: t = 0.5 gives about -0.088, so the inner action backs away before it
    // moves forward.
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}

float EaseBackOut::ease(float t) const
{
    // Shifting t to -1..0 turns the EaseBackIn curve half a circle, so it passes the goal and
    // returns: t = 0.5 gives about 1.088.
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}

float EaseBackInOut::ease(float t) const
{
    // Each half is drawn at half height, which would also halve the swing, so a larger strength is
    // used. At t = 0.25 the result is about -0.1.
    const float overshoot = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return (t * t * ((overshoot + 1.f) * t - overshoot)) / 2.f;
    t -= 2.f;
    return (t * t * ((overshoot + 1.f) * t + overshoot)) / 2.f + 1.f;
}

float EaseBounceIn::ease(float t) const
{
    // The outgoing bounce flipped in both time and value, so the bounces come at the start.
    return 1.f - bounceOut(1.f - t);
}

float EaseBounceOut::ease(float t) const
{
    return bounceOut(t);
}

float EaseBounceInOut::ease(float t) const
{
    // Each half squeezes a whole bounce curve into half the time and half the height; t = 0.25 and
    // t = 0.75 both look up bounceOut(0.5).
    if (t < 0.5f) return (1.f - bounceOut(1.f - 2.f * t)) * 0.5f;
    return bounceOut(2.f * t - 1.f) * 0.5f + 0.5f;
}

// --- elastic ----------------------------------------------------------------------------------

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    return hasInner("EaseElasticIn", action) ? autoreleased(new EaseElasticIn(action, period)) : nullptr;
}

float EaseElasticIn::ease(float t) const
{
    // The name before :: is looked up among namespaces and types only, so this reaches the
    // namespace function even though the method is also called ease.
    return ease::elasticIn(t, period_);
}

EaseElasticIn* EaseElasticIn::clone() const
{
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, period_) : nullptr;
}

ActionEase* EaseElasticIn::reverse() const
{
    return reversed<EaseElasticOut>(inner_, period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return hasInner("EaseElasticOut", action) ? autoreleased(new EaseElasticOut(action, period)) : nullptr;
}

float EaseElasticOut::ease(float t) const
{
    return ease::elasticOut(t, period_);
}

EaseElasticOut* EaseElasticOut::clone() const
{
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, period_) : nullptr;
}

ActionEase* EaseElasticOut::reverse() const
{
    return reversed<EaseElasticIn>(inner_, period_);
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    return hasInner("EaseElasticInOut", action) ? autoreleased(new EaseElasticInOut(action, period)) : nullptr;
}

float EaseElasticInOut::ease(float t) const
{
    // A quarter period of phase shift makes the sine -1 at the midpoint, where both branches then
    // give 0.5 and join without a jump. The period must not be 0.
    float s = period_ / 4.f;
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period_);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period_) * 0.5f + 1.f;
}

EaseElasticInOut* EaseElasticInOut::clone() const
{
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy, period_) : nullptr;
}

ActionEase* EaseElasticInOut::reverse() const
{
    // Both halves swing alike about the midpoint, so the type and period stay the same.
    return reversed<EaseElasticInOut>(inner_, period_);
}

}  // namespace engine
