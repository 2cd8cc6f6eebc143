#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

// The loaded skeletal-animation data, registered under the path of the configuration file it
// came from. Armatures keep the data they were built from alive, so removing a configuration
// while its armatures still play is safe.
class ArmatureDataManager {
public:
    static ArmatureDataManager& shared();

    // Loads the sheet's frames (with `image` as its texture) into the sprite-frame cache, then
    // reads the configuration. Adding a configuration that is already loaded does nothing. False,
    // with a log line naming the file, when the configuration cannot be read; a missing sheet is
    // logged and the data is still registered (its displays then draw nothing).
    bool addArmatureFileInfo(const std::string& image, const std::string& plist, const std::string& config);
    // Registers data read elsewhere under `config` (tools, tests). False when that configuration
    // is already loaded.
    bool addArmatureFileData(const std::string& config, ArmatureFileData data);
    // Drops the armatures, animations and texture data of that configuration, and the frames of
    // the sheets it loaded (sheets that were loaded before it stay).
    void removeArmatureFileInfo(const std::string& config);
    bool isConfigLoaded(const std::string& config) const;
    // Forgets everything (tests, shutdown).
    void removeAll();

    // The most recently added definition of that name, or null.
    const ArmatureData* getArmatureData(const std::string& name) const;
    const AnimationData* getAnimationData(const std::string& name) const;
    const TextureData* getTextureData(const std::string& name) const;
    // The file data holding the armature of that name (what an armature keeps alive), or null.
    std::shared_ptr<const ArmatureFileData> fileDataForArmature(const std::string& name) const;
    std::shared_ptr<const ArmatureFileData> fileDataForAnimation(const std::string& name) const;

    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

private:
    ArmatureDataManager() = default;

    struct Entry {
        std::string config;
        std::shared_ptr<const ArmatureFileData> data;
        std::vector<std::string> ownedSheets;
    };

    const Entry* entryFor(const std::string& config) const;

    std::vector<Entry> entries_;  // in the order added; later ones win lookups by name
};

}  // namespace engine
