#pragma once

#include "engine/base/Color.h"

// The rules of props that need no scene: which kind drops, where a used prop's icon waits, and
// what a crystal strikes.
namespace battle {

// Prop types of "props.xml".
enum PropType { kPropVines = 1, kPropRedCrystal = 2, kPropGreenCrystal = 3, kPropBlueCrystal = 4, kPropStorm = 5 };

// The drop's kind index 0 .. 4 for a draw r in [0, 100) and the level's chances p1 .. p4: r at
// or below 100 p1 gives 0, up to 100 (p1 + p2) gives 1, and so on; above all four gives 4.
int propKindIndex(double r, float p1, float p2, float p3, float p4);

// Where a used prop's icon waits at the top of the screen (fraction of the width); 0 for a type
// without an effect.
float propFlyToX(int type);

// The colour a crystal strikes with, black for any other type.
engine::Color3B crystalColor(int type);
// A crystal of colour `crystal` strikes a creature whose colour has a non-zero channel where the
// crystal has one.
bool crystalStrikes(const engine::Color3B& crystal, const engine::Color3B& creature);

}  // namespace battle
