// The headers nearly every test file includes, precompiled once per build for all the suites
// (tests/CMakeLists.txt). Only headers from outside the tree belong here: a test must still
// include what it uses, and a header of ours here would hide a missing include.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
