#pragma once

// Where the source tree and the build tree of this benchmark are. The build compiles both in (into
// BenchTrees.cpp alone, so that no other file carries an absolute path and every other file hits
// the compiler cache from a clone in another folder), so a benchmark run by hand from anywhere
// finds the tables and the pack; PRISMHOLD_SOURCE_DIR and PRISMHOLD_BINARY_DIR override them, for
// a tree that has moved.

#include <string>

namespace benchsupport {

std::string sourceDir();
std::string binaryDir();

}  // namespace benchsupport
