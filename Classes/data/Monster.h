#pragma once

#include "data/DataProperty.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"

// One monster of a wave before it gets a sprite. Kind 0 normal (life 50), 1 bigger (life 100).
// The colour is drawn when the record is built; the sprite keeps its own copy from then on.
class Monster : public engine::Ref {
public:
    Monster(int colorType, int type);

    // 0: the table's black colour; 11, 21, 22, 31, 32: a random unlocked colour of that group.
    // Any other code is logged and gives black.
    static engine::Color3B randomColorByType(int colorType);

    DATA_PROPERTY(int, colorType_, ColorType) = 0;
    DATA_PROPERTY(engine::Color3B, color_, Color) = engine::Color3B::black();
    DATA_PROPERTY(bool, isDead_, IsDead) = false;
    DATA_PROPERTY(int, life_, Life) = 50;
    DATA_PROPERTY(int, type_, Type) = 0;
};
