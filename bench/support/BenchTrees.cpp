/*
 * Gives the source and build tree paths, each from its environment variable or, when that is unset
 * or empty, from the compiled-in path.
 */
#include "BenchTrees.h"

#include <cstdlib>

namespace benchsupport {

namespace {

std::string treeDir(const char* variable, const char* builtIn)
{
    const char* value = std::getenv(variable);
    return value && *value ? value : builtIn;
}

}  // namespace

std::string sourceDir() { return treeDir("PRISMHOLD_SOURCE_DIR", PRISMHOLD_TREE_SOURCE_DIR); }
std::string binaryDir() { return treeDir("PRISMHOLD_BINARY_DIR", PRISMHOLD_TREE_BINARY_DIR); }

}  // namespace benchsupport
