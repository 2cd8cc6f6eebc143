/*
 * Checks how a frame number is put into an image name pattern, which is treated as plain text with
 * one slot.
 */
#include <gtest/gtest.h>

#include "battle/BattleNodes.h"

namespace {

TEST(FrameNames, OnlyTheFirstIntegerConversionOfAPatternIsExpanded)
{
    struct Case {
        const char* pattern;
        int index;
        const char* name;
    };
    // A double percent shrinks to one, and a lone percent at the end stays as it is without
    // reading past the text.
    const Case cases[] = {
        {"laser_%d.png", 3, "laser_3.png"},
        {"barbette_muzzle_1_%d.png", 0, "barbette_muzzle_1_0.png"},
        {"plain.png", 4, "plain.png"},
        {"%d_%d.png", 2, "2_%d.png"},
        {"100%%_%d.png", 1, "100%_1.png"},
        // A pattern from a data file cannot make the expansion read anything else.
        {"%s%n%x_%d.png", 7, "%s%n%x_7.png"},
        {"trailing_%", 1, "trailing_%"},
    };
    for (const Case& c : cases) EXPECT_EQ(battle::frameNameAt(c.pattern, c.index), c.name) << c.pattern;
}

}  // namespace
