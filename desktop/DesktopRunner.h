#pragma once

#include <SDL.h>

#include <functional>
#include <memory>

#include "Options.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace desktop {

// Owns the window (or the off-screen frame), the renderer and the input mapping, and runs the
// director's frames: paced to the animation interval in a window, back to back headless.
class DesktopRunner {
public:
    DesktopRunner() = default;
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Sets up video (unless headless), the renderer and the director's view; false when it cannot.
    bool open(const Options& options);
    // Runs until the frame count, a quit request or the director's end; the exit code.
    int run();

    // Keys the engine does not map itself (the game's colour, fire and other keys).
    void setKeyHandler(engine::SdlInput::KeyHandler handler);
    // Sees every event first (controllers); true takes it from the engine's input.
    using EventHandler = std::function<bool(const SDL_Event&)>;
    void setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }
    // Runs before every frame, after the events, with the frame's length in seconds.
    using InputHook = std::function<void(float)>;
    void setInputHook(InputHook hook) { inputHook_ = std::move(hook); }
    // Window events (minimised, restored, ...), before the runner's own handling.
    using WindowHandler = std::function<void(const SDL_WindowEvent&)>;
    void setWindowHandler(WindowHandler handler) { windowHandler_ = std::move(handler); }
    // Runs before every frame, where the platform delivers input; false ends the run.
    using FrameHook = std::function<bool()>;
    void setFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }
    // Runs after every frame, with the number of frames run so far.
    using AfterFrameHook = std::function<void(long framesRun)>;
    void setAfterFrameHook(AfterFrameHook hook) { afterFrameHook_ = std::move(hook); }
    long framesRun() const { return framesRun_; }
    // Off: the window's touches, keys and window events are ignored (a replay is at the
    // controls); closing the window still ends the run.
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    // Null with --no-render.
    engine::SdlRenderer* renderer() const { return renderer_.get(); }

    // One turn of the loop without pacing: the pending events, then one frame. False once the
    // run should end (a quit request, the frame hook, the director's end). For tests.
    bool step();

private:
    bool handleEvents();
    void updatePixelRatio();
    bool runFrame(long frame);

    Options options_;
    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::unique_ptr<engine::SdlInput> input_;
    WindowHandler windowHandler_;
    EventHandler eventHandler_;
    InputHook inputHook_;
    long frame_ = 0;
    FrameHook frameHook_;
    AfterFrameHook afterFrameHook_;
    long framesRun_ = 0;
    bool inputEnabled_ = true;
    bool screenshotWritten_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace desktop
