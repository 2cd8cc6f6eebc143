#pragma once

// Small readers for the generated pack: image headers, property lists, WAV headers.

#include <map>
#include <string>
#include <vector>

namespace packtest {

std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

// Width and height from a PNG's IHDR or a JPEG's frame header; false when not such a file.
bool imageSize(const std::string& bytes, int& w, int& h);

// A property list's dictionary flattened to "key/key/..." -> text of the value element
// ("<true/>" reads "true"); dictionaries contribute their keys as prefixes.
std::map<std::string, std::string> plistValues(const std::string& xml, bool* ok = nullptr);
// Frame names of a sprite sheet property list, in file order.
std::vector<std::string> sheetFrames(const std::string& xml);

struct Wav {
    bool ok = false;
    int channels = 0, rate = 0, bits = 0;
    unsigned dataBytes = 0;
    double seconds = 0.0;
};
Wav wavInfo(const std::string& bytes);

std::string base64Decode(const std::string& text);
// Inflates a gzip stream; empty on failure.
std::string gunzip(const std::string& bytes);

}  // namespace packtest
