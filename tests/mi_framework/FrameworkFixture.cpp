/*
 * Backs the framework tests with layers that write what happens to them into one shared
 * FrameworkLog, and with a fixture that sets up the engine singletons before a test and clears
 * them afterwards. SetUp installs a TestMI, whose factories hand the test layers to the framework;
 * a test then switches to a main layer, steps frames or taps, and reads the log. The layers keep a
 * raw pointer to that log, so they must be destroyed while the fixture is still alive. Tests that
 * read pixels call useRenderer() before screenshot().
 */
#include "FrameworkFixture.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "mi/MIResource.h"

namespace mi_test {

bool FrameworkLog::has(const std::string& event) const
{
    return indexOf(event) >= 0;
}

int FrameworkLog::indexOf(const std::string& event) const
{
    auto it = std::find(events.begin(), events.end(), event);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
}

// --- test layers --------------------------------------------------------------------------------

TestMainLayer::TestMainLayer(std::string name, FrameworkLog* log, const std::vector<Declaration>& files)
    : name_(std::move(name)), log_(log)
{
    for (const Declaration& d : files) {
        switch (d.type) {
        case MIResource::TYPE_PLIST: addPlistFile(d.file, d.keep); break;
        case MIResource::TYPE_SOUND: addSoundFile(d.file, d.keep); break;
        case MIResource::TYPE_MUSIC: addMusicFile(d.file, d.keep); break;
        default: addUsedImageName(d.file, d.keep); break;
        }
    }
}

TestMainLayer::~TestMainLayer()
{
    log_->events.push_back(name_ + ".destroyed");
}

bool TestMainLayer::init()
{
    // Logged before the base class runs, so the event appears even when MIMainLayer::init() fails.
    log_->events.push_back(name_ + ".init");
    if (!MIMainLayer::init()) return false;
    zOrderAtInit_ = MI::currentZOrder();
    return true;
}

int TestMainLayer::onMessageLayerResult(int buttonTag, int messageTag, engine::Ref* userObject)
{
    bool shown = false;
    // Looks for the box among the children at the moment of the answer, which is how a test can
    // tell that the answer came before the box closed.
    for (engine::Node* child : getChildren()) shown = shown || child->getTag() == messageTag;
    log_->answers.push_back({buttonTag, messageTag, userObject, shown});
    return 1;
}

int TestMainLayer::onNetStatusChanged(int event, MIProtocol* protocol)
{
    // The event number becomes part of the name, so event 4 on "scene" is logged as "scene.net4";
    // the base class still gets the event afterwards.
    log_->events.push_back(name_ + ".net" + std::to_string(event));
    return MIMainLayer::onNetStatusChanged(event, protocol);
}

TestLoadingLayer::TestLoadingLayer(FrameworkLog* log, const std::vector<std::string>& keptImages) : log_(log)
{
    ++log_->loadingScreensMade;
    for (const std::string& file : keptImages) addUsedImageName(file, true);
    prepareResource();
    MIResource::loadStatic();
}

bool TestLoadingLayer::initCustom(int total)
{
    log_->events.push_back("loading.total" + std::to_string(total));
    return true;
}

void TestLoadingLayer::onLoading(int done, int total)
{
    // The frame number lets a test see whether two progress reports fell in the same frame.
    log_->progress.push_back({done, total, engine::Director::shared().getTotalFrames()});
}

bool TestMessageLayer::initCustom(engine::Array* buttons, const std::string&, MIMainLayer*, int mode,
                                  const std::string&, engine::Ref*, int)
{
    // Buttons go into the array from left to right, and the box tags them 1000 and 1001 in that
    // order. The pair sits 100 points either side of 480, the middle of the 960-point window.
    auto button = [&](float x) {
        engine::MenuItem* item = engine::MenuItem::create();
        item->setContentSize({100, 50});
        item->setPosition(x, 200);
        buttons->addObject(item);
    };
    if (mode == MODE_ONE_BUTTON) button(480);
    if (mode == MODE_TWO_BUTTONS) {
        button(380);
        button(580);
    }
    return true;
}

void TestConnectingLayer::onNetworkTick(int tick)
{
    log_->ticks.push_back(tick);
}

MILoadingLayer* TestMI::createLoadingLayer()
{
    // A null return stands for a game without a loading screen; the flag is read at each call, so
    // a test can change it after SetUp.
    return makeLoadingLayers ? new TestLoadingLayer(log_, loadingScreenImages) : nullptr;
}

MIConnectingLayer* TestMI::createConnectingLayer()
{
    return new TestConnectingLayer(log_);
}

MIMessageLayer* TestMI::createMessageLayer()
{
    return makeMessageLayers ? new TestMessageLayer() : nullptr;
}

// --- fixture ------------------------------------------------------------------------------------

void FrameworkTest::SetUp()
{
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setWinSize({kWidth, kHeight});
    engine::GLView::shared().reset();
    engine::FileUtils::shared().setSearchPaths({dir.path()});
    engine::FileUtils::shared().setWritablePath(dir.file("writable"));
    // mi() casts the shared object to TestMI without a check, so the object installed here has to
    // be one.
    MI::initStatic(new TestMI(&log));
}

void FrameworkTest::TearDown()
{
    engine::Director& director = engine::Director::shared();
    // Teardown runs from users to resources: the director is reset and the pool drained before the
    // framework object and the caches go. Layers destroyed on the way still write to the log,
    // which is a fixture member and outlives this method.
    director.reset();
    director.setRenderer(nullptr);
    engine::AutoreleasePool::current().drain();
    MI::finalizeStatic();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::FileUtils::shared().setSearchPaths({});
    engine::FileUtils::shared().setWritablePath("");
    engine::FileUtils::shared().purgeCachedEntries();
    // Comes after setRenderer(nullptr), because the director was given a bare pointer that this
    // line would leave dangling, and after the textures have been removed.
    renderer.reset();
    engine::GLView::shared().reset();
}

void FrameworkTest::frames(int n)
{
    for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop();
}

std::string FrameworkTest::image(const std::string& name, int w, int h, engine::Color4B fill)
{
    // EXPECT lets the test go on after a failed write. The returned name is relative to the
    // content directory, which is the search path, so it can be passed straight to the loaders.
    EXPECT_TRUE(engine_test::writeSolidPng(dir.file(name), w, h, fill)) << name;
    return name;
}

bool FrameworkTest::isShown(const MIMainLayer* layer) const
{
    engine::Director& director = engine::Director::shared();
    // A layer does not count as shown while a transition runs. The check for a running scene
    // matters too: without it, a layer with no parent would match a null scene.
    return layer && director.getRunningTransition() == nullptr && director.getRunningScene() &&
           layer->getParent() == director.getRunningScene();
}

void FrameworkTest::switchTo(TestMainLayer* layer)
{
    MI::sharedMI()->replaceMainLayer(layer, nullptr);
    // ASSERT leaves only this helper, not the calling test, so a test continues after a failed
    // switch, with the failure recorded.
    ASSERT_TRUE(runUntil([&] { return isShown(layer); })) << "never shown: " << layer->name();
}

void FrameworkTest::tap(float x, float y)
{
    engine::RefPtr<engine::Touch> touch(engine::Touch::create());
    // Each tap gets a fresh id. Press and release are dispatched in one go with no frame between
    // them, so a test can check the effect right after the call.
    touch->setTouchInfo(nextTouchId_++, x, y);
    engine::TouchDispatcher* touches = engine::Director::shared().getTouchDispatcher();
    touches->touchesBegan({touch.get()});
    touches->touchesEnded({touch.get()});
}

void FrameworkTest::useRenderer()
{
    // Frame and design size are equal, so one design point is one pixel in the screenshots.
    engine::GLView::shared().setFrameSize({kWidth, kHeight});
    engine::GLView::shared().setDesignResolutionSize({kWidth, kHeight});
    renderer = engine::createHeadlessRenderer(kWidth, kHeight);
    ASSERT_TRUE(renderer);
    engine::Director::shared().setRenderer(renderer.get());
}

engine_test::PixelProbe FrameworkTest::screenshot()
{
    // Runs a frame first so that the picture includes changes made since the last one. The
    // renderer is dereferenced unchecked, so useRenderer() must have succeeded.
    frames(1);
    return engine_test::PixelProbe(renderer->captureFrame());
}

}  // namespace mi_test
