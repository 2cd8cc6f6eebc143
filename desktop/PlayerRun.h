#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "ArrivalProfiles.h"
#include "Options.h"

namespace autoplay {
class AutoPlayer;
class RandomPlayer;
}  // namespace autoplay

namespace desktop {

// A built-in player at the controls of the program (--autoplay or --random-input): it gets its
// turn before every frame, and the run reports its progress once a minute of game time (frames,
// frames per second of wall time, the heap in use at its peak over that minute) and its end.
class PlayerRun {
public:
    // Null when the options ask for no player.
    static std::unique_ptr<PlayerRun> create(const Options& options);
    ~PlayerRun();
    PlayerRun(const PlayerRun&) = delete;
    PlayerRun& operator=(const PlayerRun&) = delete;

    // Before a frame; false once the player is done (every level won, or what the options asked
    // for: one battle played, a given level reached).
    bool beforeFrame();
    // The last report line, and the exit code: 1 for a headless run in which the autoplayer did
    // not win every level (unless --frames asked for a shorter run), else 0.
    int finish();

    // The level of the battle played with --one-battle, and whether it was won; -1 before its
    // game-over screen.
    int battleLevel() const;
    bool battleWon() const;

private:
    PlayerRun() = default;
    void report(const char* what);

    std::unique_ptr<autoplay::AutoPlayer> autoPlayer_;
    std::unique_ptr<autoplay::RandomPlayer> randomPlayer_;
    std::unique_ptr<ArrivalProfiles> arrivals_;
    int stopAtLevel_ = -1;
    bool stoppedAtLevel_ = false;
    bool oneBattle_ = false;
    const char* name_ = "";
    bool mustFinish_ = false;
    long frame_ = 0;
    long framesPerReport_ = 3600;
    std::size_t minutePeak_ = 0;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace desktop
