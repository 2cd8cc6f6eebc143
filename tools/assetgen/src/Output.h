#pragma once

// Writing the pack: images in their real formats, property lists, sprite sheets, text files.

#include <mutex>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// SDL keeps a shared cache of pixel formats behind its own spin lock; every surface this tool
// creates, converts or frees goes through this lock, so threads never meet in that cache.
std::mutex& sdlSurfaceLock();

// Every path is relative to the pack root given to setOutputRoot.
void setOutputRoot(const std::string& dir);
const std::string& outputRoot();

bool writeFile(const std::string& name, const std::string& bytes);
bool writePng(const std::string& name, const Image& img);
bool writeJpg(const std::string& name, const Image& img, int quality = 92);
// PNG bytes in memory (for particle files that embed their texture).
std::string encodePng(const Image& img);
// gzip stream (fixed header, no file name or time) then Base64.
std::string gzipBase64(const std::string& bytes);

// A property-list dictionary written in key order of insertion.
class PlistDict {
public:
    void string(const std::string& key, const std::string& value);
    void integer(const std::string& key, long value);
    void real(const std::string& key, double value);
    void boolean(const std::string& key, bool value);
    void dict(const std::string& key, const PlistDict& value);
    std::string xml(int indent = 0) const;
    std::string document() const;

private:
    std::vector<std::pair<std::string, std::string>> items_;  // key, rendered value at indent 0
};

std::string xmlEscape(const std::string& s);

struct Frame {
    std::string name;
    Image image;
};

// Packs the frames into one texture and writes it with a format-2 property list.
bool writeSheet(const std::string& plistName, const std::string& imageName, const std::vector<Frame>& frames);

}  // namespace assetgen
