#pragma once

#include <SDL.h>

#include <cstdio>

namespace desktop {

// The keyboard as a gamepad: each game key becomes the request the Java host sends for the
// matching gamepad button (Utils.touchKeyCode / touchKeyUp with the host's key code, or one of
// the other requests), so a desktop player goes the same way as an Android one. Escape and
// Backspace stay the platform's back key, F1 its menu key.
//
// Returns true when the key is one of the game's (its request was handed to the game thread).
bool postGameKey(SDL_Keycode key, bool down);

// The host key code a key stands for (19 red, 20 green, 22 blue, 98 light, 99 dark, 97 fire),
// or -1.
int hostKeyCodeFor(SDL_Keycode key);

// The mapping, for --help.
void printKeyHelp(std::FILE* to);

}  // namespace desktop
