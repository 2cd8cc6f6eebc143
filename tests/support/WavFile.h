/*
 * Builds a complete WAV file in memory, with the samples made first because the header states
 * their size in bytes.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace testsupport {

// A 16-bit mono PCM WAV file of a quiet sine tone, for tests that need a real sound.
inline std::string wavFile(double seconds)
{
    // Low byte first, as WAV requires, whatever the machine's own order: 0x1234 becomes 34 12.
    auto put16 = [](std::string& out, std::uint16_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>(v >> 8);
    };
    auto put32 = [&put16](std::string& out, std::uint32_t v) {
        put16(out, static_cast<std::uint16_t>(v & 0xffff));
        put16(out, static_cast<std::uint16_t>(v >> 16));
    };
    const std::uint32_t rate = 22050;
    // Fractions of a sample are cut off: 0.5 s gives 11025 samples, 22050 bytes.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    data.reserve(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.1))));
    std::string out = "RIFF";
    // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    put32(out, 36 + static_cast<std::uint32_t>(data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

}  // namespace testsupport
