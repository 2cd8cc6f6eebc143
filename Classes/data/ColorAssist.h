#pragma once

// The colour assist, for players who tell some colours apart poorly: when it is on, every
// monster, hostage and boss in a battle wears a badge with the keys that mix its colour, and the
// fire key shows the keys of the colour being mixed. Off unless the player turns it on; the
// choice is kept in the profile under its own key.
class ColorAssist {
public:
    static constexpr const char* kSettingKey = "color_assist";

    // The stored choice, read once and then kept (cheap enough for every frame).
    static bool isOn();
    // Stores the choice at once; false when it could not be saved (it still applies).
    static bool setOn(bool on);
    // Forgets the kept value, so the next isOn reads the store again (the profile was loaded).
    static void reload();
};
