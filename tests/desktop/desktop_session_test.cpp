// The desktop's stand-ins for the Java host: the keyboard as a gamepad, --channel, and the
// window's minimise and restore as the app's background and foreground.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesktopHost.h"
#include "GameSession.h"
#include "KeyMapping.h"
#include "PackCheck.h"
#include "data/Profile.h"
#include "engine/base/Log.h"
#include "mi/util/Base64.h"
#include "platform/HostBridge.h"
#include "platform/ShellTestSupport.h"
#include "support/TreePaths.h"

namespace {

using shelltest::RecordingBattleLayer;

// Runs a GameSession with a writable data directory and feeds it what the desktop would: key codes
// through postGameKey and SDL window events through onWindowEvent. Results are read on the game's
// side, from the profile, the captured log, the calls a RecordingBattleLayer noted and the saved
// settings file. The pack test at the end needs no session and compares only the refusal texts.
class DesktopSessionTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        options_.contentDir = shelltest::sourceContentDir();
        options_.dataDir = writable().path();
        // Must be set before start() takes the options; the channel test expects this 9 back as
        // the profile's login type.
        options_.channel = 9;
        ASSERT_TRUE(session_.start(options_));
        frames(1);  // the data is loaded
        // The tests use the shared profile without a null check, so a fatal failure here keeps
        // their bodies from running.
        ASSERT_NE(Profile::sharedProfile(), nullptr);
    }

    desktop::Options options_;
    desktop::GameSession session_;
};

TEST_F(DesktopSessionTest, TheCommandLineChannelIsWhatTheHostReports)
{
    EXPECT_EQ(Profile::sharedProfile()->getLoginType(), 9);
    // The capture has to exist before the message is sent, or its log line would be missed.
    engine::ScopedLogCapture log;
    HostBridge::sendMessage("show_arrow");
    EXPECT_TRUE(log.contains("host message: show_arrow"));
}

TEST_F(DesktopSessionTest, GameKeysGoTheGamepadsWay)
{
    RecordingBattleLayer* battle = RecordingBattleLayer::createRunning();
    frames(1);
    struct Case {
        SDL_Keycode key;
        bool down;
        const char* call;  // nullptr: nothing reaches the battle
    };
    // Two keys can share one code: L down gives "down:98" and left shift up gives "up:98".
    // Releasing X is still accepted as a game key, though the battle gets no call for it.
    const Case cases[] = {
        {SDLK_r, true, "down:19"},       {SDLK_r, false, "up:19"},      {SDLK_g, true, "down:20"},
        {SDLK_b, true, "down:22"},       {SDLK_l, true, "down:98"},     {SDLK_LSHIFT, false, "up:98"},
        {SDLK_d, true, "down:99"},       {SDLK_SPACE, true, "down:97"}, {SDLK_SPACE, false, "up:97"},
        {SDLK_x, true, "reset"},         {SDLK_x, false, nullptr},      {SDLK_TAB, true, "selectProp"},
        {SDLK_e, true, "useProp"},       {SDLK_q, true, "plane"},       {SDLK_RETURN, true, "answer"},
        {SDLK_LEFT, true, "direction:3"}, {SDLK_DOWN, true, "direction:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // Cleared for each key, because the whole list is compared: a leftover or doubled call
        // fails the case.
        battle->calls.clear();
        EXPECT_TRUE(desktop::postGameKey(c.key, c.down));
        frames(1);
        EXPECT_EQ(battle->calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
    EXPECT_FALSE(desktop::postGameKey(SDLK_z, true)) << "not a game key";
    EXPECT_EQ(desktop::hostKeyCodeFor(SDLK_z), -1);
}

TEST_F(DesktopSessionTest, MinimisingSendsTheGameToTheBackgroundAndRestoringBringsItBack)
{
    // Changed before minimising, so finding 55 in the file shows that going to the background
    // saved the profile.
    Profile::sharedProfile()->addGold(55);
    SDL_WindowEvent event{};
    event.type = SDL_WINDOWEVENT;
    event.event = SDL_WINDOWEVENT_MINIMIZED;
    session_.onWindowEvent(event);
    EXPECT_TRUE(session_.app()->isInBackground());
    EXPECT_FALSE(director().isAnimating());
    const std::string saved = testsupport::readFile(writable().file("settings.xml"));
    // The entry holds the value in SaveData's form, so the expected text is built with the same
    // conversion.
    EXPECT_NE(saved.find("<entry key=\"gold\">" + SaveData(std::string("55")) + "</entry>"), std::string::npos);

    // Losing focus while minimised must leave the game in the background; the restore event brings
    // it back.
    event.event = SDL_WINDOWEVENT_FOCUS_LOST;
    session_.onWindowEvent(event);
    EXPECT_TRUE(session_.app()->isInBackground());
    event.event = SDL_WINDOWEVENT_RESTORED;
    session_.onWindowEvent(event);
    EXPECT_FALSE(session_.app()->isInBackground());
    EXPECT_TRUE(director().isAnimating());
}

}  // namespace

TEST(PackRefusal, TheBuiltPackMissingSaysHowToBuildItAndAPackFromTheCommandLineHowToFixIt)
{
    const std::string nowhere = "/nonexistent/prismhold-pack/";
    const desktop::PackCheck check = desktop::checkPack(nowhere);
    ASSERT_FALSE(check.ok());
    // The last argument tells whether the pack was chosen on the command line: false gives the
    // build command, true points to --content instead.
    EXPECT_EQ(desktop::packRefusal(nowhere, check, false),
              "no content pack at " + nowhere + "; build it with: cmake --build " + testsupport::binaryDir() +
                  " --target content");
    const std::string chosen = desktop::packRefusal(nowhere, check, true);
    EXPECT_EQ(chosen.find("cmake --build"), std::string::npos) << chosen;
    EXPECT_NE(chosen.find("--content"), std::string::npos) << chosen;
}
