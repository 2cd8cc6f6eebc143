#pragma once

#include <string>

#include "AssetInventory.h"
#include "Finding.h"
#include "TableChecks.h"

namespace contentcheck {

// Every file of `inventory` and every file and frame the tables name (`facts`) must be in the
// pack in `dir` and read as what the game loads it as: images decode, sounds are audio, sheets
// hold their frames inside their texture, particle files have a texture, and the armatures have
// the bones and movements the game plays.
void checkAssets(const std::string& dir, const AssetInventory& inventory, const TableFacts& facts, Findings& findings);

}  // namespace contentcheck
