#pragma once

// Where the source tree and the build tree of this test program are. The build compiles both in,
// so a test program run by hand from anywhere finds them; the variables CTest sets (the same
// names) override them, for a tree that has moved.

#include <cstdlib>
#include <string>

namespace testsupport {

inline std::string treeDir(const char* variable, const char* builtIn)
{
    const char* value = std::getenv(variable);
    return value && *value ? value : builtIn;
}

inline std::string sourceDir() { return treeDir("PRISMHOLD_SOURCE_DIR", PRISMHOLD_TREE_SOURCE_DIR); }
inline std::string binaryDir() { return treeDir("PRISMHOLD_BINARY_DIR", PRISMHOLD_TREE_BINARY_DIR); }

}  // namespace testsupport
