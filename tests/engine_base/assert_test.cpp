/*
 * Checks that a failed ENGINE_ASSERT logs two lines and lets the program go on, by sending log
 * output into a vector, and that source paths are shortened for the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace {

using Lines = std::vector<std::pair<engine::LogLevel, std::string>>;

class AssertTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    }
    // The sink holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { engine::setLogSink(nullptr); }

    Lines lines;
};

// The next test finds the assertion's line by subtracting 6 from its own __LINE__, so adding or
// removing lines between the two breaks it.
int checkedHalf(int value)
{
    ENGINE_ASSERT(value % 2 == 0, "odd value");
    return value / 2;
}

TEST_F(AssertTest, AFailedAssertionLogsTheMessageThenWhereAndGoesOn)
{
    const int line = __LINE__ - 6;  // the ENGINE_ASSERT in checkedHalf
    // 7 / 2 is 3 in integer division: the return ran although the assertion failed.
    EXPECT_EQ(checkedHalf(7), 3);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, engine::LogLevel::Info);
    EXPECT_EQ(lines[0].second, "Assert failed: odd value");
    EXPECT_EQ(lines[1].first, engine::LogLevel::Error);
    EXPECT_EQ(lines[1].second,
              "tests/engine_base/assert_test.cpp function:checkedHalf line:" + std::to_string(line));
}

TEST_F(AssertTest, AHoldingConditionLogsNothingAndIsEvaluatedOnce)
{
    int evaluations = 0;
    // A macro that evaluated its condition twice would leave the counter at 2.
    ENGINE_ASSERT(++evaluations == 1, "never shown");
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(lines.empty());

    const std::string image = "monster.png";
    ENGINE_ASSERT(false, image);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second, "Assert failed: monster.png");
}

TEST(SourceFileForLog, StartsAtTheProjectFolder)
{
    EXPECT_STREQ(engine::sourceFileForLog("/home/dev/prismhold/Classes/mi/util/Utils.cpp"), "Classes/mi/util/Utils.cpp");
    // The path holds "engine/" twice, and the later one is where the result starts. A path with no
    // known folder, as below, comes back whole.
    EXPECT_STREQ(engine::sourceFileForLog("/src/engine/checkout/engine/base/Ref.cpp"), "engine/base/Ref.cpp");
    EXPECT_STREQ(engine::sourceFileForLog("Utils.cpp"), "Utils.cpp");
}

}  // namespace
