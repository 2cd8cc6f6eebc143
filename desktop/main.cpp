// The desktop program: a window for players, or a headless run for tests and screenshots.
#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "DesktopInput.h"
#include "DesktopRunner.h"
#include "FrameworkDemo.h"
#include "GameSession.h"
#include "InputRecorder.h"
#include "Options.h"
#include "PackCheck.h"
#include "PackNotice.h"
#include "PlayerRun.h"
#include "ReplaySetup.h"
#include "RunIdentity.h"
#include "data/ColorAssist.h"
#include "StopSignals.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace {

// The game in the runner's frames, with a built-in player, a recording or a replay as asked.
int runGame(desktop::Options& options, desktop::DesktopRunner& runner, std::unique_ptr<desktop::InputReplay> replay)
{
    std::string error;
    const std::string logFile = options.replayFile.empty() ? options.scriptFile : options.replayFile;
    engine::FileUtils& files = engine::FileUtils::shared();
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    const std::string settingsFile = files.getWritablePath() + engine::SettingsStore::kFileName;
    // The settings file as the recorded run finds it, before the game reads it: reading moves a
    // damaged one aside, and its replay must meet the same damage.
    std::optional<std::string> startingProfile;
    std::string bytes;
    if (!options.recordFile.empty() && desktop::readWholeFile(settingsFile, bytes)) startingProfile = std::move(bytes);
    if (replay && !desktop::installInputReplay(*replay, options, settingsFile, error)) {
        std::fprintf(stderr, "prismhold: cannot play %s: %s\n", logFile.c_str(), error.c_str());
        return 2;
    }
    desktop::GameSession game;
    game.preparePaths(options);
    if (replay && !desktop::checkInputReplayPack(*replay, error)) {
        std::fprintf(stderr, "prismhold: cannot play %s: %s\n", logFile.c_str(), error.c_str());
        return 2;
    }
    if (options.colorAssist) ColorAssist::setOn(*options.colorAssist);
    std::unique_ptr<desktop::InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        // A recording needs its seed: a clock seed chosen here, so it is known.
        if (!options.seed) options.seed = static_cast<long>(std::time(nullptr));
        recorder = std::make_unique<desktop::InputRecorder>();
        if (!recorder->start(options.recordFile, options, *options.seed, std::move(startingProfile), error)) {
            std::fprintf(stderr, "prismhold: %s\n", error.c_str());
            return 2;
        }
    }

    desktop::DesktopInput input(options.channel);
    if (!game.start(options)) return 1;
    if (replay) replay->setApp(game.app());
    runner.setInputEnabled(!replay);
    input.startControllers();
    game.host()->setListener([&input](const std::string& text) { input.onHostMessage(text); });
    runner.setKeyHandler([&input](SDL_Keycode key, bool down) { input.onKey(key, down); });
    runner.setEventHandler([&input](const SDL_Event& event) { return input.onEvent(event); });
    runner.setInputHook([&input](float seconds) { input.beforeFrame(seconds); });
    runner.setWindowHandler([&game, &recorder](const SDL_WindowEvent& event) {
        const bool wasInBackground = game.app() && game.app()->isInBackground();
        game.onWindowEvent(event);
        const bool inBackground = game.app() && game.app()->isInBackground();
        if (recorder && inBackground != wasInBackground) recorder->applicationBackground(inBackground);
    });
    std::unique_ptr<desktop::PlayerRun> player = desktop::PlayerRun::create(options);
    runner.setFrameHook([&player, &replay, &runner] {
        if (replay && !replay->beforeFrame(runner.framesRun())) return false;
        return !player || player->beforeFrame();
    });
    runner.setAfterFrameHook([&recorder, &replay](long framesRun) {
        if (recorder) recorder->afterFrame(framesRun);
        if (replay) replay->afterFrame(framesRun);
    });
    int code = runner.run();
    if (desktop::stopSignal()) game.saveProfile();
    if (player && code == 0) code = player->finish();
    if (recorder && !recorder->finish(runner.framesRun(), settingsFile)) {
        std::fprintf(stderr, "prismhold: the recording %s could not be written whole\n", options.recordFile.c_str());
        if (code == 0) code = 1;
    }
    if (replay) {
        const int verdict = replay->finish(runner.framesRun(), settingsFile);
        if (code == 0) code = verdict;
    }
    runner.setFrameHook(nullptr);
    runner.setAfterFrameHook(nullptr);
    game.host()->setListener(nullptr);
    return code;
}

}  // namespace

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
    std::unique_ptr<desktop::InputReplay> replay;
    if (!options.replayFile.empty() || !options.scriptFile.empty()) {
        replay = desktop::loadInputReplay(options, error);
        if (!replay) {
            std::fprintf(stderr, "prismhold: cannot play %s: %s\n",
                         (options.replayFile.empty() ? options.scriptFile : options.replayFile).c_str(), error.c_str());
            return 2;
        }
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
                code = runGame(options, runner, std::move(replay));
            }
        }
    }
    engine::AudioEngine::shared().end();
    SDL_Quit();
    return code;
}
