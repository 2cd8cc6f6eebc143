#pragma once

#include <functional>
#include <optional>

#include "platform/HostEvent.h"

// How quickly the built-in player acts.
namespace autoplay {

struct PlayerSettings {
    // From something appearing (a monster, a dialog line, a button) to the first press about it.
    float reactionSeconds = 0.25f;
    // Between two presses of the gamepad or two taps.
    float keyGapSeconds = 0.05f;
    // Where the player's key presses go; empty: straight to the host bridge, as the Java host
    // sends them. A desktop can send them through its own keys or controllers instead.
    std::function<void(HostEvent event, std::optional<int> value)> send;
};

}  // namespace autoplay
