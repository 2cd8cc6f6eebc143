// Runs the real desktop program headless and reads the frame it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine_render/PixelProbe.h"
#include "support/TreePaths.h"
#include "support/ProgramCommand.h"

namespace {

// The desktop program's own path, for a test that starts it without a shell.
std::string program()
{
    return testsupport::desktopProgram();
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
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + testsupport::programCommand() + " " + args + " >'" + log + "' 2>&1");
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pixels much brighter than the refusal notice's dark field, in the band where its text sits.
int brightPixelsInTheMiddle(const engine_test::PixelProbe& frame)
{
    int bright = 0;
    for (int y = frame.height() * 3 / 10; y < frame.height() * 7 / 10; y += 2)
        for (int x = 0; x < frame.width(); x += 2)
            if (frame.at(static_cast<float>(x), static_cast<float>(y)).r > 180) ++bright;
    return bright;
}

}  // namespace

TEST(DesktopProgram, APackWithoutTheGamesFilesIsRefusedWithOneLineInTheWindowAndOnStandardError)
{
    namespace fs = std::filesystem;
    const std::string pack = testsupport::binaryDir() + "/content/";
    struct Case {
        const char* name;
        const char* removed;  // from a copy of the build's pack; null: `dir` as it is
        std::string dir;
        std::string says;
    };
    engine_test::TempDir scratch;
    const std::string copy = scratch.file("pack/");
    const std::string tables = testsupport::sourceDir() + "/content/data/";
    const Case cases[] = {
        {"no such folder", nullptr, scratch.file("nowhere"), "no content pack at " + scratch.file("nowhere") + ";"},
        {"the source tree's tables alone", nullptr, tables, "the content pack " + tables + " lacks "},
        {"a table", "props.xml", copy, "lacks props.xml;"},
        {"a sound", "fire_sound.mp3", copy, "lacks fire_sound.mp3;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removed) {
            fs::remove_all(copy);
            fs::copy(pack, copy, fs::copy_options::recursive);
            ASSERT_TRUE(fs::remove(copy + c.removed));
        }
        const std::string shot = scratch.file("refused.png");
        fs::remove(shot);
        ASSERT_EQ(runProgram("--headless --content '" + c.dir + "' --data-dir '" + scratch.file("data") +
                                 "' --screenshot '" + shot + "'",
                             scratch.file("log")),
                  1);
        const std::string output = readFile(scratch.file("log"));
        // One line, naming what is missing and the way to a pack that plays.
        EXPECT_EQ(output.rfind("prismhold: ", 0), 0u) << output;
        EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_NE(output.find("--content"), std::string::npos) << output;
        // The same line drawn in the window: light text on a dark field, not a black frame.
        engine_test::PixelProbe frame(shot);
        ASSERT_TRUE(frame.ok());
        EXPECT_TRUE(engine_test::near(frame.at(5, 5), {24, 28, 40, 255})) << engine_test::describe(frame.at(5, 5));
        EXPECT_GT(brightPixelsInTheMiddle(frame), 500);
    }
}

TEST(DesktopProgram, HeadlessRunsPlaySilentlyUnlessADriverIsChosen)
{
    engine_test::TempDir dir;
    const std::string args = "--headless --frames 120 --data-dir '" + dir.file("data") + "'";
    // No driver chosen: none of the sound library's complaints about a missing device.
    ASSERT_EQ(runCommand("env -u DISPLAY -u SDL_AUDIODRIVER " + testsupport::programCommand() + " " + args + " >'" + dir.file("log") +
                         "' 2>&1"),
              0);
    const std::string quiet = readFile(dir.file("log"));
    EXPECT_EQ(quiet.find("ALSA"), std::string::npos) << quiet;
    EXPECT_EQ(quiet.find("no audio device"), std::string::npos) << quiet;
    // A driver the user chose is kept: the disk driver writes the title's music to its file.
    const std::string sound = dir.file("sound.raw");
    ASSERT_EQ(runCommand("env -u DISPLAY SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + sound + "' " + testsupport::programCommand() + " " +
                         args + " >'" + dir.file("log") + "' 2>&1"),
              0)
        << readFile(dir.file("log"));
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(sound, ec), 0u) << readFile(dir.file("log"));
}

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
                             "light", "dark", "reset", "minimising", "game controllers", "left shoulder", "B (right)",
                             "pointer on menus", "Hold LIGHT or DARK"})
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

TEST(DesktopProgram, AStopSignalEndsAnEndlessRunAtAFrameBoundaryAndSavesTheProfile)
{
    engine_test::TempDir dir;
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string log = dir.file("log");
        const std::string data = dir.file("data");
        std::remove((data + "/settings.xml").c_str());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::freopen(log.c_str(), "w", stdout);
            std::freopen(log.c_str(), "a", stderr);
            unsetenv("DISPLAY");
            // Frames without end: the signal is the only way out.
            // A cross build's program runs behind its emulator, which hands the signals on to it.
            const std::string emulator = PRISMHOLD_EMULATOR;
            if (emulator.empty()) {
                execl(program().c_str(), "prismhold", "--headless", "--frames", "100000000", "--size", "240x160",
                      "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            } else {
                execlp(emulator.c_str(), emulator.c_str(), program().c_str(), "--headless", "--frames", "100000000",
                       "--size", "240x160", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        usleep(1000 * 1000);
        kill(child, signal);
        int status = 0;
        pid_t done = 0;
        for (int waited = 0; waited < 600 && (done = waitpid(child, &status, WNOHANG)) == 0; ++waited) usleep(100 * 1000);
        if (done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the run did not end within a minute of the signal";
        }
        ASSERT_TRUE(WIFEXITED(status)) << readFile(log);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << readFile(log);
        EXPECT_NE(readFile(log).find("saving and ending after this frame"), std::string::npos) << readFile(log);
        EXPECT_NE(readFile(data + "/settings.xml").find("<settings>"), std::string::npos);
    }
}

TEST(DesktopProgram, AScreenshotThatCannotBeWrittenFailsTheRun)
{
    engine_test::TempDir dir;
    EXPECT_EQ(runProgram("--headless --frames 2 --size 240x160 --data-dir '" + dir.file("data") +
                             "' --screenshot /dev/full",
                         dir.file("log")),
              1)
        << readFile(dir.file("log"));
    EXPECT_NE(readFile(dir.file("log")).find("screenshot /dev/full not written"), std::string::npos);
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
    int code = runCommand("xvfb-run -a env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 " + testsupport::programCommand() +
                          " --frames 4 --channel 12 --data-dir '" + dir.file("data") + "' --screenshot '" + shot +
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
