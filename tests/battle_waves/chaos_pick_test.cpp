// The chaos a wave's data value gives, drawn from the game's one generator: the shares of the
// picks over many draws, and the values that draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battle/ChaosTable.h"
#include "mi/util/Random.h"

namespace {

constexpr int kDraws = 200000;

std::map<int, int> pickMany(int dataValue)
{
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[battle::pickChaosType(dataValue, 0, [] { return Random::uniform(); })];
    return counts;
}

// Within six standard deviations of the expected share: a fixed seed makes the run repeatable,
// and the bound would hold for any seed but once in hundreds of millions of runs.
void expectShare(const std::map<int, int>& counts, int type, double p)
{
    const auto found = counts.find(type);
    const double share = found == counts.end() ? 0.0 : static_cast<double>(found->second) / kDraws;
    const double sigma = std::sqrt(p * (1.0 - p) / kDraws);
    EXPECT_NEAR(share, p, 6.0 * sigma) << "chaos type " << type;
}

TEST(ChaosPick, DataTwoGivesASwapOfTwoChannelsThreeTenthsThreeTenthsAndFourTenths)
{
    Random::seed(20240601);
    const auto counts = pickMany(2);
    EXPECT_EQ(counts.size(), 3u);
    expectShare(counts, 2, 0.3);
    expectShare(counts, 3, 0.3);
    expectShare(counts, 4, 0.4);
}

TEST(ChaosPick, DataThreeAndFourGiveTheirTwoRotationsHalfAndHalf)
{
    Random::seed(31337);
    const auto rotations = pickMany(3);
    EXPECT_EQ(rotations.size(), 2u);
    expectShare(rotations, 5, 0.5);
    expectShare(rotations, 6, 0.5);
    const auto withSwap = pickMany(4);
    EXPECT_EQ(withSwap.size(), 2u);
    expectShare(withSwap, 7, 0.5);
    expectShare(withSwap, 8, 0.5);
}

TEST(ChaosPick, PlainValuesAndValuesAboveFourDrawNothing)
{
    struct Case {
        int data;
        int current;
        int picked;
    };
    const Case cases[] = {{0, 6, 0}, {1, 6, 1}, {5, 6, 6}, {9, 3, 3}, {-1, 7, 7}};
    for (const Case& c : cases) {
        Random::seed(5);
        const long expectedNext = Random::next31();
        Random::seed(5);
        EXPECT_EQ(battle::pickChaosType(c.data, c.current, [] { return Random::uniform(); }), c.picked) << c.data;
        EXPECT_EQ(Random::next31(), expectedNext) << "data " << c.data << " took a draw";
    }
}

TEST(ChaosPick, TheBoundariesOfTheSwapPickFallAsTheRuleSays)
{
    const struct {
        double u;
        int picked;
    } cases[] = {{0.0, 2}, {0.2999999, 2}, {0.3, 3}, {0.5999999, 3}, {0.6, 4}, {0.9999999, 4}};
    for (const auto& c : cases) EXPECT_EQ(battle::pickChaosType(2, 0, [&] { return c.u; }), c.picked) << c.u;
    EXPECT_EQ(battle::pickChaosType(3, 0, [] { return 0.5; }), 6);
    EXPECT_EQ(battle::pickChaosType(3, 0, [] { return 0.5000001; }), 5);
    EXPECT_EQ(battle::pickChaosType(4, 0, [] { return 0.5; }), 8);
}

}  // namespace
