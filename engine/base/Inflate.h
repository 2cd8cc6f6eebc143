#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Inflates gzip or zlib data (told apart by their headers). False, with `out` emptied, when the
// data is corrupt, truncated, or would inflate beyond `maxOutput` bytes (which keeps a hostile
// file from exhausting memory).
bool inflateData(const std::string& compressed, std::string& out, std::size_t maxOutput = 64u << 20);

}  // namespace engine
