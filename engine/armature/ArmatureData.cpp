/*
 * Provides the name lookups in animation data and the easing curves for key frame tweens and
 * movement blends. Most curves are written once as an ease-in shape, from which applyTweenEasing()
 * derives the out and in-out variants by mirroring.
 */
#include "engine/armature/ArmatureData.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/EaseCurves.h"
#include "engine/base/Geometry.h"

namespace engine {

// Linear search; the first match wins. The pointer refers into `bones` and is valid as long as
// that vector is not changed.
const MovementBoneData* MovementData::boneData(const std::string& boneName) const
{
    for (const auto& bone : bones) {
        if (bone.name == boneName) return &bone;
    }
    return nullptr;
}

int AnimationData::movementIndex(const std::string& movementName) const
{
    for (std::size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

constexpr float kElasticPeriod = 0.3f;

// The ends bypass the curve so that they are exact. inOut() depends on this in elasticIn(): at t =
// 0.5 it asks for in(1), gets 1 and yields 0.5, so the halves meet.
float elasticOut(float t)
{
    return t <= 0 || t >= 1 ? t : ease::elasticOut(t, kElasticPeriod);
}

float elasticIn(float t)
{
    return t <= 0 || t >= 1 ? t : ease::elasticIn(t, kElasticPeriod);
}

// In-out from an in curve: the first half speeds up, the second mirrors it.
template <typename In>
float inOut(In in, float t)
{
    // For the quadratic curve, t = 0.25 gives 0.5 squared / 2 = 0.125, and t = 0.75 gives 1 -
    // 0.125 = 0.875.
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

}  // namespace

float applyTweenEasing(TweenEasing easing, float t)
{
    // Progress outside the range is clamped, so a tween starts and ends exactly on its key values
    // whatever the curve.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto power = [](float n) { return [n](float x) { return std::pow(x, n); }; };
    auto sineIn = [](float x) { return 1 - std::cos(x * kPi / 2); };
    // The formula alone gives 2^-10 at 0, not 0, hence the guard.
    auto expoIn = [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * (x - 1)); };
    // max() keeps rounding just above 1 from turning the root into NaN.
    auto circIn = [](float x) { return 1 - std::sqrt(std::max(0.f, 1 - x * x)); };
    constexpr float overshoot = 1.70158f;
    // Dips below 0 early on: x = 0.5 gives about -0.088. Results can therefore leave [0, 1], and
    // callers that interpolate with them overshoot on purpose of the curve.
    auto backIn = [](float x) { return x * x * ((overshoot + 1) * x - overshoot); };
    auto bounceIn = [](float x) { return 1 - ease::bounceOut(1 - x); };
    // Turns an ease-in curve round into its ease-out: quadratic at t = 0.25 gives 1 - 0.75 squared
    // = 0.4375.
    auto out = [](auto in, float x) { return 1 - in(1 - x); };

    switch (easing) {
    // None is no hold here: evaluate() skips the tween for it before calling, and update()
    // substitutes Linear.
    case TweenEasing::None:
    case TweenEasing::Linear: return t;
    case TweenEasing::SineIn: return sineIn(t);
    case TweenEasing::SineOut: return out(sineIn, t);
    case TweenEasing::SineInOut: return inOut(sineIn, t);
    case TweenEasing::QuadIn: return power(2)(t);
    case TweenEasing::QuadOut: return out(power(2), t);
    case TweenEasing::QuadInOut: return inOut(power(2), t);
    case TweenEasing::CubicIn: return power(3)(t);
    case TweenEasing::CubicOut: return out(power(3), t);
    case TweenEasing::CubicInOut: return inOut(power(3), t);
    case TweenEasing::QuartIn: return power(4)(t);
    case TweenEasing::QuartOut: return out(power(4), t);
    case TweenEasing::QuartInOut: return inOut(power(4), t);
    case TweenEasing::QuintIn: return power(5)(t);
    case TweenEasing::QuintOut: return out(power(5), t);
    case TweenEasing::QuintInOut: return inOut(power(5), t);
    case TweenEasing::ExpoIn: return expoIn(t);
    case TweenEasing::ExpoOut: return out(expoIn, t);
    case TweenEasing::ExpoInOut: return inOut(expoIn, t);
    case TweenEasing::CircIn: return circIn(t);
    case TweenEasing::CircOut: return out(circIn, t);
    case TweenEasing::CircInOut: return inOut(circIn, t);
    case TweenEasing::ElasticIn: return elasticIn(t);
    case TweenEasing::ElasticOut: return elasticOut(t);
    case TweenEasing::ElasticInOut: return inOut(elasticIn, t);
    case TweenEasing::BackIn: return backIn(t);
    case TweenEasing::BackOut: return out(backIn, t);
    case TweenEasing::BackInOut: return inOut(backIn, t);
    case TweenEasing::BounceIn: return bounceIn(t);
    case TweenEasing::BounceOut: return ease::bounceOut(t);
    case TweenEasing::BounceInOut: return inOut(bounceIn, t);
    }
    // A code that matches no case above behaves as linear.
    return t;
}

}  // namespace engine
