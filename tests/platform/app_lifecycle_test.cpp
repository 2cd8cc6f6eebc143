/*
 * Launches the real app delegate over a scratch content pack and checks what background,
 * foreground and destruction do to the profile, the frame loop, the music and the shared game
 * objects. The fixture launches the app and runs one frame, so a profile exists before a test body
 * starts. Most tests then put a recording battle on screen and call the delegate's lifecycle
 * methods directly, as the platform would.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Profile.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "mi/MI.h"
#include "mi/util/Base64.h"
#include "platform/AppDelegate.h"
#include "platform/ShellContent.h"
#include "platform/ShellTestSupport.h"

namespace {

using shelltest::RecordingBattleLayer;

class AppLifecycleTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(shelltest::writeShellContent(content_.path()));
        engine::FileUtils::shared().setSearchPaths({content_.path()});
        // Installed before the launch, so that a host call made during it already finds this
        // recorder.
        HostBridge::setServices(&host_);
        app_ = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        frames(1);  // the logo scene has loaded the data
        ASSERT_NE(Profile::sharedProfile(), nullptr);
    }
    void TearDown() override
    {
        // The app goes first, while the director and the host services are still in place. The
        // shared caches are emptied last, once the base class has reset the director and drained
        // the pool.
        app_.reset();
        ShellTest::TearDown();
        engine::ArmatureDataManager::shared().removeAll();
        engine::TextureCache::shared().removeAllTextures();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
    }
    std::string settingsFile() const { return testsupport::readFile(writable().file("settings.xml")); }
    // Encodes the value with the same SaveData the profile's entries use, so the tests can compare
    // stored text without decoding it.
    static std::string storedEntry(const std::string& key, const std::string& value)
    {
        return "<entry key=\"" + key + "\">" + SaveData(value) + "</entry>";
    }

    testsupport::TempDirectory content_;
    shelltest::RecordingHost host_;
    std::unique_ptr<AppDelegate> app_;
};

TEST_F(AppLifecycleTest, GoingToTheBackgroundSavesTheProfileEvenMidBattle)
{
    RecordingBattleLayer::createRunning();
    // The logo scene is already running, so the battle replaces it only at the next frame.
    frames(2);
    Profile* profile = Profile::sharedProfile();
    profile->addGold(77);
    Profile::s_levelsState[3] = 1;
    // Without this check an earlier save could make the later search for the entry pass by itself.
    ASSERT_EQ(settingsFile().find(storedEntry("gold", "77")), std::string::npos) << "saved before the test wanted";

    app_->applicationDidEnterBackground();
    const std::string saved = settingsFile();
    EXPECT_NE(saved.find(storedEntry("gold", "77")), std::string::npos) << saved;
    std::string levels;
    // Builds "0,0,0,1,0" and so on, with a comma before each entry but the first and the 1 at
    // index 3, the level set above.
    for (int i = 0; i < Profile::kLevelCount; ++i) levels += std::string(i ? "," : "") + (i == 3 ? "1" : "0");
    EXPECT_NE(saved.find(storedEntry("level_state", levels)), std::string::npos);
    EXPECT_FALSE(director().isAnimating());
    EXPECT_TRUE(app_->isInBackground());

    app_->applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(app_->isInBackground());
}

TEST_F(AppLifecycleTest, TheFrameLoopStandsStillInTheBackground)
{
    RecordingBattleLayer* battle = RecordingBattleLayer::createRunning();
    frames(2);
    app_->applicationDidEnterBackground();
    HostBridge::post(HostEvent::TouchPlane);
    // These calls to the main loop must deliver nothing, yet the request has to stay queued for
    // the first frame after the return.
    frames(5);
    EXPECT_TRUE(battle->calls.empty()) << "the battle moved on in the background";
    app_->applicationWillEnterForeground();
    frames(1);
    EXPECT_EQ(battle->calls, std::vector<std::string>{"plane"}) << "the request was lost";
}

TEST_F(AppLifecycleTest, MusicPausesInTheBackgroundAndResumesUnlessMuted)
{
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    MI::sharedMI()->playMusic("music.wav", true);
    if (!audio.isBackgroundMusicPlaying()) GTEST_SKIP() << "no audio device, not even the dummy one";

    app_->applicationDidEnterBackground();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    app_->applicationWillEnterForeground();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // The mute is set while music plays, so the next return to the foreground has to check the
    // flag instead of resuming whatever it paused.
    Profile::sharedProfile()->setMusicMute(true);
    app_->applicationDidEnterBackground();
    app_->applicationWillEnterForeground();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "a muted player's music came back";
}

TEST_F(AppLifecycleTest, DestroyingTheAppEndsTheScenesAndReleasesTheGame)
{
    RecordingBattleLayer::createRunning();
    frames(2);
    // Runs the delegate's destructor while the battle is on screen; the pointers checked below
    // must be null afterwards, not left dangling.
    app_.reset();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(TamoMainLayer::currentMainLayer(), nullptr);
    EXPECT_EQ(MI::sharedMI(), nullptr);
    EXPECT_EQ(Profile::sharedProfile(), nullptr);
    // A late host request finds nothing to talk to.
    HostBridge::post(HostEvent::ExitGame);
}

}  // namespace
