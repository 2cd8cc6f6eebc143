#pragma once

// The build's generated content pack, and the engine set up over it for a test of the game.

#include <cstdlib>
#include <string>

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SettingsStore.h"

namespace testsupport {

inline std::string generatedContentDir()
{
    const char* binary = std::getenv("PRISMHOLD_BINARY_DIR");
    return std::string(binary ? binary : ".") + "/content/";
}

// An empty director and view at the design size 960x640, the files found in the pack with
// `writable` in front of it, and the settings read from there.
inline void pointEngineAtPack(const std::string& writable)
{
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setWinSize({960.f, 640.f});
    engine::GLView::shared().reset();
    engine::GLView::shared().setDesignResolutionSize({960.f, 640.f});
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(generatedContentDir());
    files.setSearchPaths({});
    files.setWritablePath(writable);
    files.purgeCachedEntries();
    engine::SettingsStore::shared().reload();
}

}  // namespace testsupport
