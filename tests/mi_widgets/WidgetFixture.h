#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine_render/PixelProbe.h"

namespace mi_widgets_test {

// Paints one pixel of a test image: (x, y) from the top-left corner.
using Painter = std::function<engine::Color4B(int x, int y)>;

// A running scene of 480 x 320 points (frame, design and window the same) with a root node of
// the screen's size as the reference parent, and a temporary directory as the only search path
// for the images a test writes. Logic only, unless a test asks for a renderer.
class WidgetTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

    void SetUp() override;
    void TearDown() override;

    void frames(int n);
    // Writes a PNG painted by `paint` (solid `fill` without one) and loads it into the texture
    // cache under `name`.
    void image(const std::string& name, int w, int h, engine::Color4B fill = {255, 255, 255, 255},
               const Painter& paint = nullptr);
    // Registers a sprite frame cut from a loaded image (pixels, from its top-left corner).
    void frame(const std::string& name, const std::string& imageName, const engine::Rect& rect);
    // Digits "0".."9" in cells of `cellW` x `cellH`, each cell filled with `fill`, starting at
    // character code `first` (cells before '0' are filled too).
    void digitStrip(const std::string& name, int cellW, int cellH, int first, engine::Color4B fill);

    // Touches by finger id, in design points (y up).
    void touchDown(int finger, float x, float y);
    void touchMove(int finger, float x, float y);
    void touchUp(int finger);
    void touchCancel(int finger);
    void tap(float x, float y);

    // A headless renderer of the screen's size; `capture` draws one frame and reads it back.
    void useRenderer();
    engine_test::PixelProbe capture();

    engine_test::TempDir dir;
    engine::Scene* scene = nullptr;  // held by the director
    engine::Node* root = nullptr;    // child of the scene, the size of the screen
    std::unique_ptr<engine::SdlRenderer> renderer;

private:
    std::map<int, engine::RefPtr<engine::Touch>> touches_;
    int nextTouchId_ = 100;
};

}  // namespace mi_widgets_test
