/*
 * Works out tree folders and program paths anew on every call, preferring an environment variable
 * over the path compiled in.
 */
#include "support/TreePaths.h"

#include <cstdlib>

namespace testsupport {

namespace {

std::string treeDir(const char* variable, const char* builtIn)
{
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return value && *value ? value : builtIn;
}

}  // namespace

std::string sourceDir() { return treeDir("PRISMHOLD_SOURCE_DIR", PRISMHOLD_TREE_SOURCE_DIR); }
std::string binaryDir() { return treeDir("PRISMHOLD_BINARY_DIR", PRISMHOLD_TREE_BINARY_DIR); }

std::string builtProgram(const std::string& place) { return binaryDir() + "/" + place; }
std::string desktopProgram() { return builtProgram("desktop/prismhold"); }

}  // namespace testsupport
