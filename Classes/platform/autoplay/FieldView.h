#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

class GameMainLayer;
class DialogBoxPopupLayer;
class GamePausePopupLayer;
class ToturialPopupLayer;

// One look at the battle field, as a player sees it: the monsters in view with their colours and
// places, the chaos arrows, the turret's colour, and which popup covers the field. Places are
// fractions of the battle layer (x = 0 the left edge, 1 the right edge).
namespace autoplay {

struct SeenMonster {
    const void* who = nullptr;
    engine::Vec2 at;       // fractions of the field
    float width = 0.f;     // fraction of the field's width
    engine::Color3B color;
    bool showcase = false; // stands bound: a new colour to learn before the wave starts
};

struct FieldView {
    std::vector<SeenMonster> monsters;
    int chaosType = 0;     // 0 as well when the turret ignores the chaos
    engine::Color3B turret;
    bool turretReleased = true;
    bool inputOff = false; // a dialog or the pause screen holds the field
    bool gameOver = false;
    DialogBoxPopupLayer* dialog = nullptr;
    GamePausePopupLayer* pause = nullptr;
    ToturialPopupLayer* tutorial = nullptr;

    void read(GameMainLayer& battle);
};

}  // namespace autoplay
