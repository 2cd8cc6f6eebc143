#pragma once

// The desktop program's own pieces (runner, game session, keys, controllers, pointer) over the
// generated pack, headless and without drawing, with input put in SDL's event queue as a
// keyboard or a controller would: everything then goes the program's real way to the game.

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "DesktopInput.h"
#include "DesktopRunner.h"
#include "GameSession.h"
#include "engine/scene/Node.h"
#include "support/TempDirectory.h"

namespace desktoptest {

class DesktopPlay : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts again with other options (SetUp starts with the defaults). `draw`: headless with
    // the off-screen renderer, else without drawing.
    void start(desktop::Options options, bool draw = false);
    // Null without drawing.
    engine::SdlRenderer* renderer() const { return runner_->renderer(); }

    // One turn of the program's loop: queued events, then a frame.
    void step(int frames = 1);
    // Steps until `done` or `frames` have passed; whether it came true.
    bool waitFor(const std::function<bool()>& done, int frames);

    void keyDown(SDL_Keycode key);
    void keyUp(SDL_Keycode key);
    // Down and up, a frame each.
    void tapKey(SDL_Keycode key);

    // Moves the on-screen pointer onto `at` (screen points) with the arrow keys.
    void aimAt(engine::Vec2 at);
    // Aims at the node's centre and presses Enter.
    void click(const engine::Node* node);

    desktop::ScreenPointer& pointer() { return input_->pointer(); }
    desktop::DesktopInput& input() { return *input_; }
    const desktop::Options& options() const { return options_; }

private:
    void stop();

    testsupport::TempDirectory data_;
    desktop::Options options_;
    std::unique_ptr<desktop::DesktopRunner> runner_;
    std::unique_ptr<desktop::GameSession> session_;
    std::unique_ptr<desktop::DesktopInput> input_;
};

// The first node of type T under `root` (itself included), depth first.
template <typename T>
T* findNode(engine::Node* root)
{
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren())
        if (T* found = findNode<T>(child)) return found;
    return nullptr;
}

}  // namespace desktoptest
