#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "Controls.h"

namespace desktop {

// The game controllers plugged in, through SDL's game-controller layer (its mapping database
// gives every known device the standard layout). Controllers come and go while the game runs; one
// that goes lets go of everything it held, so no key stays down in the game.
class Gamepads {
public:
    using Sink = std::function<void(Control control, bool down)>;

    explicit Gamepads(Sink sink) : sink_(std::move(sink)) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller support; false (logged) when it cannot, the keyboard still works.
    // Controllers already plugged in arrive as plug-in events.
    bool start();
    // True when the event was a controller's.
    bool handleEvent(const SDL_Event& event);
    std::size_t count() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::vector<Control> held;
        bool triggerDown[2] = {false, false};
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void press(Pad& pad, Control control, bool down);

    Sink sink_;
    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace desktop
