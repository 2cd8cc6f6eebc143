#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Finding.h"
#include "engine/render/SpriteSheet.h"

namespace contentcheck {

struct ImageInfo {
    bool readable = false;  // present and decodes
    int width = 0;
    int height = 0;
};

struct SheetInfo {
    bool readable = false;  // the sheet and its texture read
    std::set<std::string> frames;
};

// The files of one pack, each read and judged once. A file that is missing or does not read is
// reported once, at the first place that needs it; later askers only learn that it failed.
class PackFiles {
public:
    PackFiles(std::string dir, Findings& findings) : dir_(std::move(dir)), findings_(findings) {}

    // The whole file; false when it is missing (not reported) or the name leaves the pack.
    bool read(const std::string& name, std::string& out) const;

    // `needer` says who asks, for the report; an empty record means the inventory.
    const ImageInfo& image(const std::string& name, const Place& needer);
    void sound(const std::string& name, const Place& needer);
    // The sheet `plist` with `texture` as its image (empty: the one its metadata names).
    const SheetInfo& sheet(const std::string& plist, const std::string& texture, const Place& needer);
    void particle(const std::string& name, const Place& needer);

    // Reports a missing file once per name, at `needer`; false when the file is there.
    bool reportIfMissing(const std::string& name, const std::string& what, const Place& needer);
    void reportBroken(const std::string& name, const std::string& message);

private:
    std::string dir_;
    Findings& findings_;
    std::map<std::string, ImageInfo> images_;
    std::map<std::string, SheetInfo> sheets_;
    std::set<std::string> reported_;
    std::set<std::string> soundsChecked_;
    std::set<std::string> particlesChecked_;
};

// Lines the engine logged while reading a file, one finding each.
class EngineLines {
public:
    EngineLines();
    ~EngineLines();
    EngineLines(const EngineLines&) = delete;
    EngineLines& operator=(const EngineLines&) = delete;
    std::vector<std::string> lines() const;

private:
    struct Capture;
    std::unique_ptr<Capture> capture_;
};

}  // namespace contentcheck
