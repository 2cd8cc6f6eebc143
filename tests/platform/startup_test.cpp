/*
 * Launches the application delegate over a small temporary content folder and a headless 960x640
 * renderer, then checks what is drawn and where start-up goes next. The fixture replaces the title
 * and intro factories with lambdas that log a destination and frame number in switches_ and return
 * a bare layer, so a switch can be checked without building the real screen. A test picks the
 * host's channel, launches, steps frames, and then reads switches_ or probes pixels. Tests that
 * launch repeatedly must clear switches_, drop the delegate and reset the director between rounds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/Profile.h"
#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "mi/util/Base64.h"
#include "platform/AppDelegate.h"
#include "platform/ScreenProbe.h"
#include "platform/ShellContent.h"
#include "platform/ShellTestSupport.h"
#include "ui/CGLayer.h"
#include "ui/FirstLayer.h"
#include "ui/SceneFlow.h"

namespace {

using shelltest::ScreenProbe;

// Where a scene switch would go: a plain main layer.
class NextLayer : public TamoMainLayer {};

class StartupTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(shelltest::writeShellContent(content_.path()));
        engine::FileUtils::shared().setSearchPaths({content_.path()});
        renderer_ = engine::createHeadlessRenderer(960, 640);
        ASSERT_NE(renderer_, nullptr);
        director().setRenderer(renderer_.get());
        HostBridge::setServices(&host_);
        SceneFlow::setTitleMenuFactory([this](bool firstEnter, int openSubLayer) {
            // std::to_string prints the bool as 0 or 1, so a first start with sub-layer -1 becomes
            // "title(1,-1)". The total does not yet count the frame in progress: a switch during
            // the first frame is recorded as 0 + 1 = 1.
            switches_.push_back({"title(" + std::to_string(firstEnter) + "," + std::to_string(openSubLayer) + ")",
                                 director().getTotalFrames() + 1});
            return new NextLayer();
        });
        SceneFlow::setIntroFactory([this] {
            switches_.push_back({"intro", director().getTotalFrames() + 1});
            return new NextLayer();
        });
    }
    void TearDown() override
    {
        // The delegate is destroyed first, while the renderer and the factories it was started
        // with are still in place.
        app_.reset();
        // The title and intro lambdas capture this fixture, so leaving them registered would let a
        // later launch call into a destroyed object.
        SceneFlow::setTitleMenuFactory(nullptr);
        SceneFlow::setIntroFactory(nullptr);
        director().setRenderer(nullptr);
        ShellTest::TearDown();
        // Both caches are shared by the whole process. They are emptied here, while renderer_
        // still exists, because members are destroyed only after TearDown.
        engine::TextureCache::shared().removeAllTextures();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
    }

    void launch(std::optional<int> channel)
    {
        // Set before the delegate exists, so that start-up already finds the answer; nullopt
        // stands for a host that gives none.
        host_.channel = channel;
        app_ = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
    }
    // Runs frames until a scene switch was asked for (at most `limit`).
    void runUntilSwitch(int limit)
    {
        for (int i = 0; i < limit && switches_.empty(); ++i) frames(1);
    }

    struct Switch {
        std::string to;
        std::uint64_t frame;  // 1 = the first frame
    };

    testsupport::TempDirectory content_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    shelltest::RecordingHost host_;
    std::unique_ptr<AppDelegate> app_;
    std::vector<Switch> switches_;
};

TEST_F(StartupTest, ChannelTwelveShowsTheLogoOnWhiteForThreeSecondsThenTheTitleMenu)
{
    launch(12);
    frames(1);
    // Without this precondition the title menu at the end would prove nothing, since a returning
    // player goes there on other channels too.
    ASSERT_TRUE(Profile::sharedProfile()->getIsFirstEnter()) << "meant to be the very first start";
    {
        ScreenProbe screen(*renderer_);
        ASSERT_TRUE(screen.ok());
        // Logo: centred, half the screen wide (480 px), 240 px tall for its 2:1 image.
        EXPECT_TRUE(ScreenProbe::near(screen.at(480, 320), shelltest::kLogoColour)) << shelltest::describe(screen.at(480, 320));
        // The logo covers x 240 to 720 (480 ± 240) and y 200 to 440 (320 ± 120). These two points
        // lie 4 px inside opposite corners; the last four points of the loop below lie 4 px
        // outside the edges.
        EXPECT_TRUE(ScreenProbe::near(screen.at(244, 204), shelltest::kLogoColour));
        EXPECT_TRUE(ScreenProbe::near(screen.at(716, 436), shelltest::kLogoColour));
        for (auto [x, y] : {std::pair{5, 5}, {954, 634}, {236, 320}, {724, 320}, {480, 196}, {480, 444}})
            EXPECT_TRUE(ScreenProbe::near(screen.at(x, y), {255, 255, 255, 255})) << x << "," << y << " "
                                                                                   << shelltest::describe(screen.at(x, y));
    }
    // The logo came up in frame 1. Its delay starts with frame 2's step (an action's first step
    // counts as time 0) and reaches 3.0 s = 180 steps of 1/60 s in frame 182.
    frames(180);
    // 1 + 180 = 181 frames have run, so the logo must still be up; the single frame stepped below
    // is number 182.
    EXPECT_TRUE(switches_.empty()) << "left the logo early";
    {
        ScreenProbe screen(*renderer_);
        EXPECT_TRUE(ScreenProbe::near(screen.at(480, 320), shelltest::kLogoColour));
        EXPECT_TRUE(ScreenProbe::near(screen.at(5, 5), {255, 255, 255, 255}));
    }
    frames(1);
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0].to, "title(1,-1)") << "channel 12 skips the intro even on the first start";
    EXPECT_EQ(switches_[0].frame, 182u);
}

TEST_F(StartupTest, OtherChannelsGoOnAtOnceToTheIntroOrTheTitleMenu)
{
    struct Case {
        std::optional<int> channel;
        bool savedBefore;
        const char* to;
    };
    // Without a save the expected target is the intro, with one it is the title menu, whatever the
    // channel number.
    const Case cases[] = {
        {7, false, "intro"}, {9, true, "title(1,-1)"}, {std::nullopt, false, "intro"}, {10, true, "title(1,-1)"},
        {0, true, "title(1,-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel ? std::to_string(*c.channel) : std::string("no answer"));
        testsupport::TempDirectory writable;
        engine::FileUtils::shared().setWritablePath(writable.path());
        // Settings are read again only after the writable path has moved to this round's empty
        // directory, otherwise the previous round's save would still be in memory.
        engine::SettingsStore::shared().reload();
        if (c.savedBefore) {
            // A player past the first visit.
            engine::SettingsStore::shared().setBoolForKey("isHaveSaveFileXml", true);
            engine::SettingsStore::shared().setStringForKey("first_visit", SaveData(std::string("0")));
            engine::SettingsStore::shared().flush();
        }
        switches_.clear();
        launch(c.channel);
        frames(1);
        ASSERT_EQ(switches_.size(), 1u);
        EXPECT_EQ(switches_[0].to, std::string(c.to));
        EXPECT_EQ(switches_[0].frame, 1u) << "no logo time";
        EXPECT_EQ(Profile::sharedProfile()->getLoginType(), c.channel.value_or(Profile::kDefaultLoginType));
        ScreenProbe screen(*renderer_);
        EXPECT_FALSE(ScreenProbe::near(screen.at(480, 320), shelltest::kLogoColour)) << "a logo off channel 12";
        // White in the corner would be the logo's background field, so this catches a logo screen
        // shown without its image.
        EXPECT_FALSE(ScreenProbe::near(screen.at(5, 5), {255, 255, 255, 255}));
        app_.reset();
        // Every round expects its switch in frame 1, so the director's frame count has to start
        // over before the next launch.
        director().reset();
    }
}

TEST_F(StartupTest, AStartLevelGoesStraightToItsBattle)
{
    SceneFlow::setBattleFactory([this](int level, bool tutorial) {
        switches_.push_back({"battle(" + std::to_string(level) + "," + std::to_string(tutorial) + ")",
                             director().getTotalFrames() + 1});
        return new NextLayer();
    });
    // On a first start channel 7 leads to the intro, so "battle(3,0)" shows the start level taking
    // precedence and "intro" shows the fallback for level 999.
    host_.channel = 7;
    // A level the content does not have starts the game as usual, and says why.
    for (const auto& [level, to] : {std::pair{3, "battle(3,0)"}, std::pair{999, "intro"}}) {
        SCOPED_TRACE(level);
        switches_.clear();
        engine::ScopedLogCapture logs;
        app_ = std::make_unique<AppDelegate>();
        AppDelegate::LaunchOptions options;
        options.startLevel = level;
        ASSERT_TRUE(app_->applicationDidFinishLaunching(options));
        frames(1);
        ASSERT_EQ(switches_.size(), 1u);
        EXPECT_EQ(switches_[0].to, std::string(to));
        // Comparing with a bool checks both directions: the message must appear for 999 and must
        // be absent for level 3.
        EXPECT_EQ(logs.contains("there is no level 999 in this content"), level == 999) << logs.text();
        app_.reset();
        director().reset();
    }
    // TearDown clears only the title and intro factories, and this lambda captures the fixture as
    // well.
    SceneFlow::setBattleFactory(nullptr);
}

TEST_F(StartupTest, WithoutARegisteredIntroTheBuiltInCutSceneFollows)
{
    SceneFlow::setIntroFactory(nullptr);
    launch(7);
    frames(3);
    // The cast gives null for any other kind of layer, so this checks the type as well as the
    // presence of a main layer.
    EXPECT_NE(dynamic_cast<CGLayer*>(TamoMainLayer::currentMainLayer()), nullptr);
    EXPECT_FALSE(director().isEndRequested());
}

TEST_F(StartupTest, AMissingLogoIsReportedAndStartUpGoesOn)
{
    std::remove((content_.path() + "logo.jpg").c_str());
    // Capturing starts before the launch so that messages logged during start-up itself are
    // caught.
    engine::ScopedLogCapture log;
    launch(12);
    frames(1);
    EXPECT_TRUE(log.contains("Assert failed: logo.jpg"));
    {
        ScreenProbe screen(*renderer_);
        EXPECT_TRUE(ScreenProbe::near(screen.at(480, 320), {255, 255, 255, 255})) << "the white field still shows";
    }
    // 1 + 181 = 182 frames, the same total as with the image present, so a missing logo must not
    // lengthen the wait.
    frames(181);
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0].to, "title(1,-1)");
}

}  // namespace
