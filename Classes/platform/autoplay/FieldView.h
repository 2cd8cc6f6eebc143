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
    float speed = 0.f;     // fraction of the width per frame
    engine::Color3B color;
    bool showcase = false; // stands bound: a new colour to learn before the wave starts
};

// A colour-changing hostage: a shot of its colour kills it. Its bar shows how long until its
// next change.
struct SeenHostage {
    const void* who = nullptr;
    engine::Color3B color;
    float changeIn = 1.f;  // the countdown bar, 1 full (just changed) to 0 (changes now)
};

// The neutral hostage walking to safety: no monster may reach it once it has fallen in.
struct SeenWalker {
    bool present = false;
    bool cameIn = false;
    float x = 0.f;
    float halfWidth = 0.f;
};

struct SeenBoss {
    bool present = false;
    const void* who = nullptr;
    engine::Color3B colors[2];  // the colour to shoot; kind 2 wears two, one a decoy
    int colorCount = 0;
    float x = 0.f;
    float width = 0.f;
    float speed = 0.f;
    float life = 0.f;
    bool attacking = false;
    bool stunned = false;
};

// The props: those lying on the field to be picked up, and the one picked up to be used.
struct SeenProps {
    int onField = 0;
    int heldType = 0;  // 0: none held (or the held one is in use); 1 vines, 2-4 crystals, 5 storm
};

// The support plane above the turret.
struct SeenPlane {
    bool present = false;
    int type = 3;       // 0 wind, 1 single-colour world, 2 lightning sweep, 3 no skill
    int energy = 0;
    bool busy = false;  // a skill is running
};

struct FieldView {
    std::vector<SeenMonster> monsters;
    std::vector<SeenHostage> hostages;
    SeenWalker walker;
    SeenBoss boss;
    SeenProps props;
    SeenPlane plane;
    float turretX = 0.31f;  // the turret's centre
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
