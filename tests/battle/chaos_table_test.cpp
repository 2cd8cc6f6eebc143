/*
 * Checks how chaos swaps the colour letters on their way to the turret, and how a level's data
 * value becomes a chaos type. The picker takes its random source as a callable, so the tests can
 * feed it exact draws and count how often it asks for one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ChaosTable.h"

namespace {

// Each row: what the turret receives for "R", "G", "B", "r", "g", "b" under that chaos type.
struct ChaosRow {
    int type;
    const char* out;
};

TEST(ChaosTable, EveryTypeRemapsEveryLetter)
{
    const std::vector<ChaosRow> rows = {
        {0, "RGBrgb"}, {1, "rgbRGB"}, {2, "RBGrbg"}, {3, "GRBgrb"}, {4, "BGRbgr"},
        {5, "GBRgbr"}, {6, "BRGbrg"}, {7, "gbrGBR"}, {8, "brgBGR"},
    };
    const std::string in = "RGBrgb";
    // Input and output are matched by position: under type 3, 'R' at index 0 becomes 'G' and 'g'
    // at index 4 becomes 'r'.
    for (const ChaosRow& row : rows)
        for (std::size_t i = 0; i < in.size(); ++i)
            EXPECT_EQ(battle::chaosLetter(row.type, in[i]), row.out[i])
                << "chaos " << row.type << " letter " << in[i];
}

TEST(ChaosTable, UnknownTypesAndOtherCharactersPassUnchanged)
{
    for (int type : {-1, 9, 100}) EXPECT_EQ(battle::chaosLetter(type, 'G'), 'G');
    EXPECT_EQ(battle::chaosLetter(3, 'x'), 'x');
    EXPECT_EQ(battle::chaosLetter(3, '\0'), '\0');
}

TEST(ChaosPick, DataValuesGiveTheirTypesAtTheDrawBoundaries)
{
    struct Case {
        int data;
        double u;
        int expected;
    };
    // For data 2, a draw of exactly 0.3 or 0.6 belongs to the upper type. For data 3, exactly 0.5
    // still belongs to the lower part and gives 6.
    const std::vector<Case> cases = {
        {0, 0.9, 0}, {1, 0.9, 1},  {2, 0.0, 2},   {2, 0.2999, 2}, {2, 0.3, 3}, {2, 0.5999, 3},
        {2, 0.6, 4}, {3, 0.5, 6},  {3, 0.5001, 5}, {4, 0.5, 8},   {4, 0.75, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(battle::pickChaosType(c.data, 4, [&] { return c.u; }), c.expected)
            << "data " << c.data << " u " << c.u;
    }
}

TEST(ChaosPick, OutOfRangeDataKeepsTheCurrentTypeWithoutDrawing)
{
    int draws = 0;
    auto draw = [&] {
        ++draws;
        return 0.1;
    };
    EXPECT_EQ(battle::pickChaosType(5, 7, draw), 7);
    EXPECT_EQ(battle::pickChaosType(-1, 3, draw), 3);
    // Data 0 is in range: it clears the current type 3 to 0, and it needs no draw either.
    EXPECT_EQ(battle::pickChaosType(0, 3, draw), 0);
    EXPECT_EQ(draws, 0);
}

}  // namespace
