#pragma once

#include <string>

namespace desktop {

// A scene that shows `line` in the window, for a start the program refuses (the player may never
// look at a terminal). Runs in place of the game; the window stays until it is closed.
void showRefusalNotice(const std::string& line);

}  // namespace desktop
