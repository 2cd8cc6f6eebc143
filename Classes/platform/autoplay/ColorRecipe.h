#pragma once

#include "engine/base/Color.h"

// How a gamepad player mixes a colour: for each channel the turret still lacks, which colour key
// and which modifier to hold, seen through the wave's chaos (the player reads the chaos arrows
// and presses the key that ends up where it wants).
namespace autoplay {

// Host key codes of the gamepad.
constexpr int kCodeRed = 19;
constexpr int kCodeGreen = 20;
constexpr int kCodeBlue = 22;
constexpr int kCodeFire = 97;
constexpr int kCodeLight = 98;
constexpr int kCodeDark = 99;

struct KeyStroke {
    int colorCode = 0;     // 19, 20 or 22
    int modifierCode = 0;  // 98 light or 99 dark
};

enum class MixStep {
    Done,      // the turret holds the colour: fire
    Reset,     // the turret holds a channel the colour does not have: start again
    Stroke,    // press `stroke` next
    Unmixable, // a channel value no key gives (neither 0, 166 nor 255), or chaos makes it unreachable
};

// The next step from `turret` towards `target` under `chaosType` (0 for a turret immune to chaos).
// Channels are filled red, green, blue in turn.
MixStep nextMixStep(engine::Color3B turret, engine::Color3B target, int chaosType, KeyStroke& stroke);

// Whether any sequence of strokes gives `target` (every channel 0, 166 or 255, and not black).
bool isMixable(engine::Color3B target);

}  // namespace autoplay
