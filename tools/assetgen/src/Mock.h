#pragma once

// Mock screens laid out from the generated files with the game's screen-fraction rules, to
// judge the art where it is used (a development aid; the game does its own layout).

#include <string>

#include "Recipe.h"

namespace assetgen {

bool writeMockScreens(const std::string& dir, const std::string& packRoot, const Json& recipe);

}  // namespace assetgen
