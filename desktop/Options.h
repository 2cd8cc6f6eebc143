#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace desktop {

struct Options {
    bool help = false;
    bool headless = false;
    // Logic only: no window and no renderer; the scheduler, actions and input still run every
    // frame (implies headless).
    bool noRender = false;
    long frames = -1;  // -1: until the game ends (headless: one frame; see the players below)
    bool framesGiven = false;  // --frames was on the command line
    int width = 960;
    int height = 640;
    std::string screenshotFile;
    long screenshotFrame = -1;  // 1-based; -1: the last frame run
    std::string demo;           // a built-in demo scene instead of the game ("framework")

    // The game (see GameSession).
    std::string contentDir;        // packaged assets; empty: the build's default pack
    std::string dataDir;           // profile and settings; empty: the platform's writable directory
    std::optional<int> channel;    // the channel id the Java host would report
    int level = -1;                // start in this battle (0-based level id)
    std::optional<long> seed;      // replaces the clock seed of the random generator

    // Built-in players, which press what a person would (mutually exclusive).
    bool autoplay = false;         // plays from the title menu on to win every level
    bool randomInput = false;      // a seeded random stream of touches and host keys
    int reactionMs = 250;          // the autoplayer's reaction time

    // Input logs (see InputLog): write every input of this run, play one back, or play a
    // hand-written one.
    std::string recordFile;
    std::string replayFile;
    std::string scriptFile;

    // Turns the colour assist on or off in the profile before the game starts.
    std::optional<bool> colorAssist;
    // For measuring the pack's difficulty: where the autoplayer leaves a copy of the profile as
    // it stands when each level is first reached (DIR/level-NN/settings.xml), the level whose
    // arrival ends its run, and a run that ends at the first game-over screen.
    std::string arrivalsDir;
    int stopAtLevel = -1;
    bool oneBattle = false;
    // Headless, unless --frames says otherwise, the random player runs 20 minutes of game time and
    // the autoplayer until every level is won, but no longer than 5 hours of game time (a whole
    // game takes about an hour and a half).
    static constexpr long kRandomInputFrames = 20L * 60L * 60L;
    static constexpr long kAutoplayFrames = 5L * 60L * 60L * 60L;
};

// Reads the command line; false with `error` set when it cannot be understood.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
void printHelp(std::FILE* to);

}  // namespace desktop
