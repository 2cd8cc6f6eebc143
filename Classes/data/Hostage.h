#pragma once

#include "data/DataProperty.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"

// A hostage before it gets a sprite: kind 0 changes colour (its sprite recolours it), kind 1 is
// the neutral one. Both start black.
class Hostage : public engine::Ref {
public:
    Hostage(int colorType, int type);

    DATA_PROPERTY(int, type_, Type) = 0;
    DATA_PROPERTY(int, colorType_, ColorType) = 0;
    DATA_PROPERTY(engine::Color3B, color_, Color) = engine::Color3B::black();
};
