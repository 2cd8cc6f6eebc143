#pragma once

#include "data/DataProperty.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"

// Boss 0, 1 or 2 before it gets a sprite: starts with the profile's life for its kind and a
// random unlocked single colour (type 11).
class Boss : public engine::Ref {
public:
    explicit Boss(int type);

    DATA_PROPERTY(int, type_, Type) = 0;
    DATA_PROPERTY(float, life_, Life) = 0.f;
    DATA_PROPERTY(engine::Color3B, color_, Color) = engine::Color3B::black();
    DATA_PROPERTY(int, state_, State) = 0;
};
