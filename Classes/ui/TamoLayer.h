#pragma once

#include "mi/MILayer.h"

// The game's base of sub-layers that fill a scene (the hangar screens).
class TamoLayer : public MILayer {
public:
    TamoLayer() = default;
};
