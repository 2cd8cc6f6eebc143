/*
 * Runs the desktop program headless inside a test and plays it through SDL's event queue, as a
 * keyboard would. Pushed keys wait there until step() runs a frame, so a press without a step has
 * no effect yet. start() first stops an earlier run, then opens the runner, starts the session and
 * connects both to the input object. aimAt() and click() steer the pointer by reading its position
 * back after each frame.
 */
#include "desktop/DesktopPlay.h"

#include <cmath>

#include "engine/platform/Director.h"
#include "platform/autoplay/SceneReading.h"
#include "support/GeneratedPack.h"

namespace desktoptest {

namespace {

void pushKey(SDL_Keycode key, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Close enough for any button: the pointer's tap moves 6 points.
constexpr float kAimed = 4.f;

}  // namespace

void DesktopPlay::SetUp()
{
    start(desktop::Options{});
}

void DesktopPlay::TearDown()
{
    stop();
}

void DesktopPlay::stop()
{
    // The listener holds a bare pointer to the input object, so it is removed before that object
    // is destroyed.
    if (session_) session_->host()->setListener(nullptr);
    input_.reset();
    session_.reset();
    runner_.reset();
    engine::Director::shared().reset();
}

void DesktopPlay::start(desktop::Options options, bool draw)
{
    stop();
    options.headless = true;
    options.noRender = !draw;
    options.contentDir = testsupport::generatedContentDir();
    options.dataDir = data_.path();
    options_ = options;
    testsupport::pointEngineAtPack(data_.path());
    runner_ = std::make_unique<desktop::DesktopRunner>();
    ASSERT_TRUE(runner_->open(options_));
    session_ = std::make_unique<desktop::GameSession>();
    input_ = std::make_unique<desktop::DesktopInput>(options_.channel);
    ASSERT_TRUE(input_->startControllers()) << SDL_GetError();
    ASSERT_TRUE(session_->start(options_));
    desktop::DesktopInput* input = input_.get();
    session_->host()->setListener([input](const std::string& text) { input->onHostMessage(text); });
    runner_->setKeyHandler([input](SDL_Keycode key, bool down) { input->onKey(key, down); });
    runner_->setEventHandler([input](const SDL_Event& event) { return input->onEvent(event); });
    runner_->setInputHook([input](float seconds) { input->beforeFrame(seconds); });
    // Nothing left over from an earlier test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void DesktopPlay::step(int frames)
{
    for (int i = 0; i < frames; ++i) ASSERT_TRUE(runner_->step()) << "the program ended";
}

bool DesktopPlay::waitFor(const std::function<bool()>& done, int frames)
{
    // The condition is asked before each frame and once more after the last, so one that already
    // holds costs no frame, and one met by the final frame still counts.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        if (!runner_->step()) return false;
    }
    return done();
}

void DesktopPlay::keyDown(SDL_Keycode key)
{
    pushKey(key, true);
}

void DesktopPlay::keyUp(SDL_Keycode key)
{
    pushKey(key, false);
}

void DesktopPlay::tapKey(SDL_Keycode key)
{
    keyDown(key);
    // A frame between press and release lets the program see the key held; without it both events
    // would arrive in the same frame.
    step();
    keyUp(key);
    step();
}

void DesktopPlay::aimAt(engine::Vec2 at)
{
    ASSERT_TRUE(pointer().isActive()) << "no pointer on this screen";
    for (int axis = 0; axis < 2; ++axis) {
        auto left = [&] { return axis == 0 ? at.x - pointer().position().x : at.y - pointer().position().y; };
        // Held while far, then tapped: the way a person closes in.
        for (int attempt = 0; attempt < 12 && std::fabs(left()) > kAimed; ++attempt) {
            const float start = left();
            const SDL_Keycode key = axis == 0 ? (start > 0 ? SDLK_RIGHT : SDLK_LEFT) : (start > 0 ? SDLK_UP : SDLK_DOWN);
            keyDown(key);
            // From 100 points away the key is held until less than 16 remain or the target is
            // passed. Taps of 6 then close in: 14, 8, 2. The accepted band is 8 points wide, so a
            // tap cannot jump over it.
            if (std::fabs(start) > 20.f) {
                for (int frame = 0; frame < 600; ++frame) {
                    step();
                    if (std::fabs(left()) < 16.f || (left() > 0) != (start > 0)) break;
                }
            }
            keyUp(key);
            step();
        }
        ASSERT_LE(std::fabs(left()), kAimed) << "the pointer does not get there on axis " << axis;
    }
}

void DesktopPlay::click(const engine::Node* node)
{
    ASSERT_NE(node, nullptr);
    aimAt(autoplay::screenCentre(node));
    tapKey(SDLK_RETURN);
}

}  // namespace desktoptest
