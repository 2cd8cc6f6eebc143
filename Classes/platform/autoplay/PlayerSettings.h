#pragma once

// How quickly the built-in player acts.
namespace autoplay {

struct PlayerSettings {
    // From something appearing (a monster, a dialog line, a button) to the first press about it.
    float reactionSeconds = 0.25f;
    // Between two presses of the gamepad or two taps.
    float keyGapSeconds = 0.05f;
};

}  // namespace autoplay
