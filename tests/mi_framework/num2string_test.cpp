/*
 * Checks the conversion of a number to text by running a table of values, modes and thresholds
 * through one loop and comparing each result with its expected text. A second test covers the
 * modes that give a null pointer instead of text, and looks for the logged assertion in a captured
 * log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"

namespace {

struct Case {
    std::int64_t value;
    int mode;
    std::int64_t thousand;
    std::int64_t million;
    const char* text;
};

}  // namespace

TEST(Num2String, ModesGiveTheirTexts)
{
    engine::AutoreleasePool pool;
    // Times are in milliseconds: 3723000 is 3600000 + 2 * 60000 + 3 * 1000, so 01:02:03.
    // Percentages are in tenths, so 125 is 12.5%, cut to 12% in modes 6 and 7. Abbreviation
    // truncates toward zero: 2500000 / 1000000 gives 2M, and a million threshold of 0 leaves only
    // the K form.
    const Case cases[] = {
        {3723000, 0, 0, 0, "01:02:03"},
        {3723000, 1, 0, 0, "02:03"},
        {59999, 2, 0, 0, "59"},
        {100 * 3600000LL, 0, 0, 0, "100:00:00"},  // hours are not wrapped
        {1500, 4, 1000, 1000000, "1K"},
        {999, 4, 1000, 1000000, "999"},
        {2500000, 4, 1000, 1000000, "2M"},
        {2500000, 4, 1000, 0, "2500K"},
        {-2500000, 5, 1000, 1000000, "-2M"},
        {25, 5, 0, 0, "+25"},
        {0, 5, 0, 0, "+0"},
        {125, 6, 0, 0, "12%"},
        {125, 7, 0, 0, "+12%"},
        {-125, 7, 0, 0, "-12%"},
        {125, 8, 0, 0, "12.5%"},
        {-125, 9, 0, 0, "-12.5%"},
        {125, 9, 0, 0, "+12.5%"},
        {INT64_MIN, 4, 1000, 1000000, "-9223372036854M"},
        {INT64_MIN, 4, -1, -1, "-9223372036854775808"},  // negative thresholds never abbreviate
    };
    for (const Case& c : cases) {
        const char* text = Utils::Num2String(c.value, c.mode, c.thousand, c.million);
        // A null result must end the test here, because building a std::string from a null pointer
        // below is undefined.
        ASSERT_NE(text, nullptr) << c.text;
        EXPECT_EQ(std::string(text), c.text) << "value " << c.value << " mode " << c.mode;
    }
}

TEST(Num2String, ModeThreeAndUnknownModesGiveNoText)
{
    engine::AutoreleasePool pool;
    engine::ScopedLogCapture capture;
    EXPECT_EQ(Utils::Num2String(5, MINumberToStringModeNone), nullptr);
    EXPECT_TRUE(capture.contains("Assert failed: wrong mode"));
    EXPECT_EQ(Utils::Num2String(5, 10), nullptr);
    EXPECT_EQ(Utils::Num2String(5, -1), nullptr);
}
