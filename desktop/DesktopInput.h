#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "Controls.h"
#include "Gamepads.h"
#include "ScreenPointer.h"

namespace desktop {

// Where the desktop's keys and controller buttons go: to the on-screen pointer while it takes the
// arrows and the press, else to the game as the Java host's requests. Every desktop input the
// game receives passes here, so a recorder can watch one place.
class DesktopInput {
public:
    explicit DesktopInput(std::optional<int> channel);
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    // Starts the controllers (false when SDL has no controller support).
    bool startControllers() { return gamepads_.start(); }

    // A key the engine's input did not take (all but back and menu).
    void onKey(SDL_Keycode key, bool down);
    // Any event; true when it was a controller's.
    bool onEvent(const SDL_Event& event) { return gamepads_.handleEvent(event); }
    // Before every frame.
    void beforeFrame(float seconds) { pointer_.beforeFrame(seconds); }
    // A message the game sends its host.
    void onHostMessage(const std::string& text) { pointer_.onHostMessage(text); }

    ScreenPointer& pointer() { return pointer_; }
    const Gamepads& gamepads() const { return gamepads_; }

private:
    // `press`: the key or button that presses the pointer (Enter, a controller's A).
    void perform(Control control, bool down, bool press);

    ScreenPointer pointer_;
    Gamepads gamepads_;
};

}  // namespace desktop
