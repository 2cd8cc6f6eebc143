#pragma once

#include "ui/TamoMainLayer.h"

// The first scene: loads the game data once its entry transition has finished, shows the logo
// for 3 s on channel 12, then goes on to the intro cut-scene (first start) or the title menu.
// Given a start level it goes to that battle instead (the desktop's --level).
class FirstLayer : public TamoMainLayer {
public:
    static constexpr float LOGO_SECONDS = 3.0f;

    // Null when initialisation fails.
    static FirstLayer* create(int startLevel = -1);

    void onEnterTransitionDidFinish() override;
    // Chooses the next scene and switches to it.
    void logoActionCallBack(engine::Node* node);

protected:
    FirstLayer() = default;

private:
    int startLevel_ = -1;
};
