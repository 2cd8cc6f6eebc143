/*
 * Checks the prop rules as plain functions on numbers and colours, without a scene or a fixture. A
 * draw is turned into a kind, a kind into a resting place or a crystal colour, and that colour is
 * then matched against the colours of targets. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "battle/PropRules.h"

namespace {

using engine::Color3B;

TEST(PropRules, TheDrawPicksTheKindByTheRunningSumsOfTheLevelsChances)
{
    struct Case {
        // The draw is on a scale of 100 while the chances are fractions: four times 0.2 gives the
        // limits 20, 40, 60 and 80.
        double r;
        float p1, p2, p3, p4;
        int index;
    };
    // In the last case the sums are 28, 44 and 60, so a draw of 59 falls to index 2. Index 4 has
    // no chance of its own and takes what lies above the fourth sum.
    const Case cases[] = {
        {10.0, 0.2f, 0.2f, 0.2f, 0.2f, 0}, {50.0, 0.2f, 0.2f, 0.2f, 0.2f, 2}, {95.0, 0.2f, 0.2f, 0.2f, 0.2f, 4},
        {20.0, 0.2f, 0.2f, 0.2f, 0.2f, 0},  // a sum itself still belongs to the kind below it
        {20.5, 0.2f, 0.2f, 0.2f, 0.2f, 1}, {80.0, 0.2f, 0.2f, 0.2f, 0.2f, 3}, {80.5, 0.2f, 0.2f, 0.2f, 0.2f, 4},
        {0.0, 0.f, 0.f, 0.f, 0.f, 0},       // every sum is 0: only r = 0 reaches the first kind
        {0.1, 0.f, 0.f, 0.f, 0.f, 4},       // no chances given: the storm
        {99.9, 0.f, 1.f, 0.f, 0.f, 1},      // one kind takes everything
        {59.0, 0.28f, 0.16f, 0.16f, 0.16f, 2},  // level 6 of the default pack
    };
    for (const Case& c : cases)
        EXPECT_EQ(battle::propKindIndex(c.r, c.p1, c.p2, c.p3, c.p4), c.index) << "r = " << c.r;
}

TEST(PropRules, UsedPropsWaitAtTheTopInTheirOwnPlaces)
{
    // The places are 0.05 apart, from left to right: red, green, blue, vines, storm.
    EXPECT_FLOAT_EQ(battle::propFlyToX(battle::kPropVines), 0.36f);
    EXPECT_FLOAT_EQ(battle::propFlyToX(battle::kPropRedCrystal), 0.21f);
    EXPECT_FLOAT_EQ(battle::propFlyToX(battle::kPropGreenCrystal), 0.26f);
    EXPECT_FLOAT_EQ(battle::propFlyToX(battle::kPropBlueCrystal), 0.31f);
    EXPECT_FLOAT_EQ(battle::propFlyToX(battle::kPropStorm), 0.41f);
}

TEST(PropRules, ACrystalStrikesEveryColourWithItsChannelAndSparesBlack)
{
    const Color3B red = battle::crystalColor(battle::kPropRedCrystal);
    const Color3B green = battle::crystalColor(battle::kPropGreenCrystal);
    const Color3B blue = battle::crystalColor(battle::kPropBlueCrystal);
    EXPECT_EQ(red, Color3B(255, 0, 0));
    EXPECT_EQ(green, Color3B(0, 255, 0));
    EXPECT_EQ(blue, Color3B(0, 0, 255));
    EXPECT_TRUE(battle::crystalStrikes(red, {255, 166, 0}));
    // A channel need not be full to count: 166 is struck like 255.
    EXPECT_TRUE(battle::crystalStrikes(red, {166, 0, 0}));
    EXPECT_FALSE(battle::crystalStrikes(red, {0, 255, 0}));
    EXPECT_TRUE(battle::crystalStrikes(green, {255, 166, 0}));
    EXPECT_TRUE(battle::crystalStrikes(blue, {166, 166, 255}));
    EXPECT_FALSE(battle::crystalStrikes(blue, {255, 255, 0}));
    for (const Color3B& crystal : {red, green, blue}) EXPECT_FALSE(battle::crystalStrikes(crystal, {0, 0, 0}));
    EXPECT_EQ(battle::crystalColor(battle::kPropVines), Color3B::black());
}

}  // namespace
