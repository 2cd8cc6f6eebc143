/*
 * Checks that a content pack directory holds the files the game needs and words the refusal when
 * it does not. checkPack gathers the expected names, looks for each under the directory and lists
 * those it cannot find; packRefusal turns that list into one line of advice.
 */
#include "PackCheck.h"

#include <filesystem>
#include <set>

#ifdef PRISMHOLD_PACK_INVENTORY
#include "AssetInventory.h"
#endif
#include "data/GameData.h"
#include "engine/base/Log.h"

namespace desktop {

namespace {

std::vector<std::string> packFileNames()
{
    std::vector<std::string> names(GameData::tableFileNames().begin(), GameData::tableFileNames().end());
#ifdef PRISMHOLD_PACK_INVENTORY
    contentcheck::AssetInventory inventory;
    std::string error;
    // Without a readable inventory the check falls back to the table files instead of refusing the
    // pack.
    if (!contentcheck::builtInInventory(inventory, error)) {
        engine::logError("content check: %s; only the tables are checked", error.c_str());
        return names;
    }
    auto add = [&names](const std::vector<std::string>& more) { names.insert(names.end(), more.begin(), more.end()); };
    add(inventory.images);
    add(inventory.sounds);
    add(inventory.particles);
    for (const auto& sheet : inventory.sheets) add({sheet.plist, sheet.image});
    for (const auto& armature : inventory.armatures) add({armature.config, armature.image, armature.plist});
#endif
    return names;
}

}  // namespace

PackCheck checkPack(const std::string& dir)
{
    PackCheck check;
    std::set<std::string> seen;
    const std::filesystem::path root(dir);
    for (const std::string& name : packFileNames()) {
        // Sheets and armatures may share a file; insert reports a repeat, so a missing file is
        // listed and counted once.
        if (name.empty() || !seen.insert(name).second) continue;
        // With an error code the lookup does not throw; a path that cannot be examined counts as
        // missing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(root / name, ec)) check.missing.push_back(name);
    }
    return check;
}

// Call it only for a failed check: when the directory exists, front() needs at least one missing
// name. Four missing files read as the first name "and 3 more files".
std::string packRefusal(const std::string& dir, const PackCheck& check, bool chosen)
{
    std::error_code ec;
    std::string what;
    if (!std::filesystem::is_directory(dir, ec)) {
        what = "no content pack at " + dir;
    } else {
        what = "the content pack " + dir + " lacks " + check.missing.front();
        if (check.missing.size() > 1) what += " and " + std::to_string(check.missing.size() - 1) + " more files";
    }
    if (chosen)
        return what + "; give --content a complete pack (check one with validate-content DIR), or leave it out to "
                      "play the built one";
    return what + "; build it with: cmake --build " PRISMHOLD_BUILD_TREE " --target content";
}

}  // namespace desktop
