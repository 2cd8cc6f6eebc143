#pragma once

// Where the source tree and the build tree of this test or benchmark program are, and the
// programs the build made. The build compiles both trees in (into TreePaths.cpp alone, so that no
// other file carries an absolute path and every other file hits the compiler cache from a clone in
// another folder), so a program run by hand from anywhere finds them; the variables CTest sets
// (the same names) override them, for a tree that has moved.

#include <string>

namespace testsupport {

std::string sourceDir();
std::string binaryDir();

// A program of this build from its place under the build tree: where CMake puts an executable,
// the folder of the CMakeLists.txt that adds it (unless the target names another) and its name,
// e.g. "tests/data/data_profile_run". The suite that starts it depends on it in the build.
std::string builtProgram(const std::string& place);
// The desktop program, which several suites start.
std::string desktopProgram();

}  // namespace testsupport
