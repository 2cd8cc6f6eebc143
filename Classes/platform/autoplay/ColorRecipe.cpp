#include "platform/autoplay/ColorRecipe.h"

#include <cctype>
#include <cstdint>

#include "battle/ChaosTable.h"
#include "battle/ColorLetters.h"

namespace autoplay {

namespace {

constexpr char kChannelLetters[3] = {'R', 'G', 'B'};
constexpr int kChannelCodes[3] = {kCodeRed, kCodeGreen, kCodeBlue};

std::uint8_t channel(engine::Color3B color, int index)
{
    return index == 0 ? color.r : (index == 1 ? color.g : color.b);
}

bool isKeyValue(std::uint8_t value)
{
    return value == 0 || value == battle::kDarkChannel || value == battle::kLightChannel;
}

// The letter a channel at `value` needs (upper case: light, lower case: dark).
char wantedLetter(int index, std::uint8_t value)
{
    const char upper = kChannelLetters[index];
    return value == battle::kLightChannel ? upper : static_cast<char>(std::tolower(upper));
}

// The key letter to press so that the chaos turns it into `wanted`; no letter when none does.
char keyLetterFor(int chaosType, char wanted)
{
    for (char key : {'R', 'G', 'B', 'r', 'g', 'b'})
        if (battle::chaosLetter(chaosType, key) == wanted) return key;
    return battle::kNoLetter;
}

}  // namespace

bool isMixable(engine::Color3B target)
{
    if (target.r == 0 && target.g == 0 && target.b == 0) return false;
    return isKeyValue(target.r) && isKeyValue(target.g) && isKeyValue(target.b);
}

MixStep nextMixStep(engine::Color3B turret, engine::Color3B target, int chaosType, KeyStroke& stroke)
{
    if (!isMixable(target)) return MixStep::Unmixable;
    // A channel that is on where the target has it off (or at a value no key gives) can only be
    // cleared by a reset; one at the wrong intensity is simply pressed again.
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t have = channel(turret, i);
        if (have != 0 && (channel(target, i) == 0 || !isKeyValue(have))) return MixStep::Reset;
    }
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t want = channel(target, i);
        if (want == 0 || channel(turret, i) == want) continue;
        const char key = keyLetterFor(chaosType, wantedLetter(i, want));
        if (key == battle::kNoLetter) return MixStep::Unmixable;
        const char upper = static_cast<char>(std::toupper(key));
        stroke.colorCode = kChannelCodes[upper == 'R' ? 0 : (upper == 'G' ? 1 : 2)];
        stroke.modifierCode = std::isupper(static_cast<unsigned char>(key)) ? kCodeLight : kCodeDark;
        return MixStep::Stroke;
    }
    return MixStep::Done;
}

}  // namespace autoplay
