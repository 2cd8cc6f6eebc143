#include "engine/armature/ArmatureData.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"

namespace engine {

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

float bounceOut(float t)
{
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t)
{
    if (t <= 0 || t >= 1) return t;
    constexpr float period = 0.3f;
    return std::pow(2.f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}

float elasticIn(float t)
{
    if (t <= 0 || t >= 1) return t;
    constexpr float period = 0.3f;
    t -= 1;
    return -std::pow(2.f, 10 * t) * std::sin((t - period / 4) * (2 * kPi) / period);
}

// In-out from an in curve: the first half speeds up, the second mirrors it.
template <typename In>
float inOut(In in, float t)
{
    return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2;
}

}  // namespace

float applyTweenEasing(TweenEasing easing, float t)
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto power = [](float n) { return [n](float x) { return std::pow(x, n); }; };
    auto sineIn = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto expoIn = [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * (x - 1)); };
    auto circIn = [](float x) { return 1 - std::sqrt(std::max(0.f, 1 - x * x)); };
    constexpr float overshoot = 1.70158f;
    auto backIn = [](float x) { return x * x * ((overshoot + 1) * x - overshoot); };
    auto bounceIn = [](float x) { return 1 - bounceOut(1 - x); };
    auto out = [](auto in, float x) { return 1 - in(1 - x); };

    switch (easing) {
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
    case TweenEasing::BounceOut: return bounceOut(t);
    case TweenEasing::BounceInOut: return inOut(bounceIn, t);
    }
    return t;
}

}  // namespace engine
