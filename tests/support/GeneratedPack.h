#pragma once

// The build's generated content pack, and the engine set up over it for a test of the game.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SettingsStore.h"
#include "support/TreePaths.h"

namespace testsupport {

inline std::string generatedContentDir()
{
    return binaryDir() + "/content/";
}

// Every program that includes this header needs the pack: without it, the whole program stops
// before its first test with one line saying how to build it, instead of each test failing on
// (or crashing over) files that are not there.
class GeneratedPackCheck : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::error_code ec;
        // The content target touches this last, after the art and the tables are in place.
        if (std::filesystem::is_regular_file(generatedContentDir() + ".stamp", ec)) return;
        // A failed assertion here would only skip the tests, and the program would exit with 0.
        std::fprintf(stderr,
                     "the generated content pack is missing from %s; build it with: cmake --build %s --target "
                     "content (or set PRISMHOLD_BINARY_DIR to a build tree that has one)\n",
                     generatedContentDir().c_str(), binaryDir().c_str());
        std::exit(1);
    }
};

inline ::testing::Environment* const kGeneratedPackCheck =
    ::testing::AddGlobalTestEnvironment(new GeneratedPackCheck);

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
