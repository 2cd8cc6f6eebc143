/*
 * Converts held keys to a colour letter, a letter to a channel value, and a colour back to its
 * letters. Each function works on its arguments alone and shares no state.
 */
#include "battle/ColorLetters.h"

namespace battle {

bool isColorLetter(char letter)
{
    switch (letter) {
        case 'R':
        case 'G':
        case 'B':
        case 'r':
        case 'g':
        case 'b': return true;
        default: return false;
    }
}

bool applyColorLetter(char letter, engine::Color3B& color)
{
    switch (letter) {
        case 'R': color.r = kLightChannel; return true;
        case 'G': color.g = kLightChannel; return true;
        case 'B': color.b = kLightChannel; return true;
        case 'r': color.r = kDarkChannel; return true;
        case 'g': color.g = kDarkChannel; return true;
        case 'b': color.b = kDarkChannel; return true;
        default: return false;
    }
}

char keyLetter(bool darkHeld, bool lightHeld, bool redPressed, bool greenPressed, bool bluePressed)
{
    // Past this line exactly one modifier is held, so darkHeld alone settles the case of the
    // letter.
    if (darkHeld == lightHeld) return kNoLetter;
    const char* letters = darkHeld ? "rgb" : "RGB";
    if (redPressed) return letters[0];
    if (greenPressed) return letters[1];
    if (bluePressed) return letters[2];
    return kNoLetter;
}

engine::Color3B brightColor(engine::Color3B color)
{
    // Any lit channel goes to 255, so (166, 0, 255) becomes (255, 0, 255).
    auto full = [](std::uint8_t channel) -> std::uint8_t { return channel != 0 ? 255 : 0; };
    return {full(color.r), full(color.g), full(color.b)};
}

std::string colorRecipe(engine::Color3B color)
{
    const std::uint8_t channels[3] = {color.r, color.g, color.b};
    const char lights[3] = {'R', 'G', 'B'};
    const char darks[3] = {'r', 'g', 'b'};
    std::string recipe;
    for (int i = 0; i < 3; ++i) {
        if (channels[i] == 0) continue;
        // A lit channel must be exactly 255 or 166: (255, 100, 0) returns an empty text, dropping
        // the R already written.
        if (channels[i] != kLightChannel && channels[i] != kDarkChannel) return {};
        if (!recipe.empty()) recipe += ' ';
        recipe += channels[i] == kLightChannel ? lights[i] : darks[i];
    }
    return recipe;
}

}  // namespace battle
