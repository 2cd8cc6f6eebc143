#pragma once

// Screenshots of the battle screens: a headless renderer for the fixture, and probes that compare
// what a node shows on screen with the pixels of its image file.

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "platform/ScreenProbe.h"
#include "ui_screens/ScreensFixture.h"

namespace engine {
class Node;
class Sprite;
}

namespace screenstest {

// An image file of the content pack, read for its pixels.
class ImageFile {
public:
    explicit ImageFile(const std::string& name);
    ~ImageFile();
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // The pixel at (u, v), fractions of the image with v counted upwards.
    engine::Color4B at(float u, float v) const;
    // The mean of the pixels within `radius` texels of (u, v), when they are all opaque and
    // differ by at most `spread` in every channel (no edge or text there): what a scaled,
    // filtered copy shows at that place. Alpha 0 otherwise.
    engine::Color4B meanIfSmooth(float u, float v, int radius, int spread = 48) const;

private:
    SDL_Surface* surface_ = nullptr;
};

// Frames are drawn at 720 x 480 pixels for the 960 x 640 design: SDL's software renderer (2.26)
// crashes drawing a full-screen texture of the design's size at full size, which every scene
// background would be.
class ScreenShotTest : public ScreensTest {
protected:
    static constexpr int kFrameWidth = 720;
    static constexpr int kFrameHeight = 480;
    static constexpr float kPixelsPerPoint = 0.75f;

    void SetUp() override;
    void TearDown() override;

    // Draws a frame and keeps it as "<name>.png" next to the test for a look by eye.
    std::unique_ptr<shelltest::ScreenProbe> shoot(const std::string& name);
    // The screen point (in design points) of (u, v), fractions of the node's content.
    engine::Vec2 screenPoint(const engine::Node* node, float u, float v) const;

    // At each (u, v) of `node` the screen shows `image` at the same place (mirrored for
    // `flipX`), times `tint`. Points where the image is not opaque and flat (edges, text, the
    // soft rims of a filtered copy) are skipped; at least one must be left.
    void expectShows(const shelltest::ScreenProbe& screen, const engine::Node* node, const std::string& image,
                     std::initializer_list<engine::Vec2> points, bool flipX = false,
                     engine::Color3B tint = engine::Color3B(255, 255, 255), int tolerance = 14);
    // `point` in design points.
    void expectPixel(const shelltest::ScreenProbe& screen, const engine::Vec2& point, engine::Color4B colour,
                     int tolerance = 14);
    engine::Color4B pixelAt(const shelltest::ScreenProbe& screen, const engine::Vec2& point) const;

    // The first sprite under `node` (depth first) that shows the loaded image, or null.
    static engine::Sprite* findSprite(engine::Node* node, const std::string& image);

    std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace screenstest
