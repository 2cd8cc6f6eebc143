// The built-in player's mixing: whatever the chaos, the strokes it picks give the colour asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/ChaosTable.h"
#include "battle/ColorLetters.h"
#include "platform/autoplay/ColorRecipe.h"

namespace {

using autoplay::KeyStroke;
using autoplay::MixStep;

// The letter the battle makes of a held colour key and modifier (before the chaos).
char keyLetter(const KeyStroke& stroke)
{
    // A colour code that is neither red nor green is read as blue, so a wrong code from the recipe
    // shows up as a wrong colour at the end.
    const char upper = stroke.colorCode == autoplay::kCodeRed ? 'R' : (stroke.colorCode == autoplay::kCodeGreen ? 'G' : 'B');
    // The light modifier keeps the capital, and any other modifier gives the small letter: red
    // with dark turns 'R' into 'r'.
    return stroke.modifierCode == autoplay::kCodeLight ? upper : static_cast<char>(upper - 'A' + 'a');
}

// Three levels on three channels make 27 combinations. Black is left out because nextMixStep
// answers Unmixable for it, which leaves 26 targets.
std::vector<engine::Color3B> mixableColours()
{
    const std::uint8_t values[] = {0, battle::kDarkChannel, battle::kLightChannel};
    std::vector<engine::Color3B> colours;
    for (std::uint8_t r : values)
        for (std::uint8_t g : values)
            for (std::uint8_t b : values)
                if (r || g || b) colours.push_back({r, g, b});
    return colours;
}

}  // namespace

TEST(ColorRecipe, EveryMixableColourComesOutUnderEveryChaos)
{
    for (int chaos = 0; chaos < battle::kChaosTypeCount; ++chaos) {
        for (const engine::Color3B target : mixableColours()) {
            // From black, and from a turret already holding something else.
            for (const engine::Color3B start : {engine::Color3B{0, 0, 0}, engine::Color3B{166, 255, 0}}) {
                SCOPED_TRACE(testing::Message() << "chaos " << chaos << ", target " << int(target.r) << ","
                                                << int(target.g) << "," << int(target.b));
                engine::Color3B turret = start;
                int strokes = 0;
                bool done = false;
                // One reset, three strokes and the final Done need five steps, so eight leaves
                // room. The bound also turns a recipe that never finishes into a failed check
                // instead of an endless loop.
                for (int step = 0; step < 8 && !done; ++step) {
                    KeyStroke stroke;
                    switch (autoplay::nextMixStep(turret, target, chaos, stroke)) {
                        case MixStep::Done: done = true; break;
                        case MixStep::Reset: turret = {0, 0, 0}; break;
                        case MixStep::Stroke:
                            ++strokes;
                            // The chaos changes the letter between the key and the turret, so the
                            // recipe has to choose the key whose changed letter is the one needed.
                            battle::applyColorLetter(battle::chaosLetter(chaos, keyLetter(stroke)), turret);
                            break;
                        case MixStep::Unmixable: FAIL() << "called unmixable"; break;
                    }
                }
                EXPECT_TRUE(done);
                EXPECT_EQ(turret, target);
                EXPECT_LE(strokes, 3);  // one stroke per channel at most
            }
        }
    }
}

// Black needs no stroke and 200 is not a level a key can give. The last two lines show how exact
// the match is: a green of 128 is refused while 166 is accepted.
TEST(ColorRecipe, ColoursNoKeyGivesAreNotAttempted)
{
    KeyStroke stroke;
    EXPECT_EQ(autoplay::nextMixStep({0, 0, 0}, {0, 0, 0}, 0, stroke), MixStep::Unmixable);
    EXPECT_EQ(autoplay::nextMixStep({0, 0, 0}, {200, 0, 0}, 0, stroke), MixStep::Unmixable);
    EXPECT_FALSE(autoplay::isMixable({255, 128, 0}));
    EXPECT_TRUE(autoplay::isMixable({255, 166, 0}));
}
