#pragma once

#include "mi/MIPopupLayer.h"

// The game's base of modal popups over a main layer.
class TamoPopupLayer : public MIPopupLayer {
public:
    TamoPopupLayer() = default;
    bool initAsSubLayer(void* userData) override { return MIPopupLayer::initAsSubLayer(userData); }
};
