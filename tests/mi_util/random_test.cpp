/*
 * Checks that the random helper draws from the process-wide 48-bit generator and that its results
 * follow from the seed. The tests seed, draw, then seed again with the same number and compare the
 * second run with the first or with a model of the shuffle. The generator's state is shared, so
 * one extra draw between seeding and comparing would shift every later value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "mi/util/Random.h"

namespace {

TEST(Random, IsTheProcesses48BitGeneratorAndReplaysFromASeed)
{
    Random::seed(1234);
    std::vector<long> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::next31());

    srand48(1234);
    for (long value : first) EXPECT_EQ(value, lrand48());

    Random::seed(1234);
    // A uniform value is one 31-bit draw divided by 2^31, so it can reach 0 but not 1.
    for (long value : first) EXPECT_DOUBLE_EQ(Random::uniform(), static_cast<double>(value) / 2147483648.0);
    EXPECT_EQ(Random::lastSeed(), 1234);
}

TEST(Random, DrawsStayInsideTheirRange)
{
    Random::seed(99);
    for (int i = 0; i < 10000; ++i) {
        const double u = Random::uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ASSERT_LT(Random::index(3), 3u);
    }
    EXPECT_EQ(Random::index(0), 0u);
}

// The exchanges the shuffle must make, replayed from the same seed.
std::vector<int> expectedOrder(long seed, int count)
{
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    Random::seed(seed);
    for (int i = 0; i < count; ++i) {
        const double u = Random::uniform();
        // The product is truncated, so entry i > 0 swaps with one of 0 to i - 1 and never with
        // itself. For i = 0 the swap does nothing, but its draw still counts in the sequence.
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(u * i)]);
    }
    return order;
}

TEST(Random, ShuffleExchangesEachEntryWithAnEarlierOne)
{
    engine::AutoreleasePool pool;
    for (int count : {0, 1, 2, 3, 5, 8, 13}) {
        for (long seed : {1L, 7L, 4242L}) {
            engine::Array* list = engine::Array::create();
            for (int i = 0; i < count; ++i) list->addObject(engine::String::create(std::to_string(i)));
            const std::vector<int> expected = expectedOrder(seed, count);
            // Computing the expected order used up draws, so the seed is set again.
            Random::seed(seed);
            Random::shuffleArray(list);
            std::vector<int> actual;
            for (engine::Ref* item : *list) actual.push_back(static_cast<engine::String*>(item)->intValue());
            EXPECT_EQ(actual, expected) << count << " entries, seed " << seed;
            if (count == 2) {
                EXPECT_EQ(actual, (std::vector<int>{1, 0}));  // always exchanged
            }
        }
    }
    Random::shuffleArray(nullptr);
}

}  // namespace
