/*
 * Decodes Base64 through a lookup table built at compile time. Each alphabet character adds six
 * bits to group, and every fourth one flushes three bytes; what is left at the end yields one or
 * two more. On failure out is emptied, so no partial data remains.
 */
#include "engine/base/Base64Decode.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kInvalid = -1;

// Maps each possible byte to its 6-bit value, or to a negative marker for whitespace and foreign
// characters.
constexpr std::array<std::int8_t, 256> makeTable()
{
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = kInvalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    table[' '] = table['\t'] = table['\n'] = table['\r'] = kSkip;
    return table;
}

constexpr std::array<std::int8_t, 256> kTable = makeTable();

}  // namespace

bool base64Decode(const std::string& text, std::string& out)
{
    out.clear();
    // Four characters give three bytes; the extra 3 leaves room for a last incomplete group.
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t group = 0;
    int filled = 0;
    bool padding = false;
    for (unsigned char ch : text) {
        if (ch == '=') {
            padding = true;
            continue;
        }
        std::int8_t v = kTable[ch];
        if (v == kSkip) continue;
        if (v == kInvalid || padding) {  // data after padding is not Base64 either
            out.clear();
            return false;
        }
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++filled == 4) {
            out.push_back(static_cast<char>((group >> 16) & 0xFF));
            out.push_back(static_cast<char>((group >> 8) & 0xFF));
            out.push_back(static_cast<char>(group & 0xFF));
            group = 0;
            filled = 0;
        }
    }
    // One leftover character holds only six bits, too few for a byte.
    if (filled == 1) {
        out.clear();
        return false;
    }
    // Two characters carry 12 bits, of which the low 4 are dropped: "TQ==" gives 1232, and 1232 >>
    // 4 is 77, "M". Three carry 18 bits and drop 2.
    if (filled == 2) {
        out.push_back(static_cast<char>((group >> 4) & 0xFF));
    } else if (filled == 3) {
        out.push_back(static_cast<char>((group >> 10) & 0xFF));
        out.push_back(static_cast<char>((group >> 2) & 0xFF));
    }
    return true;
}

}  // namespace engine
