/*
 * Runs the checks of a content pack in order and returns what they found. Both entry points make
 * their own Findings and TableFacts, so runs share no state. The table checks fill the facts, and
 * validatePack then hands those to checkAssets, which therefore has to come last.
 */
#include "ContentValidator.h"

#include <filesystem>

#include "AssetChecks.h"
#include "TableChecks.h"

namespace contentcheck {

namespace {

bool isDirectory(const std::string& dir, Findings& findings)
{
    // With an error code, a missing or unreadable path gives false instead of an exception.
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    findings.add(dir, "", "is not a folder");
    return false;
}

void checkTables(const std::string& dir, TableFacts& facts, Findings& findings)
{
    // The game's loading order: strings, colours, dialogs, levels, props, barbettes, planes,
    // books. Dialogs are checked after levels because they point into them.
    checkStrings(dir, findings);
    // Must run before checkLevels, which compares each level's unlocked colours with the facts
    // gathered here.
    checkColours(dir, facts, findings);
    checkLevels(dir, facts, findings);
    checkDialogs(dir, facts, findings);
    checkProps(dir, facts, findings);
    checkBarbettes(dir, facts, findings);
    checkPlanes(dir, facts, findings);
    checkBooks(dir, findings);
}

}  // namespace

std::vector<Finding> validateTables(const std::string& dir)
{
    Findings findings;
    if (!isDirectory(dir, findings)) return findings.take();
    TableFacts facts;
    checkTables(dir, facts, findings);
    return findings.take();
}

std::vector<Finding> validatePack(const std::string& dir, const AssetInventory& inventory)
{
    Findings findings;
    if (!isDirectory(dir, findings)) return findings.take();
    TableFacts facts;
    checkTables(dir, facts, findings);
    checkAssets(dir, inventory, facts, findings);
    return findings.take();
}

}  // namespace contentcheck
