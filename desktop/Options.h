#pragma once

#include <cstdio>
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
};

// Reads the command line; false with `error` set when it cannot be understood.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
void printHelp(std::FILE* to);

}  // namespace desktop
