#pragma once

#include <memory>
#include <string>

#include "InputReplay.h"
#include "Options.h"

// Setting a run up for --replay and --script, in two steps around the game's file paths.
namespace desktop {

// Reads the log and takes the run's options from it (seed, size, channel, level, how many frames
// a headless run lasts, the frame of a screenshot), and, for a replay, a data directory that holds
// no profile yet (a new temporary one unless --data-dir names an empty one). Null with `error` set
// when the log cannot be played.
std::unique_ptr<InputReplay> loadInputReplay(Options& options, std::string& error);

// Once the game's paths are set, before it starts: a recording must come from this version and
// this content pack; the profile it started from is put in place. False with `error` set.
bool installInputReplay(const InputReplay& replay, const Options& options, const std::string& settingsPath,
                        std::string& error);

}  // namespace desktop
