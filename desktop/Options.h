#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace desktop {

struct Options {
    bool help = false;
    bool headless = false;
    long frames = -1;  // -1: until the game ends (headless: one frame)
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
};

// Reads the command line; false with `error` set when it cannot be understood.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
void printHelp(std::FILE* to);

}  // namespace desktop
