/*
 * Opens the output and drives the director frame by frame until something asks it to stop. open
 * must succeed before run or step, since event handling uses the input object it creates last.
 * Each turn drains the event queue, then runFrame calls the hooks around the director's main loop
 * and takes the one screenshot when its frame comes. run adds the pacing, ends the director and
 * turns the outcome into an exit code.
 */
#include "DesktopRunner.h"

#include <cstdio>

#include "StopSignals.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/headless/HeadlessRenderer.h"

namespace desktop {

namespace {

// After a stall (a window drag, a debugger) the loop starts pacing afresh instead of racing.
constexpr double kMaxLagSeconds = 0.25;

}  // namespace

// Undoes open in reverse: the renderer goes before the window it draws to, and the window before
// the video subsystem. The director's pointer is cleared first so that it does not outlive the
// renderer, but only if it is still this runner's.
DesktopRunner::~DesktopRunner()
{
    engine::Director& director = engine::Director::shared();
    if (director.getRenderer() == renderer_.get()) director.setRenderer(nullptr);
    input_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopRunner::open(const Options& options)
{
    options_ = options;
    engine::Director& director = engine::Director::shared();
    engine::GLView::shared().setDesignResolutionSize(
        engine::Size(static_cast<float>(options.width), static_cast<float>(options.height)));
    director.setWinSize(engine::Size(static_cast<float>(options.width), static_cast<float>(options.height)));

    if (options.noRender) {
        // The director runs logic only without a renderer.
    } else if (options.headless) {
        renderer_ = engine::createHeadlessRenderer(options.width, options.height);
        if (!renderer_) return false;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "prismhold: no video: %s (try --headless)\n", SDL_GetError());
            return false;
        }
        // Recorded at once, so that the destructor shuts video down even when a later step here
        // fails.
        videoStarted_ = true;
        window_ = SDL_CreateWindow("Prismhold", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            std::fprintf(stderr, "prismhold: no window: %s\n", SDL_GetError());
            return false;
        }
        SDL_Renderer* native =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!native) {
            engine::log("no accelerated renderer (%s), drawing in software", SDL_GetError());
            native = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!native) {
            std::fprintf(stderr, "prismhold: no renderer: %s\n", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(native, &info) == 0) engine::log("renderer: %s", info.name);
        renderer_ = std::make_unique<engine::SdlRenderer>(native, nullptr);
    }
    director.setRenderer(renderer_.get());
    input_ = std::make_unique<engine::SdlInput>(*director.getTouchDispatcher(), *director.getKeypadDispatcher());
    updatePixelRatio();
    return true;
}

void DesktopRunner::setKeyHandler(engine::SdlInput::KeyHandler handler)
{
    if (input_) input_->setKeyHandler(std::move(handler));
}

void DesktopRunner::updatePixelRatio()
{
    // There is no window when headless or without rendering. Since open creates input_ last,
    // having both means renderer_ is set as well.
    if (!window_ || !input_) return;
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    engine::Size frame = renderer_->getFrameSize();
    // Frame pixels per window unit: a frame 1600 wide in a window 800 wide gives 2. A width of 0
    // would divide by zero, so the previous ratio stays.
    if (windowW > 0) input_->setPixelRatio(frame.width / static_cast<float>(windowW));
}

bool DesktopRunner::handleEvents()
{
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (renderer_) renderer_->updateFrameSize();
            updatePixelRatio();
        }
        // The queue is still drained while input is off, so old keys and touches do not pile up
        // and arrive once it is on again. Size changes were already handled above.
        if (!inputEnabled_) {
            if (event.type == SDL_QUIT) running = false;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && windowHandler_) windowHandler_(event.window);
        if (eventHandler_ && eventHandler_(event)) continue;
        if (!input_->handleEvent(event)) running = false;
    }
    return running;
}

bool DesktopRunner::step()
{
    // When the events end the run, the frame number is not advanced and no frame runs.
    return handleEvents() && runFrame(++frame_);
}

bool DesktopRunner::runFrame(long frame)
{
    // A hook that returns false stops the run before this frame is drawn or counted in framesRun_.
    if (frameHook_ && !frameHook_()) return false;
    if (inputHook_) inputHook_(static_cast<float>(engine::Director::shared().getAnimationInterval()));
    // The request has to precede the main loop that draws the frame, and its result can only be
    // read afterwards. screenshotWritten_ records that the shot was attempted, which keeps it to
    // one; a failed save is kept apart in screenshotFailed_.
    bool shoot = !options_.screenshotFile.empty() && !screenshotWritten_ && frame == options_.screenshotFrame;
    if (shoot) renderer_->requestScreenshot(options_.screenshotFile);
    engine::Director::shared().mainLoop();
    ++framesRun_;
    if (afterFrameHook_) afterFrameHook_(framesRun_);
    if (shoot) {
        screenshotWritten_ = true;
        if (!renderer_->lastScreenshotSaved()) screenshotFailed_ = true;
    }
    return !engine::Director::shared().hasEnded();
}

int DesktopRunner::run()
{
    engine::Director& director = engine::Director::shared();
    // A reference, so that run carries on from frames already counted by step. The limit in
    // options_.frames is compared with this total, and a negative limit means none.
    long& frame = frame_;
    if (options_.headless) {
        // Headless frames follow each other at once: the director steps a fixed interval. Events
        // still arrive (controllers, and whatever a test or a script puts in the queue).
        while ((options_.frames < 0 || frame < options_.frames) && !stopSignal() && handleEvents() &&
               runFrame(++frame)) {
        }
    } else {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        double next = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        bool running = true;
        while (running && (options_.frames < 0 || frame < options_.frames) && !stopSignal()) {
            running = handleEvents();
            if (!running) break;
            double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
            // Too early for the next frame: sleep the whole milliseconds left, then go round again
            // so that events are handled while waiting. A remainder under one millisecond is spent
            // looping without sleep.
            if (now < next) {
                double wait = (next - now) * 1000.0;
                if (wait >= 1.0) SDL_Delay(static_cast<Uint32>(wait));
                continue;
            }
            double interval = director.getAnimationInterval();
            // The due time advances from the last due time, not from now, so small delays are made
            // up. With a 0.016 s interval, now 1.0 and next 0.9, next becomes 0.916 and frames
            // follow without waiting until they catch up. With next at 0.5 the lag is 0.484 s,
            // over the limit, so next restarts at 1.016.
            next += interval;
            if (now - next > kMaxLagSeconds) next = now + interval;
            running = runFrame(++frame);
        }
        if (!options_.screenshotFile.empty() && !screenshotWritten_ && !stopSignal()) {
            // Quit before the frame asked for (or "the last frame" of an open run): this one.
            options_.screenshotFrame = frame + 1;
            // screenshotFrame was just set to this same number, which is what makes runFrame take
            // the shot.
            runFrame(frame + 1);
        }
    }
    if (!director.hasEnded()) {
        director.end();
        director.mainLoop();
    }
    // Follows the shell's convention: signal 2 gives 130. It is checked before the screenshot,
    // because a signal skips the late shot above and its absence is then no error.
    if (stopSignal()) return 128 + stopSignal();
    if (!options_.screenshotFile.empty() && (!screenshotWritten_ || screenshotFailed_)) {
        std::fprintf(stderr, "prismhold: screenshot %s not written\n", options_.screenshotFile.c_str());
        return 1;
    }
    return 0;
}

}  // namespace desktop
