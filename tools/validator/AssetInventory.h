#pragma once

#include <string>
#include <vector>

namespace contentcheck {

struct SheetEntry {
    std::string plist;
    std::string image;                // the texture the game loads the sheet with
    std::vector<std::string> frames;  // frames the game asks for by name
};

struct ArmatureEntry {
    std::string config;  // the ExportJson file
    std::string image;
    std::string plist;
};

// Every asset file name the game uses, with the frames it asks of each sheet. Series such as
// "plane_%d.png" over [1, 3] are expanded.
struct AssetInventory {
    std::vector<std::string> images;  // pictures and digit atlases
    std::vector<std::string> sounds;  // effects and music
    std::vector<SheetEntry> sheets;
    std::vector<ArmatureEntry> armatures;
    std::vector<std::string> particles;
};

// Reads the asset generator's recipe (its "images", "atlases", "sheets", "armatures",
// "particles", "sounds" and "music" lists). False, with `error` set, when the text is not such a
// document.
bool parseInventory(const std::string& json, AssetInventory& out, std::string& error);

// The recipe built into this program; false when it was built without one.
bool builtInInventory(AssetInventory& out, std::string& error);

}  // namespace contentcheck
