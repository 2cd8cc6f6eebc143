// Runs the real desktop program headless and reads the frame it writes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine_render/PixelProbe.h"

namespace {

std::string program()
{
    return PRISMHOLD_PROGRAM;
}

// The exit code of the program with `args`; output goes to `log`.
int runProgram(const std::string& args, const std::string& log)
{
    // No display either way: the headless run must not need one.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + program() + "' " + args + " >'" + log + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(DesktopProgram, HeadlessRunWritesTheRequestedFrame)
{
    engine_test::TempDir dir;
    std::string shot = dir.file("frame.png");
    ASSERT_EQ(runProgram("--headless --frames 5 --size 480x320 --screenshot '" + shot + "@3'", dir.file("log")), 0);
    engine_test::PixelProbe frame(shot);
    ASSERT_TRUE(frame.ok());
    EXPECT_EQ(frame.width(), 480);
    EXPECT_EQ(frame.height(), 320);
    // The default scene: a dark field with the title across the middle.
    EXPECT_TRUE(engine_test::near(frame.at(10, 10), {24, 28, 40, 255})) << engine_test::describe(frame.at(10, 10));
    int title = 0, stray = 0;
    for (int y = 0; y < 320; y += 2) {
        for (int x = 0; x < 480; x += 2) {
            engine::Color4B c = frame.at(static_cast<float>(x), static_cast<float>(y));
            if (c.r < 120) continue;
            bool middle = x > 120 && x < 360 && y > 110 && y < 210;
            (middle ? title : stray)++;
        }
    }
    EXPECT_GT(title, 100);
    EXPECT_EQ(stray, 0);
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
        {"--headless --screenshot '" + dir.file("missing-dir/x.png") + "'", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(runProgram(c.args, dir.file("log")), c.code) << c.args;
}
