#pragma once

// Where the source tree and the build tree of this test program are. The build compiles both in
// (into TreePaths.cpp alone, so that no other file carries an absolute path and every other file
// hits the compiler cache from a clone in another folder), so a test program run by hand from
// anywhere finds them; the variables CTest sets (the same names) override them, for a tree that
// has moved.

#include <string>

namespace testsupport {

std::string sourceDir();
std::string binaryDir();

}  // namespace testsupport
