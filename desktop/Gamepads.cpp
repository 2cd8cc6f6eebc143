/*
 * Turns SDL's controller events into presses and releases for the sink. Pads are opened and closed
 * as devices come and go, and are found by joystick instance id. Buttons and triggers both pass
 * through press, whose list of held controls for each pad keeps downs and ups paired, and close
 * uses that list to release whatever is still down.
 */
#include "Gamepads.h"

#include <algorithm>

#include "GamepadMapping.h"
#include "engine/base/Log.h"

namespace desktop {

// Closing a pad sends releases for its held controls, so whatever the sink uses must still be
// alive here. close erases the entry, which is what ends the loop.
Gamepads::~Gamepads()
{
    while (!pads_.empty()) close(pads_.begin()->first);
    // SDL counts the starts of a subsystem, so only a start that succeeded is paired with a quit.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start()
{
    // A controller works the game while its window is behind another (or on a virtual display).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::logError("no game controller support: %s (the keyboard still plays)", SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

bool Gamepads::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    // Here `which` is a device index, while in the removal, button and axis events it is the
    // instance id.
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto found = pads_.find(event.cbutton.which);
        // Events of a pad that is not open are still reported as a controller's, so the caller
        // does not treat them as something else.
        if (found == pads_.end()) return true;
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        press(found->second, controlForButton(button), event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto found = pads_.find(event.caxis.which);
        const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
        const Control control = controlForTrigger(axis);
        if (found == pads_.end() || control == Control::None) return true;
        // A reference into the pad, so the state lasts between motion events. A pull to 16000
        // presses, easing back to 12000 changes nothing, and falling to 8000 releases.
        bool& down = found->second.triggerDown[axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1];
        // Two thresholds, so a trigger resting near one of them does not chatter.
        if (!down && event.caxis.value >= kTriggerPressed) {
            down = true;
            press(found->second, control, true);
        } else if (down && event.caxis.value <= kTriggerReleased) {
            down = false;
            press(found->second, control, false);
        }
        return true;
    }
    default: return false;
    }
}

void Gamepads::open(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::logError("game controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) {
        // Opened twice (plugged in before start and announced again): one handle is enough.
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    engine::log("game controller plugged in: %s", name ? name : "(no name)");
    pads_[id].controller = controller;
}

void Gamepads::close(SDL_JoystickID id)
{
    auto found = pads_.find(id);
    if (found == pads_.end()) return;
    // The pad is moved out and its entry erased before the sink runs, so the loop works on its own
    // copy of the held list and the id is already unknown if the sink leads back here. Without
    // these releases, a control held while unplugging would stay down in the game.
    Pad pad = std::move(found->second);
    pads_.erase(found);
    for (Control control : pad.held) sink_(control, false);
    engine::log("game controller unplugged");
    SDL_GameControllerClose(pad.controller);
}

void Gamepads::press(Pad& pad, Control control, bool down)
{
    if (control == Control::None) return;
    auto held = std::find(pad.held.begin(), pad.held.end(), control);
    if (down == (held != pad.held.end())) return;  // a press without a release, or the reverse
    if (down)
        pad.held.push_back(control);
    else
        pad.held.erase(held);
    sink_(control, down);
}

}  // namespace desktop
