#pragma once

#include <string>
#include <vector>

#include "AssetInventory.h"
#include "Finding.h"

// The content validator: every breach of what the game relies on in a content pack (a folder
// holding the eight XML tables and the asset files), each with its file and record.
namespace contentcheck {

// The eight tables alone: schemas, ids by position, colours and their unlocking, waves, dialogs.
std::vector<Finding> validateTables(const std::string& dir);

// The tables and every asset file: those of `inventory` and those the tables name.
std::vector<Finding> validatePack(const std::string& dir, const AssetInventory& inventory);

}  // namespace contentcheck
