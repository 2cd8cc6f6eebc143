#pragma once

// The menu scenes over the build's generated content pack: the game's service object, tables and
// profile in a scratch writable directory, scene switches through the framework, and touches and
// keys through the engine's dispatchers.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "platform/ShellTestSupport.h"
#include "support/TempDirectory.h"
#include "support/GeneratedPack.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

class MIMessageLayer;
class TamoMainLayer;

namespace menutest {

// Reads a screen capture or an image file; colours are compared as means over small squares, since
// the generated art is textured.
class Picture {
public:
    explicit Picture(SDL_Surface* adopted);
    // A PNG or JPEG of the content pack.
    static Picture load(const std::string& file);
    Picture(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    bool ok() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    // The mean colour of the (2r+1)² pixels around (x, y); y up, as the screen's points.
    engine::Color4B meanAt(int x, int y, int r = 3) const;
    // The mean colour of the image's pixels in a rectangle given in fractions (x, y from the
    // bottom-left corner).
    engine::Color4B meanOf(float x0, float y0, float x1, float y1) const;
    // The mean colour of the pixels in [x0, x1) x [y0, y1), y up.
    engine::Color4B meanOfBox(int x0, int y0, int x1, int y1) const;
    bool save(const std::string& path) const;

private:
    engine::Color4B pixel(int x, int y) const;
    SDL_Surface* surface_ = nullptr;
};

int colourDistance(engine::Color4B a, engine::Color4B b);
std::string describe(engine::Color4B c);

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The service object, the tables and the profile; the channel the host reports.
    void startGame(std::optional<int> channel = 7);
    // As a new process would: everything is torn down and read again from the writable directory.
    void restartGame(std::optional<int> channel = 7);
    void stopGame();

    // Switches to `layer` (newly constructed) and runs frames until it is on screen, settled.
    template <typename T>
    T* show(T* layer)
    {
        switchTo(layer);
        return layer;
    }
    void switchTo(TamoMainLayer* layer);
    // Runs frames until the current main layer is on screen with no transition (at most `limit`).
    bool settle(int limit = 240);
    void frames(int n);
    void seconds(float s);
    TamoMainLayer* current() const;

    // Touches in points, y up.
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp();
    void tap(engine::Vec2 point);
    // The centre of a node in world points.
    static engine::Vec2 centreOf(const engine::Node* node);
    void tapNode(const engine::Node* node);
    void backKey();

    // The message box with that tag on the current main layer, or null; how many boxes it shows.
    MIMessageLayer* messageBox(int tag) const;
    int messageBoxCount() const;
    // The text a message box shows.
    static std::string messageText(const MIMessageLayer* box);
    // Taps the box's confirm (1000) or cancel (1001) button.
    void answer(MIMessageLayer* box, int button);

    // A headless renderer for the next frames; one frame drawn and read back (the frames after it
    // run without drawing).
    void useRenderer();
    // Lays the game out on a screen of w x h points (and pixels) instead of the 960 x 640 default;
    // call before the game starts.
    void useScreenSize(int w, int h);
    Picture capture();
    // Saves the last capture next to the test binary for a look by eye.
    void keep(const Picture& picture, const std::string& name);

    // The settings store's decoded text for a key.
    static std::string stored(const std::string& key);

    testsupport::TempDirectory writable;
    shelltest::RecordingHost host;
    std::unique_ptr<engine::SdlRenderer> renderer;

private:
    engine::RefPtr<engine::Touch> touch_;
    int nextTouchId_ = 1;
    int screenWidth_ = 960;
    int screenHeight_ = 640;
    bool started_ = false;
};

}  // namespace menutest
