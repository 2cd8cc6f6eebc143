/*
 * Checks the rules that turn key presses into a letter and letters into a colour. An upper-case
 * letter sets its channel to 255 and a lower-case one to 166, each leaving the other two channels
 * alone. Anything else, the no-letter value included, must leave the colour as it was.
 */
#include <gtest/gtest.h>

#include "battle/ColorLetters.h"

namespace {

using engine::Color3B;

// Starts from black and applies the letters in order, so a later letter replaces an earlier one of
// the same channel.
Color3B mix(const char* letters)
{
    Color3B color = Color3B::black();
    for (const char* p = letters; *p; ++p) battle::applyColorLetter(*p, color);
    return color;
}

TEST(ColorLetters, LettersSetTheirChannelAndKeepTheOthers)
{
    EXPECT_EQ(mix("Rg"), Color3B(255, 166, 0));
    EXPECT_EQ(mix("rGb"), Color3B(166, 255, 166));
    // The last letter of a channel wins.
    EXPECT_EQ(mix("rR"), Color3B(255, 0, 0));
    EXPECT_EQ(mix("Rr"), Color3B(166, 0, 0));
}

TEST(ColorLetters, OtherCharactersChangeNothing)
{
    Color3B color(255, 0, 166);
    EXPECT_FALSE(battle::applyColorLetter('x', color));
    EXPECT_FALSE(battle::applyColorLetter(battle::kNoLetter, color));
    EXPECT_EQ(color, Color3B(255, 0, 166));
    EXPECT_EQ(battle::letterOf(""), battle::kNoLetter);
    EXPECT_EQ(battle::letterOf("G"), 'G');
}

TEST(ColorLetters, OneModifierAndTheFirstPressedColourKeyMakeTheLetter)
{
    struct Case {
        bool dark, light, red, green, blue;
        char expected;
    };
    // Exactly one of dark and light must be held. With several colour keys down, red goes before
    // green and green before blue, so light with green and blue gives 'G'.
    const Case cases[] = {
        {false, true, true, false, false, 'R'},  {true, false, false, true, false, 'g'},
        {true, false, false, false, true, 'b'},  {false, true, false, true, true, 'G'},
        {false, true, true, true, true, 'R'},    {true, true, true, false, false, battle::kNoLetter},
        {false, false, true, false, false, battle::kNoLetter},
        {false, true, false, false, false, battle::kNoLetter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(battle::keyLetter(c.dark, c.light, c.red, c.green, c.blue), c.expected)
            << c.dark << c.light << c.red << c.green << c.blue;
}

TEST(ColorLetters, BrightColourRaisesEveryChannelThatIsOn)
{
    // A channel that is on goes to 255 whether it was 166 or 255, while 0 stays 0, so the hue's
    // set of channels is kept.
    EXPECT_EQ(battle::brightColor({166, 0, 255}), Color3B(255, 0, 255));
    EXPECT_EQ(battle::brightColor({0, 0, 0}), Color3B(0, 0, 0));
    EXPECT_EQ(battle::brightColor({166, 166, 166}), Color3B(255, 255, 255));
}

}  // namespace
