// Number and time texts, string splitting and the wall clock.
#include <sys/time.h>

#include <cinttypes>
#include <cstdio>

#include "engine/base/Assert.h"
#include "engine/base/String.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"

namespace {

// |v| without overflow, also for the most negative value.
std::uint64_t magnitude(std::int64_t v)
{
    // Unsigned subtraction wraps, so the most negative value gives 2^63, where negating it as a
    // signed number would overflow.
    return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// A threshold of 0 never abbreviates; neither does a negative one, which has no meaning and
// would make the division overflow for the most negative value.
bool reaches(std::int64_t v, std::int64_t threshold)
{
    // Comparing magnitudes lets negative values be abbreviated too: -1999 reaches a threshold of
    // 1000.
    return threshold > 0 && magnitude(v) >= static_cast<std::uint64_t>(threshold);
}

// Modes 4 and 5: millions first, then thousands, else the full value.
void formatCount(char* out, std::size_t size, std::int64_t v, bool plus, std::int64_t thousand,
                 std::int64_t million)
{
    const char* sign = plus ? "+" : "";
    // The threshold is also the divisor, and the division truncates toward zero: with a thousand
    // threshold of 1000, 12999 prints "12K" and -1999 prints "-1K".
    if (reaches(v, million)) {
        std::snprintf(out, size, "%s%" PRId64 "M", sign, v / million);
    } else if (reaches(v, thousand)) {
        std::snprintf(out, size, "%s%" PRId64 "K", sign, v / thousand);
    } else {
        std::snprintf(out, size, "%s%" PRId64, sign, v);
    }
}

}  // namespace

// Formats into one local buffer according to the mode and hands the text over at the end. The time
// modes expect values >= 0, because / and % keep the sign in each part.
const char* Utils::Num2String(std::int64_t value, int mode, std::int64_t thousandThreshold,
                              std::int64_t millionThreshold)
{
    char text[64];
    const std::int64_t v = value;
    switch (mode) {
    case MINumberToStringModeHourMinuteSecond:
        // 3725000 ms is 1 hour, 62 % 60 = 2 minutes and 3725 % 60 = 5 seconds, so "01:02:05".
        std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, v / 3600000, (v / 60000) % 60,
                      (v / 1000) % 60);
        break;
    case MINumberToStringModeMinuteSecond:
        // Minutes wrap at 60 and the hours are dropped: 3725000 prints "02:05".
        std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, (v / 60000) % 60, (v / 1000) % 60);
        break;
    case MINumberToStringModeSecond:
        std::snprintf(text, sizeof text, "%" PRId64, v / 1000);
        break;
    case MINumberToStringModeNone:
        ENGINE_ASSERT(false, "wrong mode");
        return nullptr;
    case MINumberToStringModeCount:
        formatCount(text, sizeof text, v, false, thousandThreshold, millionThreshold);
        break;
    case MINumberToStringModeSignedCount:
        // Zero takes the plus as well and prints "+0"; a negative value gets its minus from the
        // number conversion.
        formatCount(text, sizeof text, v, v >= 0, thousandThreshold, millionThreshold);
        break;
    case MINumberToStringModePercent:
        // The tenths are cut off, not rounded: 129 prints "12%" and -5 prints "0%".
        std::snprintf(text, sizeof text, "%" PRId64 "%%", v / 10);
        break;
    case MINumberToStringModeSignedPercent:
        std::snprintf(text, sizeof text, v >= 0 ? "+%" PRId64 "%%" : "%" PRId64 "%%", v / 10);
        break;
    case MINumberToStringModePercentOneDecimal:
        // A float holds whole numbers exactly only up to 16777216, so larger values may lose their
        // last digits here.
        std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(static_cast<float>(v) / 10.0f));
        break;
    case MINumberToStringModeSignedPercentOneDecimal:
        std::snprintf(text, sizeof text, v >= 0 ? "+%.1f%%" : "%.1f%%",
                      static_cast<double>(static_cast<float>(v) / 10.0f));
        break;
    default:
        return nullptr;
    }
    // The local buffer ends with this call, so the pointer returned belongs to an engine string; a
    // caller that needs the text beyond the current frame must copy it.
    return engine::String::create(text)->getCString();
}

std::vector<std::string> Utils::splitString(const std::string& text, const std::string& delimiter)
{
    // An empty delimiter would match everywhere and never advance: the text is one piece.
    if (delimiter.empty()) return {text};
    std::vector<std::string> pieces;
    // The added delimiter closes the last piece, so the loop needs no separate step for it: "a,,b"
    // is searched as "a,,b," and gives "a", "" and "b".
    const std::string source = text + delimiter;
    std::size_t position = 0;
    for (std::size_t found = source.find(delimiter, position); found != std::string::npos;
         found = source.find(delimiter, position)) {
        pieces.push_back(source.substr(position, found - position));
        // Skips the whole delimiter; resuming at its start would find the same one forever.
        position = found + delimiter.size();
    }
    return pieces;
}

std::int64_t Utils::currentTimeMillis()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    // Seconds are widened before multiplying, so a 32-bit time_t cannot overflow. Microseconds are
    // cut to whole milliseconds: 5 s and 123999 µs give 5123.
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}
