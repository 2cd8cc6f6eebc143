/*
 * Converts raw bytes to Base64 text and back, entirely in memory: despite their names, SaveData()
 * only encodes and ParseData() only decodes. The decoder's lookup table is built at compile time
 * from the encoder's alphabet, so the two directions cannot drift apart. The string overloads
 * forward to the pointer versions.
 */
#include "mi/util/Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> makeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = makeDecodeTable();

}  // namespace

std::string SaveData(const unsigned char* bytes, std::size_t length)
{
    std::string out;
    if (!bytes || length == 0) return out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // Packs three bytes into 24 bits, the first on top, to be cut into four 6-bit indices:
        // "Man" becomes "TWFu".
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const std::size_t rest = length - i;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        // One leftover byte fills two characters and two leave a third, with "=" making up the
        // four: "M" (0x4D) has indices 19 and 16, hence "TQ==".
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string SaveData(const std::string& bytes)
{
    return SaveData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string ParseData(const char* text, std::size_t length)
{
    std::string out;
    if (!text) return out;
    out.reserve(length / 4 * 3 + 2);
    std::uint32_t group = 0;
    int held = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Plain char may be signed; without the cast, bytes above 0x7F would give a negative
        // index.
        const std::int8_t value = kDecode[static_cast<unsigned char>(text[i])];
        if (value == kInvalid) break;  // "=" and any foreign character end the data
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++held == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            held = 0;
        }
    }
    // A partial group of k characters carries k - 1 bytes; a lone character carries none.
    if (held >= 2) {
        // Moves the bits to where a full group has them: "TQ" holds 12 bits, shifts by 12, and its
        // top byte is 0x4D again.
        group <<= 6 * (4 - held);
        out += static_cast<char>((group >> 16) & 0xFF);
        if (held == 3) out += static_cast<char>((group >> 8) & 0xFF);
    }
    return out;
}

std::string ParseData(const std::string& text)
{
    return ParseData(text.data(), text.size());
}
