#pragma once

#include <map>
#include <string>

namespace engine {

using SettingsMap = std::map<std::string, std::string>;

// The settings file's text: <settings><entry key="...">value</entry>...</settings>. Every string
// survives a round trip byte for byte, whitespace and control bytes included.
std::string writeSettingsXml(const SettingsMap& values);

// Reads what writeSettingsXml wrote (and hand-edited variants of it). False with `error` set when
// the text is not a settings document; `values` then holds nothing.
bool parseSettingsXml(const std::string& text, SettingsMap& values, std::string& error);

// What can be read of a damaged settings file (cut short, garbage in the middle): every complete
// entry element on its own, in file order. Returns how many were recovered into `values`.
std::size_t salvageSettingsXml(const std::string& text, SettingsMap& values);

}  // namespace engine
