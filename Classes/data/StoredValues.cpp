/*
 * Turns encoded settings into bounded integers. Both readers fetch and decode the text under a
 * key, parse its leading number as a long long and only then narrow it to an int, so a huge stored
 * number ends at a bound instead of wrapping. A missing key yields the caller's fallback or leaves
 * its array untouched.
 */
#include "data/StoredValues.h"

#include <climits>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "mi/util/Utils.h"

namespace StoredValues {

namespace {

bool isBase64Letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The decoded text of `key`, through the same decoding as the Utils getters: a value that is
// not clean Base64 (logged) gives what its decodable prefix holds. False when the key is missing.
bool decoded(const std::string& key, std::string& out)
{
    auto& store = engine::SettingsStore::shared();
    if (!store.hasKey(key)) return false;
    const std::string raw = store.getStringForKey(key, "");
    // The check only decides whether to log; the text is decoded either way.
    if (!isBase64(raw))
        engine::log("profile: stored %s is not clean Base64 (%zu bytes); its decodable part is read", key.c_str(),
                    raw.size());
    out = Utils::getStringForKey(key);
    return true;
}

// The number the text starts with (0 when none, as the game has always read them); true when
// the whole text is that number.
bool leadingNumber(const std::string& text, long long& out)
{
    char* end = nullptr;
    // A result is stored even when this returns false: "12abc" gives 12 and "" gives 0. A number
    // too large for long long saturates, and clampTo then brings it to a bound.
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end != text.c_str() && end == text.c_str() + text.size();
}

int clampTo(long long value, int min, int max)
{
    if (value < min) return min;
    if (value > max) return max;
    return static_cast<int>(value);
}

}  // namespace

bool isBase64(const std::string& text)
{
    std::size_t padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
        } else if (padding > 0 || !isBase64Letter(c)) {
            return false;
        }
    }
    // One letter carries just 6 bits and cannot fill a byte, so a last group of one is rejected:
    // "QUI=" leaves 3 letters and passes, five letters leave 1 and fail. Padding may be absent,
    // and empty text passes.
    return padding <= 2 && (text.size() - padding) % 4 != 1;
}

int readInteger(const std::string& key, int fallback, int min, int max)
{
    std::string text;
    if (!decoded(key, text)) return fallback;
    long long value = 0;
    if (!leadingNumber(text, value)) {
        // Clamped as well: with a range of 1 to 5, text without a number reads as 1, not 0.
        const int kept = clampTo(value, min, max);
        engine::log("profile: stored %s is not a number (%zu bytes); it reads as %d", key.c_str(), text.size(), kept);
        return kept;
    }
    const int kept = clampTo(value, min, max);
    if (kept != value)
        engine::log("profile: stored %s %lld lies outside %d..%d; it reads as %d", key.c_str(), value, min, max, kept);
    return kept;
}

void readList(const std::string& key, int* values, int count, int min, int max)
{
    std::string text;
    if (!decoded(key, text)) return;
    int pieces = 0;
    int unreadable = 0;
    int clamped = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Further pieces are only counted, for the log. With count 4 and a range of 0 to 9, "3,,7"
        // stores 3, 0 and 7 and leaves values[3] alone.
        if (pieces < count) {
            long long value = 0;
            if (!leadingNumber(piece, value)) ++unreadable;
            values[pieces] = clampTo(value, min, max);
            if (values[pieces] != value) ++clamped;
        }
        ++pieces;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (pieces != count || unreadable > 0 || clamped > 0) {
        engine::log("profile: stored %s holds %d values for %d entries (%d not numbers, %d outside %d..%d); "
                    "the readable ones are kept",
                    key.c_str(), pieces, count, unreadable, clamped, min, max);
    }
}

}  // namespace StoredValues
