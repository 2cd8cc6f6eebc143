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
#include "PackCheck.h"
#include "PackNotice.h"
#include "PlayerRun.h"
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
    // Headless runs must not reach for a display, whatever the environment says, nor for a sound
    // device (which prints the audio library's complaints where there is none) unless asked to.
    if (options.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Checked before anything opens, so a refused start shows its reason and nothing else.
    std::string refusal;
    if (options.demo.empty()) {
        const std::string content = desktop::GameSession::contentDirFor(options);
        const desktop::PackCheck pack = desktop::checkPack(content);
        if (!pack.ok()) {
            refusal = desktop::packRefusal(content, pack, !options.contentDir.empty());
            std::fprintf(stderr, "prismhold: %s\n", refusal.c_str());
            // Headless, the notice stays for the screenshot asked for, not for a player's run.
            if (options.headless) options.frames = options.screenshotFrame > 0 ? options.screenshotFrame : 1;
            if (options.noRender) return 1;
        }
    }
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "prismhold: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    int code = 1;
    {
        desktop::DesktopRunner runner;
        if (runner.open(options)) {
            if (!refusal.empty()) {
                desktop::showRefusalNotice(refusal);
                runner.run();
                code = 1;
            } else if (options.demo == "framework") {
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
                    if (player && code == 0) code = player->finish();
                }
            }
        }
    }
    engine::AudioEngine::shared().end();
    SDL_Quit();
    return code;
}
