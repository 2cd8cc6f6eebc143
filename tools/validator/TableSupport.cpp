/*
 * Works out colour type codes, expands numbered name patterns, reads files and vets names for the
 * table checks. Nothing here keeps state or reports a finding: results go back to the caller,
 * which decides what they mean. TableDocument::load and the command line both read their files
 * through readWholeFile.
 */
#include "TableSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableChecks.h"
#include "XmlRecord.h"

namespace contentcheck {

// Zero channels are skipped and the rest compared with the first one found: 255,0,0 gives 11,
// 255,128,0 gives 22 and 90,90,90 gives 31.
int typeCodeForChannels(int r, int g, int b)
{
    int on = 0;
    int firstIntensity = -1;
    bool mixed = false;
    for (int channel : {r, g, b}) {
        if (channel == 0) continue;
        ++on;
        if (firstIntensity < 0) {
            firstIntensity = channel;
        } else if (channel != firstIntensity) {
            mixed = true;
        }
    }
    if (on == 0) return 0;
    return on * 10 + (mixed ? 2 : 1);
}

bool expandSeries(const std::string& pattern, int index, std::string& out)
{
    const std::size_t at = pattern.find('%');
    // A '%' at the very end leaves compare one character, so it fails as "%02d" does; `out` is
    // then untouched.
    if (at == std::string::npos || pattern.compare(at, 2, "%d") != 0) return false;
    if (pattern.find('%', at + 2) != std::string::npos) return false;
    out = pattern.substr(0, at) + std::to_string(index) + pattern.substr(at + 2);
    return true;
}

namespace support {

Place placeOf(const std::string& file, std::string record, const TiXmlElement* element)
{
    return Place{file, std::move(record), lineOf(element)};
}

int countChildren(const TiXmlElement* parent, const char* name)
{
    int count = 0;
    for (const TiXmlElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name)) ++count;
    return count;
}

std::string lossNote(const std::string& file)
{
    return "the game stops reading " + file + " here, so this record and every later one are lost";
}

bool readWholeFile(const std::string& path, std::string& out)
{
    std::error_code ec;
    // The error_code overload makes a failed query return false instead of throwing. An empty
    // regular file still succeeds, with empty text.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    out = content.str();
    return true;
}

std::string decimalText(double value)
{
    // Six decimals come first: 0.5 shrinks from 0.500000, while 100.000000 stops at the point and
    // keeps its own zeros.
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

bool staysInsidePack(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    std::size_t start = 0;
    // Compares whole parts between separators, so "a/.." is refused but "a/..b" passes.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace support

}  // namespace contentcheck
