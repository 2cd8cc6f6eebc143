// The standard headers most engine and game files include, precompiled once per library
// (cmake/Precompiled.cmake): parsing them was a third of what those files cost to compile.
// The fuzz build compiles without it, so a file that forgets an include still fails a build.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
