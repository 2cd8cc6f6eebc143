/*
 * Keeps sprite frames by name and fills itself from property-list sheets. Loading a sheet finds
 * and parses the list, picks its image, gets the texture from TextureCache and stores one frame
 * per entry. Three maps must agree: frames by name, aliases pointing at frame names, and for each
 * sheet the names it brought. Removals that can leave a sheet with gaps end by dropping that
 * sheet's record, so a later request reads it again.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

std::string directoryOf(const std::string& path)
{
    // Keeps the slash so a file name can be appended directly: "ui/menu.plist" gives "ui/",
    // "menu.plist" gives an empty string.
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist)
{
    std::size_t dot = plist.find_last_of('.');
    std::size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "v1.2/menu" becomes "v1.2/menu.png" and
    // not "v1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return loadSheet(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureName)
{
    return loadSheet(plist, &textureName);
}

bool SpriteFrameCache::loadSheet(const std::string& plist, const std::string* textureName)
{
    // The key is the name as passed, not the resolved path. A repeat call returns here even when
    // it brings another texture name.
    if (sheets_.count(plist)) return true;
    FileUtils& files = FileUtils::shared();
    std::string path = files.findFullPath(plist);
    std::string xml;
    if (path.empty() || !files.getFileData(path, xml)) {
        reportOnce(plist, "SpriteFrameCache: cannot read sheet " + plist);
        return false;
    }
    PlistValue root;
    std::string error;
    if (!parsePropertyList(xml, root, &error)) {
        reportOnce(plist, "SpriteFrameCache: sheet " + plist + " is not a property list: " + error);
        return false;
    }
    SheetDescription sheet;
    std::string problem;
    const bool parsed = parseSpriteSheet(root, plist, sheet, &problem);
    // A problem can be reported for a sheet that still parsed; loading then goes on.
    if (!problem.empty()) reportOnce(plist, problem);
    if (!parsed) return false;

    // The image lies next to the sheet; a bare name through the search paths as a fallback.
    std::string image;
    if (textureName) {
        image = *textureName;
    } else if (!sheet.textureName.empty()) {
        // The sheet's own name for its image is content: it may point anywhere inside the pack
        // and nowhere else.
        const std::string besideSheet = (plist.front() == '/' ? std::string() : directoryOf(plist)) + sheet.textureName;
        if (sheet.textureName.front() == '/' || !isContentFileName(besideSheet)) {
            reportOnce(plist, "SpriteFrameCache: sheet " + plist + " names the texture " + sheet.textureName +
                                  ", which lies outside the content folders; not opened");
        } else {
            image = directoryOf(path) + sheet.textureName;
            if (!files.isFileExist(image)) image = sheet.textureName;
        }
    } else {
        image = withPngExtension(path);
    }
    // A refused name leaves `image` empty, so nothing is opened. The frames are still created,
    // with a null texture, and lookups find them with their geometry.
    Texture2D* texture = image.empty() ? nullptr : TextureCache::shared().addImage(image);
    if (!texture && !image.empty()) reportOnce(plist, "SpriteFrameCache: sheet " + plist + " names a missing texture " + image);

    // Recorded only once the sheet has parsed, so a failed load is tried again on the next call.
    std::vector<std::string>& names = sheets_[plist];
    for (const SheetFrame& f : sheet.frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        // A later sheet replaces a frame of the same name. The name then stands in both sheets'
        // lists, and unloading either sheet removes it.
        frames_[f.name].reset(frame);
        names.push_back(f.name);
        for (const std::string& alias : f.aliases) {
            aliases_[alias] = f.name;
            names.push_back(alias);
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame || name.empty()) return;
    frames_[name].reset(frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    // Frame names win over aliases, and an alias is followed one step only. An alias whose frame
    // is gone gives null.
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second.get();
    auto alias = aliases_.find(name);
    if (alias == aliases_.end()) return nullptr;
    found = frames_.find(alias->second);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto alias = aliases_.find(name);
    if (alias != aliases_.end()) {
        // Removing by alias removes the real frame, so its other aliases find nothing either. The
        // frame goes first because the alias entry holds its name.
        frames_.erase(alias->second);
        aliases_.erase(alias);
    } else {
        frames_.erase(name);
    }
    forgetIncompleteSheets();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = sheets_.find(plist);
    if (sheet == sheets_.end()) return;
    for (const std::string& name : sheet->second) {
        // The list mixes frame names and aliases; erasing a key that is absent does nothing, so
        // both maps are tried.
        frames_.erase(name);
        aliases_.erase(name);
    }
    sheets_.erase(sheet);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means only the cache still holds the frame.
        if (it->second->retainCount() == 1) it = frames_.erase(it);
        else ++it;
    }
    forgetIncompleteSheets();
}

// Only the sheet's record goes; its surviving frames stay usable until a reload replaces them.
// With frames a and b and alias c for b, removing c erases b: the sheet is forgotten while a can
// still be found.
void SpriteFrameCache::forgetIncompleteSheets()
{
    // A sheet that lost frames loads again when asked for, instead of counting as loaded.
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        bool complete = true;
        for (const std::string& name : sheet->second)
            if (!spriteFrameByName(name)) complete = false;
        if (complete) ++sheet;
        else sheet = sheets_.erase(sheet);
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    frames_.clear();
    aliases_.clear();
    sheets_.clear();
    reported_.clear();
}

void SpriteFrameCache::reportOnce(const std::string& plist, const std::string& line)
{
    // Keyed by sheet, not by message: after a sheet's first problem, later ones stay silent until
    // removeSpriteFrames clears the set.
    if (reported_.insert(plist).second) log("%s", line.c_str());
}

}  // namespace engine
