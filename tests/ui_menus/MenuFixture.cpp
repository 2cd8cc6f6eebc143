/*
 * Drives the game's menus inside a test process: it starts and stops the game's globals around a
 * test, advances the director frame by frame, feeds touches and keys to the engine's dispatchers
 * and reads drawn frames back as pixels. SetUp() points the engine at the content pack and a
 * scratch directory, and startGame() must follow before switchTo() can show a layer. Input helpers
 * dispatch at once, while scene changes and captures advance by running frames. The director,
 * caches and settings store are shared by the whole process, so TearDown() empties the caches and
 * resets the director for the next test.
 */
#include "ui_menus/MenuFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "data/GameData.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"
#include "mi/MI.h"
#include "mi/MIMessageLayer.h"
#include "mi/util/Utils.h"
#include "platform/HostBridge.h"
#include "ui/GameMI.h"
#include "ui/TamoMainLayer.h"

namespace menutest {

// --- Picture ------------------------------------------------------------------------------------

Picture::Picture(SDL_Surface* adopted)
{
    if (!adopted) return;
    // RGBA32 puts the bytes in memory as r, g, b, a, the order in which pixel() indexes them. The
    // surface passed in is freed here, so the caller must not use it again. If the conversion
    // fails, surface_ is null and the picture reads as 0 x 0.
    surface_ = SDL_ConvertSurfaceFormat(adopted, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(adopted);
}

Picture Picture::load(const std::string& file)
{
    return Picture(IMG_Load((testsupport::generatedContentDir() + file).c_str()));
}

Picture::Picture(Picture&& other) noexcept : surface_(other.surface_)
{
    // Both destructors would free the same surface if the source kept its pointer.
    other.surface_ = nullptr;
}

Picture::~Picture()
{
    if (surface_) SDL_FreeSurface(surface_);
}

int Picture::width() const
{
    return surface_ ? surface_->w : 0;
}

int Picture::height() const
{
    return surface_ ? surface_->h : 0;
}

engine::Color4B Picture::pixel(int x, int y) const
{
    // SDL stores the top row first, while callers count y from the bottom: in a 640-high picture y
    // = 0 is row 639 and y = 639 is row 0. Points outside the picture read as transparent black.
    const int row = height() - 1 - y;
    if (!surface_ || x < 0 || row < 0 || x >= width() || row >= height()) return {0, 0, 0, 0};
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

engine::Color4B Picture::meanAt(int x, int y, int r) const
{
    long sum[4] = {0, 0, 0, 0};
    long n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // Pixels beyond the edge count as zeros and still raise n, so a square over the border
            // comes out darker. At corner (0, 0) of a white picture with r = 3, 16 of the 49
            // pixels are inside and each channel gives 255 * 16 / 49 = 83.
            const engine::Color4B c = pixel(x + dx, y + dy);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            sum[3] += c.a;
            ++n;
        }
    auto mean = [n](long s) { return static_cast<std::uint8_t>(n ? s / n : 0); };
    return {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
}

engine::Color4B Picture::meanOf(float x0, float y0, float x1, float y1) const
{
    // Fractions are cut down to whole pixels and the upper ends are exclusive, so 0 to 1 covers
    // the full picture and a very thin rectangle can be empty.
    return meanOfBox(static_cast<int>(x0 * width()), static_cast<int>(y0 * height()), static_cast<int>(x1 * width()),
                     static_cast<int>(y1 * height()));
}

engine::Color4B Picture::meanOfBox(int x0, int y0, int x1, int y1) const
{
    long sum[4] = {0, 0, 0, 0};
    long n = 0;
    // Unlike meanAt(), the box is clipped to the picture, so a part outside does not darken the
    // mean. A box left with no pixels gives all zeros.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width());
    y1 = std::min(y1, height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color4B c = pixel(x, y);
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
            sum[3] += c.a;
            ++n;
        }
    auto mean = [n](long s) { return static_cast<std::uint8_t>(n ? s / n : 0); };
    return {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
}

bool Picture::save(const std::string& path) const
{
    return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

int colourDistance(engine::Color4B a, engine::Color4B b)
{
    // Alpha is left out. The result runs from 0 to 765; white against (250,250,250) gives 15.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string describe(engine::Color4B c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// --- MenuTest -----------------------------------------------------------------------------------

void MenuTest::SetUp()
{
    engine::Director::shared().reset();
    engine::GLView::shared().reset();
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(testsupport::generatedContentDir());
    files.setSearchPaths({});
    files.setWritablePath(writable.path());
    files.purgeCachedEntries();
    // Reloaded only after the writable path is set, so that the settings come from this test's
    // scratch directory.
    engine::SettingsStore::shared().reload();
    HostBridge::setServices(&host);
}

void MenuTest::TearDown()
{
    stopGame();
    engine::Director& director = engine::Director::shared();
    // The director holds a plain pointer to the renderer, so it is detached before the renderer is
    // destroyed.
    director.setRenderer(nullptr);
    renderer.reset();
    HostBridge::setServices(nullptr);
    // Decodes still running are waited for before the textures are dropped.
    engine::TextureCache::shared().waitForAsyncDecodes();
    engine::TextureCache::shared().removeAllTextures();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::ArmatureDataManager::shared().removeAll();
    engine::FileUtils::shared().setSearchPaths({});
    engine::FileUtils::shared().purgeCachedEntries();
    director.reset();
    engine::AutoreleasePool::current().drain();
}

void MenuTest::startGame(std::optional<int> channel)
{
    // Set before GameData::initAll(), so that a question for the channel during loading already
    // gets this answer through the host.
    host.channel = channel;
    MI::initStatic(new GameMI());
    GameData::setChannelProvider([] { return HostBridge::askLoginType(); });
    GameData::initAll();
    started_ = true;
}

void MenuTest::stopGame()
{
    // TearDown() calls this for every test, including those that never called startGame() or have
    // already stopped the game.
    if (!started_) return;
    started_ = false;
    touch_.reset();
    engine::Director& director = engine::Director::shared();
    // The scenes go first: their layers give their resources back to the framework's lists.
    director.end();
    director.mainLoop();
    director.reset();
    // Objects awaiting release go now, while MI and GameData still exist for their destructors.
    engine::AutoreleasePool::current().drain();
    engine::AudioEngine::shared().end();
    MI::finalizeStatic();
    GameData::finalizeAll();
    GameData::setChannelProvider(nullptr);
}

void MenuTest::restartGame(std::optional<int> channel)
{
    stopGame();
    // The scratch directory is left alone, so what the game saved survives and values held only in
    // memory are lost.
    engine::FileUtils::shared().setSearchPaths({});
    engine::FileUtils::shared().purgeCachedEntries();
    engine::SettingsStore::shared().reload();
    startGame(channel);
}

void MenuTest::switchTo(TamoMainLayer* layer)
{
    ASSERT_NE(MI::sharedMI(), nullptr) << "startGame first";
    MI::sharedMI()->replaceMainLayer(layer, nullptr);
    // A failed assertion leaves only this function; show() still returns the layer.
    ASSERT_TRUE(settle());
}

bool MenuTest::settle(int limit)
{
    engine::Director& director = engine::Director::shared();
    for (int i = 0; i < limit; ++i) {
        // A frame runs before the first check, so even an already settled scene advances by one.
        frames(1);
        const TamoMainLayer* layer = current();
        if (layer && layer->isRunning() && !director.getRunningTransition() && director.getRunningScene() &&
            layer->getParent() == director.getRunningScene())
            return true;
    }
    return false;
}

void MenuTest::frames(int n)
{
    for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop();
}

void MenuTest::seconds(float s)
{
    // Counts 60 frames to a second, rounded to the nearest: 0.01 s is 0.6 + 0.5, cut to 1 frame.
    frames(static_cast<int>(s * 60.f + 0.5f));
}

TamoMainLayer* MenuTest::current() const
{
    return TamoMainLayer::currentMainLayer();
}

void MenuTest::touchDown(float x, float y)
{
    // The same touch object is kept until touchUp(), so the began, moved and ended events share
    // one id; each new press takes the next.
    touch_.reset(engine::Touch::create());
    touch_->setTouchInfo(nextTouchId_++, x, y);
    engine::Director::shared().getTouchDispatcher()->touchesBegan({touch_.get()});
}

void MenuTest::touchMove(float x, float y)
{
    ASSERT_TRUE(touch_);
    touch_->setTouchInfo(touch_->getID(), x, y);
    engine::Director::shared().getTouchDispatcher()->touchesMoved({touch_.get()});
}

void MenuTest::touchUp()
{
    ASSERT_TRUE(touch_);
    // The local reference keeps the touch alive through the dispatch after the member is cleared.
    // It ends at its last position.
    engine::RefPtr<engine::Touch> touch = touch_;
    touch_.reset();
    engine::Director::shared().getTouchDispatcher()->touchesEnded({touch.get()});
}

void MenuTest::tap(engine::Vec2 point)
{
    // No frame runs between press and release or afterwards; callers run the frames that a
    // reaction needs.
    touchDown(point.x, point.y);
    touchUp();
}

engine::Vec2 MenuTest::centreOf(const engine::Node* node)
{
    if (!node) return {};
    const engine::Size size = node->getContentSize();
    // The middle is taken in the node's own space and then converted, so the parents' positions
    // and scales are accounted for.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

void MenuTest::tapNode(const engine::Node* node)
{
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
}

void MenuTest::backKey()
{
    engine::Director::shared().getKeypadDispatcher()->dispatchKeypadMSG(engine::KeypadKey::Back);
}

MIMessageLayer* MenuTest::messageBox(int tag) const
{
    TamoMainLayer* layer = current();
    if (!layer) return nullptr;
    // Only direct children of the layer are searched, and the first box with the tag wins.
    for (engine::Node* child : layer->getChildren()) {
        auto* box = dynamic_cast<MIMessageLayer*>(child);
        if (box && box->getTag() == tag) return box;
    }
    return nullptr;
}

int MenuTest::messageBoxCount() const
{
    TamoMainLayer* layer = current();
    if (!layer) return 0;
    int count = 0;
    for (engine::Node* child : layer->getChildren())
        if (dynamic_cast<MIMessageLayer*>(child)) ++count;
    return count;
}

std::string MenuTest::messageText(const MIMessageLayer* box)
{
    if (!box) return {};
    std::string text;
    // Walks depth first, a node before its children, and joins the labels without a separator:
    // "Buy" and "100" become "Buy100".
    std::function<void(const engine::Node*)> visit = [&](const engine::Node* node) {
        if (auto* label = dynamic_cast<const engine::LabelTTF*>(node)) text += label->getString();
        for (const engine::Node* child : node->getChildren()) visit(child);
    };
    visit(box);
    return text;
}

void MenuTest::answer(MIMessageLayer* box, int button)
{
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getMenu(), nullptr);
    const engine::Node* item = box->getMenu()->getChildByTag(button);
    ASSERT_NE(item, nullptr) << "no button " << button;
    // Goes through the touch dispatcher as a player's tap would, then runs one frame.
    tapNode(item);
    frames(1);
}

void MenuTest::useRenderer()
{
    if (!renderer) renderer = engine::createHeadlessRenderer(screenWidth_, screenHeight_);
    ASSERT_TRUE(renderer);
    engine::Director::shared().setRenderer(renderer.get());
}

void MenuTest::useScreenSize(int w, int h)
{
    screenWidth_ = w;
    screenHeight_ = h;
    // The renderer is built for one size; dropping it makes useRenderer() create the next at the
    // new one.
    renderer.reset();
    const engine::Size size(static_cast<float>(w), static_cast<float>(h));
    engine::GLView::shared().setFrameSize(size);
    // Frame and design sizes are equal, so one point is one pixel and node positions can be
    // compared with captured pixels.
    engine::GLView::shared().setDesignResolutionSize(size);
    engine::Director::shared().setWinSize(size);
}

Picture MenuTest::capture()
{
    useRenderer();
    // Each capture advances the game by a frame, so two in a row show successive moments.
    frames(1);
    // A failed assertion in useRenderer() does not stop this function, hence the null check; the
    // result is then an empty picture.
    Picture picture(renderer ? renderer->captureFrame() : nullptr);
    // The frames in between run without drawing.
    engine::Director::shared().setRenderer(nullptr);
    return picture;
}

void MenuTest::keep(const Picture& picture, const std::string& name)
{
    picture.save(name + ".png");
}

std::string MenuTest::stored(const std::string& key)
{
    return Utils::getStringForKey(key);
}

}  // namespace menutest
