#pragma once

#include <string>

#include "engine/base/Color.h"

// The six letters a key press produces and how they mix into a colour, channel by channel.
// "R", "G", "B" set a channel to 255, "r", "g", "b" to 166; every other channel keeps its value.
namespace battle {

constexpr std::uint8_t kLightChannel = 255;
constexpr std::uint8_t kDarkChannel = 166;

// No letter (both modifiers or none held, or no colour key pressed).
constexpr char kNoLetter = '\0';

bool isColorLetter(char letter);
// Sets the letter's channel of `color`; false (colour unchanged) for anything that is not a
// colour letter.
bool applyColorLetter(char letter, engine::Color3B& color);
// The letter as the game passes it around; the first character decides, an empty text is none.
inline char letterOf(const std::string& text) { return text.empty() ? kNoLetter : text[0]; }

// The letter of one touch: the first pressed colour key (red, green, blue in this order) in the
// intensity of the one modifier held; none when both or neither modifier is held.
char keyLetter(bool darkHeld, bool lightHeld, bool redPressed, bool greenPressed, bool bluePressed);

// The letters that mix `color` with the keys, one per lit channel in the order red, green, blue,
// separated by spaces: "R g" for (255, 166, 0). Empty for black and for a colour no key mixes.
std::string colorRecipe(engine::Color3B color);

// Every channel that is on, at full intensity: what the inner laser shows.
engine::Color3B brightColor(engine::Color3B color);

}  // namespace battle
