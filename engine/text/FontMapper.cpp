/*
 * Turns a font name into the path of a font file and remembers the answer. fontFileForName asks
 * the cache first and calls resolve only on a miss; resolve tries the content's own files, then
 * the system fonts, closest match first. An empty path is cached like any other answer, so a
 * missing font is not searched for again until purgeFontFileCache. The mutex guards the map, not
 * the search.
 */
#include "engine/text/FontMapper.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kLiberationDir = "/usr/share/fonts/truetype/liberation/";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool regularFile(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string lower(std::string text)
{
    // tolower needs a value in the unsigned char range, and bytes of UTF-8 text can be negative as
    // plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The Liberation face that keeps the metrics of the usual font of that name.
std::string liberationFace(const std::string& fontName)
{
    std::string name = lower(fontName);
    bool bold = name.find("bold") != std::string::npos;
    bool italic = name.find("italic") != std::string::npos || name.find("oblique") != std::string::npos;
    std::string family = "Sans";
    if (name.find("times") != std::string::npos || name.find("serif") != std::string::npos) family = "Serif";
    if (name.find("courier") != std::string::npos || name.find("mono") != std::string::npos) family = "Mono";
    // Tested last so that "sans-serif", which also matches "serif", ends as Sans.
    if (name.find("sans") != std::string::npos) family = "Sans";
    std::string style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    // "Courier New Bold" gives LiberationMono-Bold.ttf; "Arial", which matches no test, gives
    // LiberationSans-Regular.ttf.
    return std::string(kLiberationDir) + "Liberation" + family + "-" + style + ".ttf";
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, std::string> files;
};

Cache& cache()
{
    static Cache c;
    return c;
}

std::string resolve(const std::string& fontName)
{
    FileUtils& files = FileUtils::shared();
    // A font that the content does not carry is normal: look without logging.
    std::string found;
    if (!fontName.empty()) {
        // The suffix test ignores case, but the name is looked up as given. If that fails, ".ttf"
        // is appended as for any other name.
        if (endsWith(lower(fontName), ".ttf")) found = files.findFullPath(fontName);
        if (found.empty()) found = files.findFullPath(fontName + ".ttf");
    }
    if (!found.empty()) return found;
    std::string face = liberationFace(fontName);
    if (regularFile(face)) return face;
    std::string sans = std::string(kLiberationDir) + "LiberationSans-Regular.ttf";
    if (regularFile(sans)) return sans;
    if (regularFile(kDejaVuSans)) return kDejaVuSans;
    log("LabelTTF: no font file for %s", fontName.c_str());
    return {};
}

}  // namespace

std::string fontFileForName(const std::string& fontName)
{
    {
        std::lock_guard<std::mutex> lock(cache().mutex);
        auto found = cache().files.find(fontName);
        if (found != cache().files.end()) return found->second;
    }
    // Runs unlocked so that file lookups do not hold up other threads. Two threads may resolve the
    // same new name; the later one overwrites the entry.
    std::string file = resolve(fontName);
    std::lock_guard<std::mutex> lock(cache().mutex);
    cache().files[fontName] = file;
    return file;
}

void purgeFontFileCache()
{
    std::lock_guard<std::mutex> lock(cache().mutex);
    cache().files.clear();
}

}  // namespace engine
