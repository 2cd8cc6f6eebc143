// The framework demo of the desktop program, run headless: a main layer, a popup over it and a
// two-button message box on top, each drawn where the screen-fraction layout puts it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "engine_render/PixelProbe.h"
#include "support/ProgramCommand.h"

using engine_test::describe;
using engine_test::near;

TEST(FrameworkDemo, ShowsTheMainLayerThePopupAndTheMessageBoxInThatOrder)
{
    engine_test::TempDir dir;
    const std::string shot = dir.file("demo.png");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + testsupport::programCommand() +
                                " --headless --demo framework --frames 60 --screenshot '" + shot + "' >'" +
                                dir.file("log") + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    engine_test::PixelProbe frame(shot);
    ASSERT_TRUE(frame.ok());
    ASSERT_EQ(frame.width(), 960);

    struct Probe {
        const char* what;
        float x, y;
        engine::Color4B colour;
    };
    const Probe probes[] = {
        // The box's buttons, at (0.42, 0.42) and (0.58, 0.42), 0.12 x 0.08 of the screen.
        {"confirm button", 0.42f * 960 - 40, 0.42f * 640, {60, 170, 90, 255}},
        {"cancel button", 0.58f * 960 - 40, 0.42f * 640, {190, 70, 60, 255}},
        {"box panel", 300, 230, {230, 220, 190, 255}},
        // Below the box: its 70/255 black veil over the popup panel...
        {"popup panel", 210, 140, {51, 65, 94, 255}},
        // ...and over the popup's 140/255 veil over the main layer's background.
        {"main layer", 20, 20, {8, 9, 13, 255}},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(frame.at(p.x, p.y), p.colour)) << p.what << ": " << describe(frame.at(p.x, p.y));
    }
    // The edges of the box panel fall where its fractions say: 0.45 x 0.32 around the centre.
    EXPECT_TRUE(near(frame.at(0.5f * 960 - 0.225f * 960 + 3, 320), {230, 220, 190, 255}));
    EXPECT_FALSE(near(frame.at(0.5f * 960 - 0.225f * 960 - 3, 320), {230, 220, 190, 255}));
}
