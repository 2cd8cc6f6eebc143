#pragma once

#include <cstdint>
#include <string>

// What identifies a run of the game for its input log: the content it ran on, the profile it left,
// the scene in front and the score.
namespace desktop {

// The program's version, as the build sets it.
const char* programVersion();

// CRC-32 of the eight tables the game reads, each as the game finds it (a copy in the writable
// directory first, then the pack). A table that is missing counts as empty.
std::uint32_t packIdentity();

// The whole file's bytes; false when it cannot be read (`out` emptied).
bool readWholeFile(const std::string& path, std::string& out);
// CRC-32 of a file's bytes; 0 for a missing file.
std::uint32_t fileCrc(const std::string& path);

// The class name of the scene in front ("none" before the first one); allocates, so call it only
// when the scene changed.
std::string currentSceneName();
// The identity of the scene in front, cheap enough for every frame.
const void* currentSceneIdentity();
// The score of the battle in progress (or of the last one).
long currentScore();

}  // namespace desktop
