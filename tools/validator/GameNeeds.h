#pragma once

#include <string>
#include <vector>

// What the game's code takes for granted about the pack, beyond what the asset inventory lists:
// the sizes of the tables it indexes, the sheets that hold the frames the tables name, and the
// bones and movements it plays on each armature.
namespace contentcheck::needs {

constexpr int kLevels = 45;          // the profile keeps 45 level states; level 44 is the last
constexpr int kColoursMax = 20;      // colour ids index 20 tutorial flags
constexpr int kPlanes = 3;
constexpr int kBarbettes = 5;        // barbette levels 0 to 4
constexpr int kProps = 5;            // the levels' chances prop_1 to prop_5
constexpr int kBooks = 5;            // book 0 and the four on the shelf
constexpr int kBossKinds = 3;
constexpr int kChaosTypes = 5;       // 0 to 4
constexpr int kPlaneTypes = 3;
constexpr int kPageTypes = 6;        // 0 to 5; others draw nothing
constexpr int kTalkerHeads = 5;      // head_icon_0 to 4
constexpr int kTalkerNames = 6;      // name_text_0 to 5

constexpr const char* kLevelLogoSheet = "level_chosen_cell.plist";
constexpr const char* kBarbetteSheet = "barbette.plist";

// The muzzle of barbette `id` runs this many frames when it fires.
int muzzleFrames(int barbetteId);

struct MovementNeed {
    int index;
    const char* name;
    // The game waits for this movement's loop-complete event, so it has to loop.
    bool mustLoop;
};

struct ArmatureNeed {
    const char* config;    // the ExportJson file
    const char* armature;  // armature and animation of this name
    std::vector<const char*> bones;
    int movements;         // played by index 0 .. movements - 1
    std::vector<MovementNeed> named;
};

const std::vector<ArmatureNeed>& armatures();

}  // namespace contentcheck::needs
