#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Sprite frames by name, loaded from sheets (property list + image). A sheet whose image is
// missing still registers its frames, without a texture, so layouts keep their sizes.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads a sheet once; its texture is named by the metadata (next to the sheet), else the
    // sheet's name with ".png". False, with a log line naming the file, when it cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the image given by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }

    // The frame of that name (or alias); null when there is none.
    SpriteFrame* spriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames a sheet brought (and their aliases).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool loadSheet(const std::string& plist, const std::string* textureName);
    void forgetIncompleteSheets();
    // Logs a sheet's problem the first time only: scenes load and unload their sheets again and
    // again, and one line per broken file is enough.
    void reportOnce(const std::string& plist, const std::string& line);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::string> aliases_;  // alias -> frame name
    std::map<std::string, std::vector<std::string>> sheets_;  // sheet -> frame names and aliases
    std::set<std::string> reported_;  // sheets whose problem has been logged
};

}  // namespace engine
