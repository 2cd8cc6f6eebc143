// How each kind of declared resource reaches its engine cache and leaves it.
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "mi/MIResource.h"

// Picks the engine cache by type_. The file name is also the key for removal, except for
// armatures, so it must not change between loading and unloading.
void MIResource::loadFile() const
{
    switch (type_) {
    case TYPE_PLIST:
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(fileName_);
        break;
    case TYPE_IMAGE:
        engine::TextureCache::shared().addImage(fileName_);
        break;
    case TYPE_SOUND:
        engine::AudioEngine::shared().preloadEffect(fileName_);
        break;
    case TYPE_MUSIC:
        engine::AudioEngine::shared().preloadBackgroundMusic(fileName_);
        break;
    case TYPE_ARMATURE:
        loadArmature();
        break;
    // An unknown type is only logged; load still makes a record for it and counts its uses.
    default:
        engine::log("MIResource: unknown resource type %d for %s", type_, fileName_.c_str());
        break;
    }
}

// Works from the record's own type and paths, not those of the declaration that called unload, so
// it undoes what was loaded first.
void MIResource::unloadFile() const
{
    switch (type_) {
    case TYPE_PLIST:
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(fileName_);
        break;
    case TYPE_IMAGE:
        engine::TextureCache::shared().removeTextureForKey(fileName_);
        break;
    case TYPE_SOUND:
        engine::AudioEngine::shared().unloadEffect(fileName_);
        break;
    case TYPE_ARMATURE:
        unloadArmature();
        break;
    // Unknown types end here too, as loadFile put nothing in a cache for them.
    default:
        // Music stays with the audio engine; it is replaced when other music plays.
        break;
    }
}
