#pragma once

// A content pack for the shell's screens: solid images in colours no game colour has (their
// channels avoid 0, 166 and 255), a one-bone "monster" armature, and a short music file.

#include <string>

#include "engine/base/Color.h"

namespace shelltest {

// Fixture colours.
constexpr engine::Color4B kLogoColour{200, 30, 60, 255};
constexpr engine::Color4B kLoadingBackground{20, 40, 90, 255};
constexpr engine::Color4B kLoadingTitle{200, 90, 200, 255};
constexpr engine::Color4B kBar{90, 200, 120, 255};
constexpr engine::Color4B kBarBackground{60, 60, 60, 255};

// Writes the pack into `dir` (ending with '/'); false when a file could not be written.
bool writeShellContent(const std::string& dir);

}  // namespace shelltest
