/*
 * Sets up and clears the engine's process-wide singletons around each widget test and gives tests
 * short helpers for images, touches and frames. SetUp builds a fresh scene, and a test then writes
 * images into the temporary directory, sends touches through the director's dispatcher and
 * advances time with main loop passes. Because director, view and caches outlive a test, TearDown
 * has to empty them again, in an order that lets objects go before what they may depend on.
 */
#include "WidgetFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace mi_widgets_test {

void WidgetTest::SetUp()
{
    engine::Director& director = engine::Director::shared();
    director.reset();
    engine::GLView::shared().reset();
    engine::GLView::shared().setFrameSize({kWidth, kHeight});
    engine::GLView::shared().setDesignResolutionSize({kWidth, kHeight});
    // Frame, design and window sizes are equal, so one design point covers one pixel and no
    // scaling enters the expected positions.
    director.setWinSize({kWidth, kHeight});
    ASSERT_FALSE(dir.path().empty());
    engine::FileUtils::shared().setSearchPaths({dir.path()});
    scene = engine::Scene::create();
    root = engine::Node::create();
    root->setContentSize({kWidth, kHeight});
    scene->addChild(root);
    director.runWithScene(scene);
    frames(1);
}

void WidgetTest::TearDown()
{
    touches_.clear();
    engine::Director& director = engine::Director::shared();
    director.reset();
    // The director holds only a raw pointer to the renderer, so it is detached here, well before
    // the fixture destroys the object.
    director.setRenderer(nullptr);
    engine::TextureCache::shared().waitForAsyncDecodes();
    director.reset();
    engine::ArmatureDataManager::shared().removeAll();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::FileUtils::shared().setSearchPaths({});
    engine::FileUtils::shared().purgeCachedEntries();
    // Objects waiting in the pool are released while the renderer still exists, in case their
    // destructors need it.
    engine::AutoreleasePool::current().drain();
    renderer.reset();
    director.setWinSize({960, 640});
    engine::GLView::shared().reset();
}

void WidgetTest::frames(int n)
{
    for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop();
}

void WidgetTest::image(const std::string& name, int w, int h, engine::Color4B fill, const Painter& paint)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, which may be larger than w * 4.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = paint ? paint(x, y) : fill;
            std::uint8_t* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    const bool saved = IMG_SavePNG(surface, dir.file(name).c_str()) == 0;
    // The surface is freed before the result is asserted, because a failing ASSERT returns at once
    // and would leak it.
    SDL_FreeSurface(surface);
    ASSERT_TRUE(saved) << name;
    ASSERT_NE(engine::TextureCache::shared().addImage(name), nullptr) << name;
}

void WidgetTest::frame(const std::string& name, const std::string& imageName, const engine::Rect& rect)
{
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(imageName);
    ASSERT_NE(texture, nullptr) << imageName;
    engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(texture, rect), name);
}

void WidgetTest::digitStrip(const std::string& name, int cellW, int cellH, int first, engine::Color4B fill)
{
    // Counts the cells from `first` to '9' inclusive: '0' gives 10, while '%' (37) gives 57 - 37 +
    // 1 = 21, a strip 210 pixels wide for cells of 10.
    const int cells = '9' - first + 1;
    image(name, cellW * cells, cellH, fill);
}

void WidgetTest::touchDown(int finger, float x, float y)
{
    engine::RefPtr<engine::Touch> touch(engine::Touch::create());
    // Each press gets a new id, even when the same finger number is used again, as `finger` is
    // only the test's own key.
    touch->setTouchInfo(nextTouchId_++, x, y);
    touches_[finger] = touch;
    engine::Director::shared().getTouchDispatcher()->touchesBegan({touch.get()});
}

void WidgetTest::touchMove(int finger, float x, float y)
{
    // Looking up an unknown finger yields an empty pointer, so a move without an earlier touchDown
    // fails on the next line.
    engine::Touch* touch = touches_[finger].get();
    ASSERT_NE(touch, nullptr);
    touch->setTouchInfo(touch->getID(), x, y);
    engine::Director::shared().getTouchDispatcher()->touchesMoved({touch});
}

void WidgetTest::touchUp(int finger)
{
    // This local reference keeps the touch alive after the map entry is erased and until the
    // dispatcher is done with it. The touch ends at its last position; call touchMove first to
    // lift it elsewhere.
    engine::RefPtr<engine::Touch> touch = touches_[finger];
    ASSERT_TRUE(touch);
    touches_.erase(finger);
    engine::Director::shared().getTouchDispatcher()->touchesEnded({touch.get()});
}

void WidgetTest::touchCancel(int finger)
{
    engine::RefPtr<engine::Touch> touch = touches_[finger];
    ASSERT_TRUE(touch);
    touches_.erase(finger);
    engine::Director::shared().getTouchDispatcher()->touchesCancelled({touch.get()});
}

void WidgetTest::tap(float x, float y)
{
    touchDown(0, x, y);
    touchUp(0);
}

void WidgetTest::useRenderer()
{
    renderer = engine::createHeadlessRenderer(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    engine::Director::shared().setRenderer(renderer.get());
}

// Needs useRenderer() first, as the renderer is used without a check. The frame it runs also moves
// running actions on by one step.
engine_test::PixelProbe WidgetTest::capture()
{
    frames(1);
    return engine_test::PixelProbe(renderer->captureFrame());
}

}  // namespace mi_widgets_test
