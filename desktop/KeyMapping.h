#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Controls.h"

namespace desktop {

// The keyboard as a gamepad: each game key becomes the request the Java host sends for the
// matching gamepad button (Utils.touchKeyCode / touchKeyUp with the host's key code, or one of
// the other requests), so a desktop player goes the same way as an Android one. Escape and
// Backspace stay the platform's back key, F1 its menu key (the engine's input takes those).
Control controlForKey(SDL_Keycode key);

// The first key of the map for the control, or SDLK_UNKNOWN.
SDL_Keycode keyFor(Control control);

// Hands the key's control to the game; true when the key is one of the game's.
bool postGameKey(SDL_Keycode key, bool down);

// The host key code a key stands for (19 red, 20 green, 22 blue, 98 light, 99 dark, 97 fire),
// or -1.
int hostKeyCodeFor(SDL_Keycode key);

// One line of a key map: the keys or buttons, and what they do.
struct HelpLine {
    const char* keys;
    const char* does;
};

// The keyboard's map, as --help prints it and the key guide shows it.
const std::vector<HelpLine>& keyboardHelp();

// The sentence both maps end with: how a colour is mixed.
extern const char* const kMixingHint;

// The keyboard and the controller maps, for --help.
void printKeyHelp(std::FILE* to);

// Both maps as the key guide shows them: a title line, then "keys<TAB>does" lines per map.
std::string keyGuideText();

}  // namespace desktop
