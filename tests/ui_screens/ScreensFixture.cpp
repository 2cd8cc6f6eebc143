/*
 * Builds the game around each test and drives it by hand, one main loop pass at a time, with
 * touches sent through the dispatcher. SetUp installs the recording services and scene factories
 * that note each request in `switches` and return placeholders. runScene takes a new layer through
 * loading, init and scene creation, and the tap helpers then act on whatever runs. TearDown undoes
 * all this in a set order, because the engine's managers and caches are shared between tests.
 */
#include "ui_screens/ScreensFixture.h"

#include <cstdlib>

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "mi/MI.h"
#include "mi/MIResource.h"
#include "mi/util/Random.h"
#include "platform/HostBridge.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GameMI.h"
#include "ui/SceneFlow.h"

namespace screenstest {

namespace {

// The game's service object, noting each effect that was really started.
class RecordingMI : public GameMI {
public:
    explicit RecordingMI(std::vector<std::string>* played) : played_(played) {}
    int playSound(const std::string& file, bool loop) override
    {
        const int id = GameMI::playSound(file, loop);
        // An id of -1 means nothing started, so a muted or failed effect leaves no entry.
        if (id != -1) played_->push_back(file);
        return id;
    }

private:
    std::vector<std::string>* played_;
};

// Kept outside the fixture so the service object can write to it and playedEffects can empty it;
// SetUp clears it for each test.
std::vector<std::string> s_played;

}  // namespace

void RecordingBattle::setIsShowingDiaOrPause(bool showing)
{
    isShowingDiaOrPause = showing;
    record(showing ? "showing:on" : "showing:off");
}

void RecordingBattle::cleanDialog()
{
    record("cleanDialog");
    // The popups are gathered first, because removing a child while looping over getChildren()
    // would change the list being walked.
    std::vector<engine::Node*> dialogs;
    for (engine::Node* child : getChildren())
        if (dynamic_cast<DialogBoxPopupLayer*>(child)) dialogs.push_back(child);
    for (engine::Node* dialog : dialogs) dialog->removeFromParentAndCleanup(true);
    // The flag is set directly, so no "showing:off" entry follows "cleanDialog" in the calls.
    isShowingDiaOrPause = false;
}

void ScreensTest::SetUp()
{
    testsupport::pointEngineAtPack(writable_.path());
    s_played.clear();
    MI::initStatic(new RecordingMI(&s_played));
    // A fixed seed makes the random draws repeat from run to run.
    Random::seed(12345);
    GameData::initAll();
    HostBridge::setServices(&host);

    // The factories capture this fixture, so TearDown has to clear them before it dies. Level 3
    // with the tutorial is noted as "battle:3:tutorial".
    SceneFlow::setBattleFactory([this](int levelId, bool tutorial) -> TamoMainLayer* {
        switches.push_back("battle:" + std::to_string(levelId) + (tutorial ? ":tutorial" : ""));
        return new PlaceholderScene(switches.back());
    });
    SceneFlow::setLevelSelectionFactory([this]() -> TamoMainLayer* {
        switches.push_back("levels");
        return new PlaceholderScene(switches.back());
    });
    SceneFlow::setTitleMenuFactory([this](bool firstEnter, int open) -> TamoMainLayer* {
        // to_string turns the bool into 1 or 0, so a first entry with open 0 reads "menu:1:0".
        switches.push_back("menu:" + std::to_string(firstEnter) + ":" + std::to_string(open));
        return new PlaceholderScene(switches.back());
    });
}

void ScreensTest::TearDown()
{
    touches_.clear();
    SceneFlow::setBattleFactory(nullptr);
    SceneFlow::setLevelSelectionFactory(nullptr);
    SceneFlow::setTitleMenuFactory(nullptr);
    HostBridge::setServices(nullptr);
    engine::Director& director = engine::Director::shared();
    // The scenes go first and the pool is drained at once, so nodes waiting there are released
    // while the service object, the tables and the caches still exist.
    director.reset();
    engine::AutoreleasePool::current().drain();
    engine::AudioEngine::shared().stopBackgroundMusic();
    engine::AudioEngine::shared().stopAllEffects();
    MI::finalizeStatic();
    GameData::finalizeAll();
    engine::ArmatureDataManager::shared().removeAll();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::FileUtils::shared().setSearchPaths({});
    engine::FileUtils::shared().purgeCachedEntries();
    // A second drain releases whatever the steps above put into the pool.
    engine::AutoreleasePool::current().drain();
}

Profile* ScreensTest::profile() const
{
    return Profile::sharedProfile();
}

RecordingBattle* ScreensTest::runBattleStandIn()
{
    // The returned pointer is not an owning one: runScene gives up the reference, and the running
    // scene keeps the layer alive.
    auto* battle = new RecordingBattle();
    runScene(battle);
    return battle;
}

void ScreensTest::runScene(TamoMainLayer* layer)
{
    layer->prepareResource();
    MIResource::loadStatic();
    layer->init();
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = layer->createScene();
    // The first scene starts the Director; later ones replace the running scene.
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    // The caller's reference ends here, after the scene has been handed to the Director.
    layer->release();
    frames(1);
}

engine::Node* ScreensTest::runningMainLayer() const
{
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    // Only direct children of the scene are searched.
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<MIMainLayer*>(child)) return child;
    return nullptr;
}

void ScreensTest::frames(int n)
{
    for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop();
}

engine::Vec2 ScreensTest::centreOf(const engine::Node* node) const
{
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

engine::Touch* ScreensTest::touchDown(const engine::Vec2& point)
{
    engine::Touch* touch = engine::Touch::create();
    // Ids count up from 40, so fingers held together stay distinct.
    touch->setTouchInfo(nextTouchId_++, point.x, point.y);
    // The reference held here keeps the touch valid until TearDown, even if frames run between
    // finger down and finger up.
    touches_.emplace_back(touch);
    engine::Director::shared().getTouchDispatcher()->touchesBegan({touch});
    return touch;
}

void ScreensTest::touchUp(engine::Touch* touch)
{
    engine::Director::shared().getTouchDispatcher()->touchesEnded({touch});
}

void ScreensTest::tapAt(const engine::Vec2& point)
{
    // No frame runs between down and up, so the effects of a tap can be checked before the game
    // moves on.
    touchUp(touchDown(point));
}

void ScreensTest::tap(const engine::Node* node)
{
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(node, nullptr);
    tapAt(centreOf(node));
}

std::vector<std::string> ScreensTest::playedEffects()
{
    std::vector<std::string> played;
    // The swap empties the record, so each call reports only what started since the one before.
    played.swap(s_played);
    return played;
}

std::string ScreensTest::currentMusic() const
{
    return engine::AudioEngine::shared().isBackgroundMusicPlaying()
               ? engine::AudioEngine::shared().currentBackgroundMusic()
               : std::string();
}

}  // namespace screenstest
