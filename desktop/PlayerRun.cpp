/*
 * Drives a built-in player, either the autoplayer or the random one, through a run. create picks
 * the player from the options, beforeFrame lets it act ahead of each frame until a stop condition
 * holds, and finish prints the outcome and gives the exit code. Frame count and heap peak are kept
 * along the way for the progress reports.
 */
#include "PlayerRun.h"

#include <cmath>
#include <cstdio>

#include "HeapUsage.h"
#include "engine/platform/Director.h"
#include "platform/autoplay/AutoPlayer.h"
#include "platform/autoplay/RandomPlayer.h"

namespace desktop {

namespace {

// The heap is sampled once a second of game time.
constexpr long kFramesPerSample = 60;

}  // namespace

// Null means that no built-in player was asked for. parseOptions refuses both players together, so
// testing autoplay first hides nothing.
std::unique_ptr<PlayerRun> PlayerRun::create(const Options& options)
{
    if (!options.autoplay && !options.randomInput) return nullptr;
    std::unique_ptr<PlayerRun> run(new PlayerRun());
    if (options.autoplay) {
        autoplay::PlayerSettings settings;
        settings.reactionSeconds = static_cast<float>(options.reactionMs) / 1000.f;
        run->autoPlayer_ = std::make_unique<autoplay::AutoPlayer>(settings);
        run->name_ = "autoplay";
        // Only a headless run without --frames is expected to win every level; when the user set
        // the length, stopping early is no failure.
        run->mustFinish_ = options.headless && !options.framesGiven;
        run->oneBattle_ = options.oneBattle;
        run->stopAtLevel_ = options.stopAtLevel;
        if (!options.arrivalsDir.empty() || options.stopAtLevel >= 0)
            run->arrivals_ = std::make_unique<ArrivalProfiles>(options.arrivalsDir);
    } else {
        // The same seed gives the same stream, so a soak that finds a fault can be replayed.
        run->randomPlayer_ = std::make_unique<autoplay::RandomPlayer>(
            static_cast<std::uint32_t>(options.seed.value_or(1)));
        run->name_ = "random-input";
    }
    const double interval = engine::Director::shared().getAnimationInterval();
    // Frames in a minute of game time: an interval of 1/60 s gives 3600. A zero interval is
    // skipped because the division would have no usable result, and beforeFrame divides by this
    // count.
    if (interval > 0.0) run->framesPerReport_ = std::lround(60.0 / interval);
    run->started_ = std::chrono::steady_clock::now();
    return run;
}

PlayerRun::~PlayerRun() = default;

// The stop tests come before tick, so a finished run sends no further input and does not count the
// frame. False tells the caller to end the run.
bool PlayerRun::beforeFrame()
{
    if (autoPlayer_) {
        if (autoPlayer_->isDone()) return false;
        if (oneBattle_ && battleLevel() >= 0) return false;
        // notice() stands first so that it runs each frame, even when no stop level is set. The
        // last test keeps an unset level of -1 from ever counting as reached.
        if (arrivals_ && arrivals_->notice() == stopAtLevel_ && stopAtLevel_ >= 0) {
            stoppedAtLevel_ = true;
            return false;
        }
        autoPlayer_->tick();
    } else {
        randomPlayer_->tick();
    }
    ++frame_;
    if (frame_ % kFramesPerSample == 0) {
        const std::size_t heap = heapBytesInUse();
        if (heap > minutePeak_) minutePeak_ = heap;
    }
    if (frame_ % framesPerReport_ == 0) {
        report("progress");
        // Cleared after the report, so each peak covers only its own stretch.
        minutePeak_ = 0;
    }
    return true;
}

void PlayerRun::report(const char* what)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const double fps = seconds > 0 ? static_cast<double>(frame_) / seconds : 0;
    // Zero means no sample since the last report, as in a run shorter than 60 frames; the present
    // heap use stands in.
    const std::size_t heap = minutePeak_ ? minutePeak_ : heapBytesInUse();
    if (autoPlayer_) {
        std::printf("%s %s: frame %ld, %.0f frames/s, heap peak %zu bytes, last level %d, won %d, lost %d, "
                    "shots %ld, props and skills %ld\n",
                    name_, what, frame_, fps, heap, autoPlayer_->lastLevel(), autoPlayer_->levelsWon(),
                    autoPlayer_->levelsLost(), autoPlayer_->shotsFired(), autoPlayer_->toolsUsed());
    } else {
        std::printf("%s %s: frame %ld, %.0f frames/s, heap peak %zu bytes, inputs %ld, buttons %ld, scene changes %ld\n",
                    name_, what, frame_, fps, heap, randomPlayer_->inputsSent(), randomPlayer_->buttonsPressed(),
                    randomPlayer_->sceneChanges());
    }
    std::fflush(stdout);
}

// Gives -1 until a battle has been won or lost, so a level merely being played does not count.
int PlayerRun::battleLevel() const
{
    if (!autoPlayer_ || autoPlayer_->levelsWon() + autoPlayer_->levelsLost() == 0) return -1;
    return autoPlayer_->lastLevel();
}

bool PlayerRun::battleWon() const
{
    // battleLevel() also guards the pointer, as it gives -1 without an autoplayer. A win count
    // above zero identifies the winner only because a one-battle run stops at its first result.
    return battleLevel() >= 0 && autoPlayer_->levelsWon() > 0;
}

// The order sets the priority: a profile that could not be kept fails the run whatever else
// happened. After that, only a run that had to win every level and did not returns 1; a one-battle
// run returns 0 whether won, lost or unfinished, and the printed line tells which.
int PlayerRun::finish()
{
    report("end");
    if (arrivals_ && !arrivals_->ok()) {
        std::printf("autoplay: a profile on arrival could not be kept\n");
        return 1;
    }
    if (oneBattle_) {
        if (battleLevel() < 0) {
            std::printf("autoplay: the battle did not end\n");
            return 0;
        }
        std::printf("autoplay: battle of level %d %s\n", battleLevel(), battleWon() ? "won" : "lost");
        return 0;
    }
    if (stoppedAtLevel_) {
        std::printf("autoplay: reached level %d\n", stopAtLevel_);
        return 0;
    }
    if (autoPlayer_ && !autoPlayer_->isDone()) {
        std::printf("autoplay: stopped before every level was won\n");
        return mustFinish_ ? 1 : 0;
    }
    if (autoPlayer_) std::printf("autoplay: every level won\n");
    return 0;
}

}  // namespace desktop
