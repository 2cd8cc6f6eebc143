/*
 * Keeps parsed armature configurations in a list of entries keyed by configuration path, and
 * answers lookups by armature, animation or texture name. Adding a file parses the configuration
 * first, then loads its sprite sheet into the shared SpriteFrameCache; the entry records the sheet
 * if this load brought it in, so that removal can drop its frames again. Lookups walk the list
 * from newest to oldest, so a later definition hides an earlier one of the same name until its
 * configuration is removed.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/ArmatureJsonReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

ArmatureDataManager& ArmatureDataManager::shared()
{
    static ArmatureDataManager instance;
    return instance;
}

const ArmatureDataManager::Entry* ArmatureDataManager::entryFor(const std::string& config) const
{
    for (const auto& entry : entries_) {
        if (entry.config == config) return &entry;
    }
    return nullptr;
}

bool ArmatureDataManager::isConfigLoaded(const std::string& config) const
{
    return entryFor(config) != nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& image, const std::string& plist,
                                              const std::string& config)
{
    // A registered path returns before `image` and `plist` are looked at, so a second call with
    // another sheet loads nothing.
    if (isConfigLoaded(config)) return true;

    std::string text;
    if (!FileUtils::shared().getFileData(config, text)) {
        log("armature file not loaded: %s", config.c_str());
        return false;
    }
    auto data = std::make_shared<ArmatureFileData>();
    if (!parseArmatureJson(text, config, *data)) return false;
    // Set after parsing, because parseArmatureJson resets its output and would wipe a path stored
    // earlier.
    data->sourcePath = FileUtils::shared().findFullPath(config);

    Entry entry;
    entry.config = config;
    // The sheet comes after the parse, so a configuration that fails to read leaves the frame
    // cache untouched.
    if (!plist.empty()) {
        SpriteFrameCache& frames = SpriteFrameCache::shared();
        // Has to be asked before the load: afterwards a sheet loaded here could not be told from
        // one that was already there.
        bool loadedBefore = frames.isSheetLoaded(plist);
        bool ok = image.empty() ? frames.addSpriteFramesWithFile(plist) : frames.addSpriteFramesWithFile(plist, image);
        if (!ok) {
            log("armature sheet not loaded: %s (for %s)", plist.c_str(), config.c_str());
        } else if (!loadedBefore) {
            entry.ownedSheets.push_back(plist);
        }
    }
    entry.data = std::move(data);
    entries_.push_back(std::move(entry));
    return true;
}

bool ArmatureDataManager::addArmatureFileData(const std::string& config, ArmatureFileData data)
{
    if (isConfigLoaded(config)) return false;
    Entry entry;
    entry.config = config;
    entry.data = std::make_shared<const ArmatureFileData>(std::move(data));
    entries_.push_back(std::move(entry));
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& config)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->config != config) continue;
        for (const auto& sheet : it->ownedSheets) SpriteFrameCache::shared().removeSpriteFramesFromFile(sheet);
        // `config` may refer to the string inside this very entry, as it does when removeAll
        // calls, so nothing may read it after the erase.
        entries_.erase(it);
        return;
    }
}

void ArmatureDataManager::removeAll()
{
    while (!entries_.empty()) removeArmatureFileInfo(entries_.back().config);
}

std::shared_ptr<const ArmatureFileData> ArmatureDataManager::fileDataForArmature(const std::string& name) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        for (const auto& armature : it->data->armatures) {
            if (armature.name == name) return it->data;
        }
    }
    return nullptr;
}

std::shared_ptr<const ArmatureFileData> ArmatureDataManager::fileDataForAnimation(const std::string& name) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        for (const auto& animation : it->data->animations) {
            if (animation.name == name) return it->data;
        }
    }
    return nullptr;
}

// The result points into the entry's shared data and stays valid while some shared_ptr to that
// data lives. fileDataForArmature searches in the same order, so it returns the file this pointer
// belongs to.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        for (const auto& armature : it->data->armatures) {
            if (armature.name == name) return &armature;
        }
    }
    return nullptr;
}

const AnimationData* ArmatureDataManager::getAnimationData(const std::string& name) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        for (const auto& animation : it->data->animations) {
            if (animation.name == name) return &animation;
        }
    }
    return nullptr;
}

const TextureData* ArmatureDataManager::getTextureData(const std::string& name) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        for (const auto& texture : it->data->textures) {
            if (texture.name == name) return &texture;
        }
    }
    return nullptr;
}

}  // namespace engine
