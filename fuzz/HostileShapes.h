#pragma once

// Shapes that are small on disk and unbounded in effect, built from a fuzzer's input so that
// the readers meet them however the input mutates.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzshapes {

// When the input's first byte is above 250, the rest of it wrapped (byte - 250) x 20,000 levels
// deep in `open` ... `close` (deep enough to exhaust the stack of any recursive reader);
// otherwise empty, so most runs stay quick.
inline std::string deeplyNested(const std::uint8_t* data, std::size_t size, const std::string& open,
                                const std::string& close)
{
    if (size == 0 || data[0] <= 250) return {};
    const std::size_t depth = static_cast<std::size_t>(data[0] - 250) * 20000;
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + size);
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace fuzzshapes
