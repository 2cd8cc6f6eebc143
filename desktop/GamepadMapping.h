#pragma once

#include <SDL.h>

#include <vector>

#include "Controls.h"
#include "KeyMapping.h"

namespace desktop {

// A game controller (SDL's standard layout, whatever the device) as the Android gamepad: the
// face buttons are the colour keys and fire, the shoulders light and dark, the d-pad the arrows.
Control controlForButton(SDL_GameControllerButton button);
// The button for the control, or SDL_CONTROLLER_BUTTON_INVALID (a trigger's control, or none).
SDL_GameControllerButton buttonFor(Control control);

// The triggers act as buttons once pulled past half way.
Control controlForTrigger(SDL_GameControllerAxis axis);
// How far a trigger must be pulled to count as pressed, and let go to count as released.
constexpr Sint16 kTriggerPressed = 16000;
constexpr Sint16 kTriggerReleased = 8000;

// The trigger for the control, or SDL_CONTROLLER_AXIS_INVALID.
SDL_GameControllerAxis triggerFor(Control control);

// The controller's map, as --help prints it and the key guide shows it.
const std::vector<HelpLine>& controllerHelp();

}  // namespace desktop
