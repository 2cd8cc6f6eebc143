#pragma once

#include <optional>

#include "platform/HostEvent.h"

namespace desktop {

// What a desktop key or controller button stands for: one of the gamepad buttons the Java host
// forwards as a key code, one of its other requests, or the platform's back and menu keys. The
// keyboard and the controllers both map to these, so they reach the game the same way.
enum class Control {
    None,
    Red,
    Green,
    Blue,
    Light,
    Dark,
    Fire,
    Reset,
    SelectProp,
    UseProp,
    Plane,
    AnswerOrPause,
    Up,
    Down,
    Left,
    Right,
    ShowGuide,
    RemoveGuide,
    ToggleGuide,
    ColorAssist,  // switches the colour assist
    Back,
    Menu,
};

// The host key code a control sends down and up (19 red, 20 green, 22 blue, 98 light, 99 dark,
// 97 fire), or -1 for a control that is a request.
int hostKeyCodeOf(Control control);

// The palette direction of an arrow control (1 up, 2 down, 3 left, 4 right), or 0.
int directionOf(Control control);

// The control that sends `event` (with its key code or palette direction), or Control::None. The
// key-up of a key code gives the same control as its key-down.
Control controlFor(HostEvent event, std::optional<int> value);

// Hands the control to the game: key codes down and up as the host's touchKeyCode and
// touchKeyUp, requests on the way down only, back and menu to the platform's keypad. False for
// Control::None.
bool postControl(Control control, bool down);

}  // namespace desktop
