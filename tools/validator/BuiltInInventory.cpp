/*
 * Parses the recipe bytes linked into the program with the same parser as any other recipe text,
 * after ruling out an empty one.
 */
#include <cstddef>
#include <string>

#include "AssetInventory.h"

namespace contentcheck::embedded {
extern const unsigned char kRecipe[];
extern const std::size_t kRecipeSize;
}  // namespace contentcheck::embedded

namespace contentcheck {

bool builtInInventory(AssetInventory& out, std::string& error)
{
    if (embedded::kRecipeSize == 0) {
        error = "this validator was built without the asset inventory (tools/assetgen/recipe.json)";
        return false;
    }
    // The explicit size means the bytes need no terminating zero.
    const std::string text(reinterpret_cast<const char*>(embedded::kRecipe), embedded::kRecipeSize);
    return parseInventory(text, out, error);
}

}  // namespace contentcheck
