#pragma once

namespace engine {
class Ref;
}

// What the host's requests reach in a battle. The battle scene implements it; the host-event
// callbacks recognise the battle by a run-time check against this interface and drop requests
// on every other scene. The host's back request goes to the battle's platform back-key handler
// (`keyBackClicked`, which every layer has).
class BattleInputTarget {
public:
    virtual ~BattleInputTarget() = default;

    // Palette direction of the tutorial level: 1 up, 2 down, 3 left, 4 right.
    virtual void selectColorCellByDirection(int direction) = 0;
    virtual void answerDiaOrShowPause() = 0;
    virtual void resetColorButtonClickCallback(engine::Ref* sender) = 0;
    virtual void touchPlane() = 0;
    virtual void useProp() = 0;
    virtual void selectProp() = 0;
    virtual void gamepadKeyDown(int code) = 0;
    virtual void gamepadKeyUp(int code) = 0;
};
