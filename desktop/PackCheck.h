#pragma once

#include <string>
#include <vector>

namespace desktop {

// Whether a content pack holds the files the game opens: its eight tables and, when the program
// was built with the asset inventory, every picture, sheet, armature, particle file and sound the
// game uses. A pack that lacks them would start into a black window full of missing-file lines,
// so the program refuses it up front with one line a player can act on.
struct PackCheck {
    std::vector<std::string> missing;  // in the order checked; empty: the pack can be played
    bool ok() const { return missing.empty(); }
};

PackCheck checkPack(const std::string& dir);

// The one line telling what is missing from `dir` and how to get a pack that works. `chosen`:
// the directory came from --content (a studio's pack) rather than being the build's default.
std::string packRefusal(const std::string& dir, const PackCheck& check, bool chosen);

}  // namespace desktop
