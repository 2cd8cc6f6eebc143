// Skeletal-animation declarations: the data (image, sheet and configuration) goes to the
// engine's animation data manager under its configuration file.
#include "engine/armature/ArmatureDataManager.h"
#include "mi/MIResource.h"

void MIResource::loadArmature() const
{
    engine::ArmatureDataManager::shared().addArmatureFileInfo(fileName_, plistPath_, configFilePath_);
}

void MIResource::unloadArmature() const
{
    engine::ArmatureDataManager::shared().removeArmatureFileInfo(configFilePath_);
}
