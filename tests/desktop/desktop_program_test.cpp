// Runs the real desktop program headless and reads the frame it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine_render/PixelProbe.h"

namespace {

std::string program()
{
    return PRISMHOLD_PROGRAM;
}

// The exit code of the program with `args`; output goes to `log`.
int runCommand(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runProgram(const std::string& args, const std::string& log)
{
    // No display either way: the headless run must not need one.
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY '" + program() + "' " + args + " >'" + log + "' 2>&1");
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(DesktopProgram, HeadlessRunWritesTheRequestedFrame)
{
    engine_test::TempDir dir;
    std::string shot = dir.file("frame.png");
    // Channel 12 opens on the logo's white field (the logo itself in the middle).
    ASSERT_EQ(runProgram("--headless --frames 5 --size 480x320 --channel 12 --data-dir '" + dir.file("data") +
                             "' --screenshot '" + shot + "@3'",
                         dir.file("log")),
              0)
        << readFile(dir.file("log"));
    engine_test::PixelProbe frame(shot);
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame.width(), 480);
    EXPECT_EQ(frame.height(), 320);
    for (auto [x, y] : {std::pair{5.f, 5.f}, {474.f, 314.f}, {60.f, 160.f}, {420.f, 160.f}})
        EXPECT_TRUE(engine_test::near(frame.at(x, y), {255, 255, 255, 255})) << engine_test::describe(frame.at(x, y));
    // The game ran with that channel and wrote its profile where it was told.
    std::ifstream settings(dir.file("data/settings.xml"));
    EXPECT_TRUE(settings.good()) << "no settings file in --data-dir";
}

TEST(DesktopProgram, OtherChannelsShowNoLogo)
{
    engine_test::TempDir dir;
    std::string shot = dir.file("frame.png");
    ASSERT_EQ(runProgram("--headless --frames 3 --size 480x320 --data-dir '" + dir.file("data") + "' --screenshot '" +
                             shot + "'",
                         dir.file("log")),
              0);
    engine_test::PixelProbe frame(shot);
    ASSERT_TRUE(frame.ok());
    EXPECT_FALSE(engine_test::near(frame.at(5, 5), {255, 255, 255, 255})) << engine_test::describe(frame.at(5, 5));
}

TEST(DesktopProgram, HelpListsTheOptionsAndTheKeys)
{
    engine_test::TempDir dir;
    ASSERT_EQ(runProgram("--help", dir.file("log")), 0);
    const std::string help = readFile(dir.file("log"));
    for (const char* text : {"--channel N", "--level N", "--content DIR", "--data-dir DIR", "--seed N", "--autoplay", "--reaction MS", "--random-input", "--no-render", "fire",
                             "light", "dark", "reset", "minimising"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

TEST(DesktopProgram, CommandLineMistakesExitWithUsage)
{
    engine_test::TempDir dir;
    struct Case {
        std::string args;
        int code;
    };
    const Case cases[] = {
        {"--help", 0},
        {"--bogus", 2},
        {"--headless --size 12", 2},
        {"--headless --frames 0", 2},
        {"--headless --frames 2 --screenshot x.png@5", 2},
        {"--headless --screenshot '" + dir.file("missing-dir/x.png") + "' --data-dir '" + dir.file("data") + "'", 1},
        {"--headless --channel", 2},
        {"--headless --channel nine", 2},
        {"--headless --level -1", 2},
        {"--headless --seed 1.5", 2},
        {"--headless --content", 2},
        {"--autoplay --random-input", 2},
        {"--no-render --screenshot x.png", 2},
        {"--autoplay --reaction soon", 2},
        {"--autoplay --reaction 20000", 2},
        {"--headless --one-battle", 2},
        {"--autoplay --stop-at-level x", 2},
        {"--autoplay --arrivals", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(runProgram(c.args, dir.file("log")), c.code) << c.args;
}

TEST(DesktopProgram, WindowUnderXvfbUsesTheAcceleratedRenderer)
{
    if (runCommand("command -v xvfb-run >/dev/null 2>&1 && xvfb-run -a true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no Xvfb on this machine";
    engine_test::TempDir dir;
    std::string shot = dir.file("window.png");
    std::string log = dir.file("log");
    // The system's D-Bus and GL libraries that SDL's X11 video loads keep a few blocks to the end,
    // with stacks a leak checker cannot read; our own code is leak-checked by the headless runs.
    int code = runCommand("xvfb-run -a env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 '" + program() +
                          "' --frames 4 --channel 12 --data-dir '" + dir.file("data") + "' --screenshot '" + shot +
                          "' >'" + log + "' 2>&1");
    std::string output = readFile(log);
    ASSERT_EQ(code, 0) << output;
    EXPECT_NE(output.find("renderer: "), std::string::npos) << output;
    EXPECT_EQ(output.find("drawing in software"), std::string::npos) << output;
    engine_test::PixelProbe frame(shot);
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame.width(), 960);
    EXPECT_TRUE(engine_test::near(frame.at(10, 10), {255, 255, 255, 255})) << engine_test::describe(frame.at(10, 10));
}

// The level-curve tool's way of playing: the built-in player keeps the profile as it stands on
// arrival at each level, and a level can then be played once from such a profile.
TEST(DesktopProgram, TheBuiltInPlayerKeepsArrivalProfilesAndPlaysOneBattleFromOne)
{
    engine_test::TempDir dir;
    const std::string arrivals = dir.file("arrivals");
    ASSERT_EQ(runProgram("--autoplay --no-render --seed 1 --data-dir '" + dir.file("walk") + "' --arrivals '" + arrivals +
                             "' --stop-at-level 1",
                         dir.file("walk.log")),
              0)
        << readFile(dir.file("walk.log"));
    EXPECT_NE(readFile(dir.file("walk.log")).find("autoplay: reached level 1"), std::string::npos);
    // Level states are kept as Base64 of "0,0,..." on arrival at level 0 and "2,0,..." at level 1.
    EXPECT_NE(readFile(arrivals + "/level-00/settings.xml").find("key=\"level_state\">MCwwLDAs"), std::string::npos);
    const std::string atOne = readFile(arrivals + "/level-01/settings.xml");
    EXPECT_NE(atOne.find("key=\"level_state\">MiwwLDAs"), std::string::npos) << atOne;
    EXPECT_EQ(readFile(arrivals + "/level-02/settings.xml"), "");

    ASSERT_EQ(runCommand("mkdir -p '" + dir.file("one") + "' && cp '" + arrivals + "/level-01/settings.xml' '" +
                         dir.file("one") + "/'"),
              0);
    ASSERT_EQ(runProgram("--autoplay --no-render --one-battle --level 1 --seed 2 --data-dir '" + dir.file("one") + "'",
                         dir.file("one.log")),
              0);
    const std::string played = readFile(dir.file("one.log"));
    EXPECT_NE(played.find("autoplay: battle of level 1 won"), std::string::npos) << played.substr(played.size() > 2000 ? played.size() - 2000 : 0);
    EXPECT_EQ(played.find("autoplay: level 2 "), std::string::npos) << "it went on past its one battle";
}
