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

// Before the game reads its settings: a recording must come from this version, and the settings
// file it started from is put in place at `settingsFile`. False with `error` set.
bool installInputReplay(const InputReplay& replay, const Options& options, const std::string& settingsFile,
                        std::string& error);
// Once the game's paths are set: the log must come from this content pack (when it names one).
bool checkInputReplayPack(const InputReplay& replay, std::string& error);

}  // namespace desktop
