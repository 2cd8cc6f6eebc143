#pragma once

#include <string>

namespace assetgen {

struct Options {
    std::string recipe;        // recipe.json
    std::string out;           // pack root
    std::string contactSheet;  // optional PNG of the main images
    std::string contactFilter; // only names containing this (contact sheet)
    std::string mockDir;       // optional directory for mock screens built from the pack's images
    std::string baselineFrom;  // write blank images of the sizes listed in this pack's manifest
    int threads = 0;           // 0: a sensible default
    bool list = false;         // print the inventory and stop
    bool profile = false;      // print the time of every job
};

// Returns the process exit code.
int runGenerator(const Options& options);

}  // namespace assetgen
