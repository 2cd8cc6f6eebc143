#pragma once

#include <string>

namespace engine {

// Standard Base64 (RFC 4648, "=" padding). Whitespace and line breaks are skipped, as exporters
// wrap long data; any other character outside the alphabet, or a truncated group of one
// character, makes the text invalid.
bool base64Decode(const std::string& text, std::string& out);

}  // namespace engine
