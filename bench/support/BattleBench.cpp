/*
 * Puts the process-wide engine into a known state for a battle benchmark, gives it a renderer and
 * clears it again afterwards. packMissing comes first, as resetEngine points the file lookup at
 * the generated pack; the scratch directory's path can serve as the writable folder. Once the
 * director has let the scene go, unloadGame empties the game's tables and caches and releaseEngine
 * restores the log. The singletons are shared, so whatever a run leaves in them reaches the next
 * one.
 */
#include "BattleBench.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "data/GameData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "mi/MIResource.h"
#include "support/TreePaths.h"

namespace benchsupport {

std::string contentDir()
{
    return testsupport::binaryDir() + "/content/";
}

bool packMissing(benchmark::State& state)
{
    // With an error code, a folder that cannot be looked at counts as a missing pack instead of
    // throwing.
    std::error_code ec;
    // The content target touches this last, after the art and the tables are in place.
    if (std::filesystem::is_regular_file(contentDir() + ".stamp", ec)) return false;
    // Kept for the report, which reads it after the benchmark returns.
    static const std::string message = "the generated content pack is missing from " + contentDir() +
                                       "; build it with: cmake --build " + testsupport::binaryDir() + " --target content";
    state.SkipWithError(message.c_str());
    return true;
}

ScratchDirectory::ScratchDirectory()
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array. On failure
    // the path stays empty and the destructor removes nothing.
    char pattern[] = "/tmp/prismhold-bench-XXXXXX";
    if (mkdtemp(pattern)) path_ = std::string(pattern) + "/";
}

ScratchDirectory::~ScratchDirectory()
{
    // A failed removal must not throw out of a destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void resetEngine(const std::string& writable)
{
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    // The game's sounds play on SDL's silent driver unless one is chosen: a machine without a
    // sound device would otherwise fill the report with the audio library's complaints.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setRenderer(nullptr);
    director.setWinSize({kWidth, kHeight});
    engine::GLView::shared().setDesignResolutionSize({kWidth, kHeight});
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(contentDir());
    files.setSearchPaths({});
    files.setWritablePath(writable);
    files.purgeCachedEntries();
    engine::SettingsStore::shared().reload();
}

void unloadGame()
{
    MIResource::finalizeStatic();
    GameData::finalizeAll();
    engine::ArmatureDataManager::shared().removeAll();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    // Last, so that objects the calls above left to the pool go as well.
    engine::AutoreleasePool::current().drain();
}

void releaseEngine()
{
    engine::GLView::shared().reset();
    engine::setLogSink(nullptr);
}

BenchRenderer::~BenchRenderer()
{
    close();
}

// Closes first, so it can be called again to switch kinds. A failed accelerated open may leave the
// window and video subsystem held until the next close or the destructor.
bool BenchRenderer::open(bool accelerated)
{
    close();
    if (!accelerated) {
        renderer_ = engine::createHeadlessRenderer(kWidth, kHeight);
        return renderer_ != nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Set as soon as the subsystem is up, so close() balances it even when a later step fails.
    video_ = true;
    window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    SDL_Renderer* native = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!native) return false;
    renderer_ = std::make_unique<engine::SdlRenderer>(native, nullptr);
    // SDL may still hand back a software renderer; it is refused, since its times would pass for a
    // GPU's.
    if (renderer_->isSoftware()) {
        renderer_.reset();
        return false;
    }
    return true;
}

// Goes in reverse order of creation: renderer, window, subsystem. Each is cleared, so a second
// call does nothing.
void BenchRenderer::close()
{
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video_ = false;
}

void BenchRenderer::finish() const
{
    // The headless renderer has no window and nothing to wait for.
    if (!window_ || !renderer_) return;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_->getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

engine::RefPtr<engine::Touch> fingerOn(int id, engine::Node* node)
{
    engine::Touch* touch = engine::Touch::create();
    // A node's position is in its parent's space, so the parent converts it; the node must have
    // one.
    const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
    touch->setTouchInfo(id, at.x, at.y);
    return engine::RefPtr<engine::Touch>(touch);
}

}  // namespace benchsupport
