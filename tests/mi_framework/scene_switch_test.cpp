// Scene switches through the service object: behind the loading screen when something has to be
// loaded, directly otherwise, always ending in one fade into the new scene.
#include "FrameworkFixture.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/TransitionFade.h"
#include "mi/MIPopupLayer.h"
#include "mi/MIResource.h"

using namespace mi_test;

namespace {

class SceneSwitchTest : public FrameworkTest {
protected:
    TestMainLayer* first()
    {
        // A scene without files gives the later switches something to switch away from, and needs
        // no loading screen itself.
        auto* layer = new TestMainLayer("first", &log);
        switchTo(layer);
        return layer;
    }

    std::vector<Declaration> images(const std::vector<std::string>& names, bool keep = false)
    {
        std::vector<Declaration> files;
        // The image helper makes the file and returns the name to declare, so each declaration
        // built here refers to a file that exists.
        for (const std::string& name : names) files.push_back({MIResource::TYPE_IMAGE, image(name), keep});
        return files;
    }

    bool loadingScreenShown() const
    {
        engine::Scene* running = engine::Director::shared().getRunningScene();
        // Before the first scene runs there is nothing to search, and that counts as no loading
        // screen.
        if (!running) return false;
        for (engine::Node* child : running->getChildren()) {
            if (dynamic_cast<MILoadingLayer*>(child)) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(SceneSwitchTest, EachFileIsOneProgressStepOnConsecutiveFrames)
{
    first();
    engine::ScopedLogCapture capture;
    auto* next = new TestMainLayer("next", &log, images({"a.png", "b.png", "c.png"}));
    MI::sharedMI()->replaceMainLayer(next, nullptr);
    EXPECT_TRUE(capture.contains("resourceNumNeedLoad is 3"));
    EXPECT_TRUE(log.has("loading.total3"));
    // The number of files is known as soon as the switch is asked for, but the new layer must not
    // be initialised yet, as its files aren't loaded.
    EXPECT_FALSE(log.has("next.init"));

    ASSERT_TRUE(runUntil([&] { return isShown(next); }));
    ASSERT_EQ(log.progress.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log.progress[i].done, i + 1);
        EXPECT_EQ(log.progress[i].total, 3);
        // The first entry has no predecessor to compare with. From the second on, each step must
        // come exactly one frame after the one before, so a frame loads one file and none is
        // skipped.
        if (i > 0) {
            EXPECT_EQ(log.progress[i].frame, log.progress[i - 1].frame + 1);
        }
    }
    EXPECT_TRUE(engine::TextureCache::shared().textureForKey("c.png"));
    EXPECT_EQ(next->zOrderCounterAtInit(), 0);
}

TEST_F(SceneSwitchTest, TheLoadingScreenFadesInThenLoadsThenFadesToTheScene)
{
    first();
    auto* next = new TestMainLayer("next", &log, images({"a.png"}));
    MI::sharedMI()->replaceMainLayer(next, nullptr);
    const std::uint64_t start = engine::Director::shared().getTotalFrames();
    ASSERT_TRUE(runUntil([&] { return !log.progress.empty(); }));
    // 0.5 s of fade at 60 frames a second, then the first file on the next frame.
    EXPECT_NEAR(static_cast<double>(log.progress[0].frame - start), 31.0, 1.0);
    EXPECT_TRUE(loadingScreenShown());
    EXPECT_FALSE(log.has("next.init"));
    // Initialisation comes one frame after the last progress step, not in the same frame, and the
    // fade to the new scene is already running by then.
    frames(1);
    EXPECT_TRUE(log.has("next.init"));
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::shared().getRunningTransition());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    ASSERT_TRUE(runUntil([&] { return isShown(next); }));
    // The old scene must be gone once the new one is shown; a reference left behind would keep its
    // files loaded.
    EXPECT_TRUE(log.has("first.destroyed"));
}

TEST_F(SceneSwitchTest, ASceneOfKeptFilesOnlySwitchesWithoutTheLoadingScreen)
{
    first();
    const auto kept = images({"kept.png"}, true);
    // The first visit does load the kept file, with its progress step. The log is cleared
    // afterwards so that the final check sees only the second visit.
    switchTo(new TestMainLayer("visit1", &log, kept));
    log.progress.clear();

    engine::ScopedLogCapture capture;
    auto* again = new TestMainLayer("visit2", &log, kept);
    MI::sharedMI()->replaceMainLayer(again, nullptr);
    EXPECT_TRUE(capture.contains("resourceNumNeedLoad is 0"));
    // Initialised at once, while the old scene is still on screen.
    EXPECT_TRUE(log.has("visit2.init"));
    EXPECT_FALSE(log.has("visit1.destroyed"));
    bool loadingSeen = false;
    ASSERT_TRUE(runUntil([&] {
        // The flag collects the answer at every poll, because a loading screen could come and go
        // before the new scene is shown and a check at the end would miss it.
        loadingSeen = loadingSeen || loadingScreenShown();
        return isShown(again);
    }));
    EXPECT_FALSE(loadingSeen);
    EXPECT_TRUE(log.progress.empty());
}

TEST_F(SceneSwitchTest, FilesSharedByConsecutiveScenesStayLoadedThroughTheSwitch)
{
    first();
    const auto shared = images({"monster0.png"});
    auto* one = new TestMainLayer("one", &log, shared);
    switchTo(one);
    // One scene, one use. This is the starting point for the counts that follow through the
    // switch.
    EXPECT_EQ(MIResource::loadedRecord("monster0.png")->getUseCount(), 1);

    log.progress.clear();
    auto* two = new TestMainLayer("two", &log, shared);
    MI::sharedMI()->replaceMainLayer(two, nullptr);
    // The new scene's use is counted before any frame has run, while the old scene still holds its
    // own. When the old one is destroyed the count goes from 2 to 1 and never touches 0, so the
    // texture isn't unloaded and loaded again.
    EXPECT_EQ(MIResource::loadedRecord("monster0.png")->getUseCount(), 2);
    bool unloadedBetween = false;
    ASSERT_TRUE(runUntil([&] {
        // Checked at every poll, since a texture dropped and reloaded during the switch would look
        // untouched at the end.
        unloadedBetween = unloadedBetween || !engine::TextureCache::shared().textureForKey("monster0.png");
        return isShown(two);
    }));
    EXPECT_FALSE(unloadedBetween);
    // Still one progress step for it, like any declared file.
    EXPECT_EQ(log.progress.size(), 1u);
    EXPECT_TRUE(log.has("one.destroyed"));
    ASSERT_NE(MIResource::loadedRecord("monster0.png"), nullptr);
    EXPECT_EQ(MIResource::loadedRecord("monster0.png")->getUseCount(), 1);
    EXPECT_TRUE(engine::TextureCache::shared().textureForKey("monster0.png"));
}

TEST_F(SceneSwitchTest, TheLoadingScreensOwnKeptImagesLoadOnceAndNeverNeedALoadingScreen)
{
    // The loading screen's images must be set before the switches, because each loading layer made
    // during them declares these images itself.
    mi().loadingScreenImages = {image("loading_bg.png")};
    first();
    switchTo(new TestMainLayer("one", &log, images({"a.png"})));
    switchTo(new TestMainLayer("two", &log, images({"b.png"})));
    EXPECT_GE(log.loadingScreensMade, 2);
    ASSERT_NE(MIResource::loadedRecord("loading_bg.png"), nullptr);
    EXPECT_EQ(MIResource::loadedRecord("loading_bg.png")->getUseCount(), 2);
}

TEST_F(SceneSwitchTest, WithoutALoadingScreenTheFilesAreLoadedDirectly)
{
    first();
    // From here on the service object supplies no loading layer, though the next scene has a file
    // to load.
    mi().makeLoadingLayers = false;
    engine::ScopedLogCapture capture;
    auto* next = new TestMainLayer("next", &log, images({"a.png"}));
    MI::sharedMI()->replaceMainLayer(next, nullptr);
    EXPECT_TRUE(capture.contains("Assert failed: MILoadingLayer cannot be NULL"));
    // No frame has run since the call, so both the loading and the initialisation must have
    // happened inside replaceMainLayer. Without a loading screen the switch still completes; it
    // only logs the failed assertion.
    EXPECT_TRUE(engine::TextureCache::shared().textureForKey("a.png"));
    EXPECT_TRUE(log.has("next.init"));
    EXPECT_TRUE(runUntil([&] { return isShown(next); }));
}

TEST_F(SceneSwitchTest, ANewSceneResetsThePopupCounterEvenWhenSwitchedFromAPopup)
{
    TestMainLayer* start = first();
    MIPopupLayer* popup = MIPopupLayer::create(start);
    start->addChild(popup);
    // The popup is left open on purpose, so the counter stands at 100 when the switch begins.
    EXPECT_EQ(MI::currentZOrder(), 100);
    auto* next = new TestMainLayer("next", &log);
    MI::sharedMI()->replaceMainLayer(next, nullptr);
    // The counter is reset before the new scene initialises, so its own popups start from 0
    // whatever the old scene had open. The old popup still gives back its 100 when it is
    // destroyed, which takes the counter from 0 to -100.
    EXPECT_EQ(next->zOrderCounterAtInit(), 0);
    ASSERT_TRUE(runUntil([&] { return isShown(next); }));
    // The old popup left after the new scene's initialisation: nothing depends on the sign.
    EXPECT_EQ(MI::currentZOrder(), -100);
}
