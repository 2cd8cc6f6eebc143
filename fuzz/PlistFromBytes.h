#pragma once

// Property-list value trees built from fuzz bytes, so a reader's own logic is fuzzed past the
// XML syntax (the property-list target covers that): keys come from the reader's vocabulary or
// from the bytes, values are of every kind, numbers include the extremes, and geometry strings
// are well formed or broken.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/PropertyList.h"

namespace fuzzsupport {

class PlistFromBytes {
public:
    PlistFromBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool exhausted() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    double real()
    {
        switch (byte() % 8) {
        case 0: return 0;
        case 1: return std::numeric_limits<double>::quiet_NaN();
        case 2: return (byte() & 1 ? -1 : 1) * std::numeric_limits<double>::infinity();
        case 3: return (byte() & 1 ? -1 : 1) * 1e300;
        case 4: return static_cast<double>(static_cast<std::int8_t>(byte())) / 4.0;
        default: {
            double d = 0;
            std::uint8_t raw[sizeof d] = {};
            for (auto& b : raw) b = byte();
            std::memcpy(&d, raw, sizeof d);
            return d;
        }
        }
    }

    std::string text(std::size_t most)
    {
        std::string out;
        std::size_t length = byte() % (most + 1);
        for (std::size_t i = 0; i < length && !exhausted(); ++i) out += static_cast<char>(byte());
        return out;
    }

    // "{x,y}" or "{{x,y},{w,h}}", sometimes cut short or with a stray character.
    std::string geometry()
    {
        std::string out = byte() & 1 ? "{{" + number() + "," + number() + "},{" + number() + "," + number() + "}}"
                                     : "{" + number() + "," + number() + "}";
        std::uint8_t damage = byte();
        if (damage % 4 == 0 && !out.empty()) out.resize(byte() % out.size());
        if (damage % 4 == 1) out.insert(byte() % (out.size() + 1), 1, static_cast<char>(byte()));
        return out;
    }

    engine::PlistValue value(const std::vector<const char*>& keys, int depth)
    {
        switch (byte() % 8) {
        case 0: return engine::PlistValue::makeString(text(12));
        case 1:
        case 2: return engine::PlistValue::makeString(geometry());
        case 3: {
            std::int64_t v = static_cast<std::int8_t>(byte());
            if (byte() & 1) v *= 1000003;
            return engine::PlistValue::makeInteger(v);
        }
        case 4: return engine::PlistValue::makeReal(real());
        case 5: return engine::PlistValue::makeBool(byte() & 1);
        case 6:
            if (depth > 0) return dict(keys, depth - 1, 6);
            return engine::PlistValue::makeString(number());
        default: {
            engine::PlistValue list = engine::PlistValue::makeArray();
            std::size_t n = depth > 0 ? byte() % 4 : 0;
            for (std::size_t i = 0; i < n; ++i) list.array().push_back(value(keys, depth - 1));
            return list;
        }
        }
    }

    // Up to `most` entries, each under one of `keys` (or a name from the bytes).
    engine::PlistValue dict(const std::vector<const char*>& keys, int depth, std::size_t most)
    {
        engine::PlistValue out = engine::PlistValue::makeDict();
        std::size_t n = byte() % (most + 1);
        for (std::size_t i = 0; i < n && !exhausted(); ++i) {
            std::uint8_t pick = byte();
            std::string key = keys.empty() || pick == 255 ? text(8) : keys[pick % keys.size()];
            out.dict()[key] = value(keys, depth);
        }
        return out;
    }

private:
    std::string number()
    {
        static const char* const special[] = {"0", "-1", "1e30", "-1e30", "nan", "inf", "1.5", "", "x", "4096"};
        std::uint8_t pick = byte();
        if (pick < 40) return special[pick % (sizeof special / sizeof *special)];
        return std::to_string(static_cast<int>(static_cast<std::int8_t>(byte())) * (pick & 1 ? 1 : 37));
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace fuzzsupport
