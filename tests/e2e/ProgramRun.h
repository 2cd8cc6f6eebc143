#pragma once

#include <string>
#include <vector>

// Runs the desktop program the way CI and a player run it, and reads back what it printed and
// the profile it left behind.
namespace e2e {

struct ProgramResult {
    int exitCode = -1;  // -1: it did not exit normally (a signal: a crash or a sanitizer's abort)
    std::string output; // stdout and stderr together
    double seconds = 0.0;
};

// `args` are appended to the program's path as they are (quote paths with spaces yourself).
ProgramResult runProgram(const std::string& args);

// The lines of `text` that contain `needle`.
std::vector<std::string> linesWith(const std::string& text, const std::string& needle);
// How many times `needle` occurs in `text`.
int occurrences(const std::string& text, const std::string& needle);

// The build's default content pack.
std::string defaultContentDir();

}  // namespace e2e
