// The desktop program: a window for players, or a headless run for tests and screenshots.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "DesktopRunner.h"
#include "FrameworkDemo.h"
#include "GameSession.h"
#include "KeyMapping.h"
#include "Options.h"
#include "PlayerRun.h"
#include "StopSignals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"

int main(int argc, char** argv)
{
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "prismhold: %s\n", error.c_str());
        desktop::printHelp(stderr);
        return 2;
    }
    if (options.help) {
        desktop::printHelp(stdout);
        return 0;
    }
    // Headless runs must not reach for a display, whatever the environment says.
    if (options.headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "prismhold: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    desktop::installStopSignals();
    int code = 1;
    {
        desktop::DesktopRunner runner;
        if (runner.open(options)) {
            if (options.demo == "framework") {
                engine::Director::shared().setAnimationInterval(1.0 / 60.0);
                desktop::startFrameworkDemo();
                code = runner.run();
                desktop::finishFrameworkDemo();
            } else {
                desktop::GameSession game;
                if (game.start(options)) {
                    runner.setKeyHandler([](SDL_Keycode key, bool down) { desktop::postGameKey(key, down); });
                    runner.setWindowHandler([&game](const SDL_WindowEvent& event) { game.onWindowEvent(event); });
                    std::unique_ptr<desktop::PlayerRun> player = desktop::PlayerRun::create(options);
                    if (player) runner.setFrameHook([&player] { return player->beforeFrame(); });
                    code = runner.run();
                    if (desktop::stopSignal()) game.saveProfile();
                    if (player && code == 0) code = player->finish();
                }
            }
        }
    }
    engine::AudioEngine::shared().end();
    SDL_Quit();
    return code;
}
