/*
 * Builds the text of a particle property list and provides gzip and base64 encoders for binary
 * data. A test changes entries in the two maps, then calls xml(), which writes whatever they hold
 * at that moment. Both encoders treat std::string as a byte buffer, zero bytes included, so gzip
 * output can go straight into base64 to become plain text that fits in an XML string.
 */
#pragma once

#include <zlib.h>

#include <map>
#include <sstream>
#include <string>

namespace engine_test {

// A particle property list: every key with a quiet default (one white particle of 10 points a
// second, living 1 s, standing still), overridden per test.
struct ParticleFile {
    // Being a map, it is written out in key order, not in the order listed here.
    std::map<std::string, double> reals{
        {"maxParticles", 1},  {"duration", -1},          {"emitterType", 0},
        {"angle", 0},         {"angleVariance", 0},      {"speed", 0},
        {"speedVariance", 0}, {"gravityx", 0},           {"gravityy", 0},
        {"particleLifespan", 1}, {"particleLifespanVariance", 0},
        {"startParticleSize", 10}, {"startParticleSizeVariance", 0},
        {"finishParticleSize", -1}, {"FinishParticleSizeVariance", 0},
        {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 1}, {"startColorAlpha", 1},
        {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1}, {"finishColorAlpha", 1},
        {"blendFuncSource", 770}, {"blendFuncDestination", 771}};
    std::map<std::string, std::string> strings{{"textureFileName", "particle.png"}};

    std::string xml() const
    {
        std::ostringstream out;
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        for (const auto& [key, value] : reals) {
            // These two go out as integers, the cast dropping any fraction (2.7 becomes 2). The
            // rest use the stream's default six significant digits, so 1234567 would read
            // 1.23457e+06.
            if (key == "emitterType" || key == "maxParticles") {
                out << " <key>" << key << "</key><integer>" << static_cast<long>(value) << "</integer>\n";
            } else {
                out << " <key>" << key << "</key><real>" << value << "</real>\n";
            }
        }
        // Values are written as they stand, so one holding & or < has to be escaped by the caller.
        for (const auto& [key, value] : strings) out << " <key>" << key << "</key><string>" << value << "</string>\n";
        out << "</dict></plist>\n";
        return out.str();
    }
};

inline std::string gzip(const std::string& data)
{
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);  // +16: gzip header
    // Room for the worst case, which lets the single Z_FINISH call below take the whole input at
    // once. deflateBound needs the initialised stream, since the bound depends on its settings;
    // the string is cut to the bytes really written afterwards.
    std::string out(deflateBound(&s, static_cast<uLong>(data.size())) + 32, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

inline std::string base64(const std::string& data)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Three bytes form 24 bits, cut into four 6-bit indices from the top: "Man" gives 19, 22, 5,
    // 46, hence "TWFu". Testing i + 2 < size rather than subtracting from the size keeps empty
    // input from wrapping around.
    for (; i + 2 < data.size(); i += 3) {
        // Without the unsigned char casts, bytes above 127 could be sign-extended and overwrite
        // the bits of their neighbours.
        unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8) |
                     static_cast<unsigned char>(data[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(v >> shift) & 63];
    }
    // One or two leftover bytes are filled with zero bits and padded to four characters: "M"
    // becomes "TQ==" and "Ma" becomes "TWE=".
    if (i + 1 == data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        unsigned v = (static_cast<unsigned char>(data[i]) << 16) | (static_cast<unsigned char>(data[i + 1]) << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

}  // namespace engine_test
