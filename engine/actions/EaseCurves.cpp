/*
 * Computes bouncing and springy easing from closed formulas, without any state.
 */
#include "engine/actions/EaseCurves.h"

#include <cmath>

#include "engine/base/Geometry.h"

namespace engine::ease {

// Four parabolas joined where they reach 1: at t = 1/2.75 the first gives 7.5625 / 2.75 / 2.75 =
// 1.
float bounceOut(float t)
{
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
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

float elasticIn(float t, float period)
{
    // The period is a divisor below, so it must not be zero.
    const float s = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
}

float elasticOut(float t, float period)
{
    const float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

}  // namespace engine::ease
