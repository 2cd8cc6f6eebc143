/*
 * Builds a new headless scene around each test and takes it down again, on engine singletons that
 * outlive the test. Setup resets the director and the view, attaches a renderer and runs an empty
 * scene; a test then adds nodes to it, steps the main loop and reads frames back as pixels.
 * Teardown clears the shared caches, search paths and sizes, so that one test's state does not
 * reach the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "PixelProbe.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine_test {

// A running scene drawn headless into a 320x200 frame (design size the same), with a temporary
// directory as the only search path for the images a test writes.
class SceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    void SetUp() override
    {
        engine::Director& director = engine::Director::shared();
        director.reset();
        engine::GLView::shared().reset();
        engine::GLView::shared().setDesignResolutionSize({kWidth, kHeight});
        director.setWinSize({kWidth, kHeight});
        renderer = engine::createHeadlessRenderer(kWidth, kHeight);
        // A fatal failure here skips the test body, but GoogleTest still calls TearDown, which
        // therefore has to cope with a null renderer and scene.
        ASSERT_TRUE(renderer);
        director.setRenderer(renderer.get());
        engine::FileUtils::shared().setSearchPaths({dir.path()});
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }

    void TearDown() override
    {
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        engine::TextureCache::shared().waitForAsyncDecodes();
        director.reset();
        // Cached frames, textures and pooled objects are let go while the renderer still exists;
        // it is destroyed only after them.
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        engine::FileUtils::shared().setSearchPaths({});
        engine::FileUtils::shared().purgeCachedEntries();
        engine::AutoreleasePool::current().drain();
        renderer.reset();
        director.setWinSize({960, 640});
        engine::GLView::shared().reset();
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop();
    }
    // Runs one frame and reads it back.
    PixelProbe frame()
    {
        frames(1);
        // PixelProbe can be neither copied nor moved, so it is built in place in the caller's
        // variable. It takes over the captured surface and frees it.
        return PixelProbe(renderer->captureFrame());
    }

    TempDir dir;
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Scene* scene = nullptr;  // held by the director
};

}  // namespace engine_test
