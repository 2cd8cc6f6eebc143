/*
 * Stateless prop arithmetic: cumulative drop chances, fixed icon positions and channel-wise colour
 * matching, where each result depends on the arguments alone.
 */
#include "battle/PropRules.h"

namespace battle {

int propKindIndex(double r, float p1, float p2, float p3, float p4)
{
    const float chances[] = {p1, p2, p3, p4};
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        sum += 100.0 * static_cast<double>(chances[i]);
        // With chances 0.1, 0.2, 0.3, 0.1 and r = 25 the sums run 10, then 30, so the result is 1.
        if (r <= sum) return i;
    }
    return 4;
}

float propFlyToX(int type)
{
    switch (type) {
        case kPropVines: return 0.36f;
        case kPropRedCrystal: return 0.21f;
        case kPropGreenCrystal: return 0.26f;
        case kPropBlueCrystal: return 0.31f;
        case kPropStorm: return 0.41f;
        default: return 0.f;
    }
}

engine::Color3B crystalColor(int type)
{
    switch (type) {
        case kPropRedCrystal: return {255, 0, 0};
        case kPropGreenCrystal: return {0, 255, 0};
        case kPropBlueCrystal: return {0, 0, 255};
        default: return engine::Color3B::black();
    }
}

bool crystalStrikes(const engine::Color3B& crystal, const engine::Color3B& creature)
{
    // Yellow (255, 255, 0) is struck by red and by green but not by blue; black strikes nothing.
    return (crystal.r != 0 && creature.r != 0) || (crystal.g != 0 && creature.g != 0) ||
           (crystal.b != 0 && creature.b != 0);
}

}  // namespace battle
