#include "GameNeeds.h"

namespace contentcheck::needs {

int muzzleFrames(int barbetteId)
{
    return barbetteId == 1 || barbetteId == 2 ? 5 : 4;
}

const std::vector<ArmatureNeed>& armatures()
{
    // The three bosses share their movement list: walk, attack, hit by a shot, victory, death,
    // hit by a prop, dodge, hit by a plane, stunned, recover.
    static const std::vector<MovementNeed> bossMovements = {
        {1, "attack", false},          {2, "attacked_by_bar", false},          {4, "failed", false},
        {5, "attacked_by_pro", false}, {6, "attacked_by_wrong_color", false}, {7, "attacked_by_plane", false},
        {8, "attacked_by_plane_2", false}};
    static const std::vector<ArmatureNeed> list = {
        {"monster.ExportJson",
         "monster",
         {"Layer81", "Layer66", "Layer33", "Layer32", "Layer52", "Layer73", "Layer58", "Layer40", "Layer1"},
         4,
         {{1, "tengman", true}, {2, "ddf", true}, {3, "vine_free", true}}},
        {"Hostage.ExportJson", "Hostage", {"Layer26"}, 6, {{1, "dead", true}, {5, "sweat", true}}},
        {"Mask.ExportJson", "Mask", {"hat", "cloak"}, 10, bossMovements},
        {"SWORD.ExportJson", "SWORD", {"change"}, 10, bossMovements},
        {"luoye.ExportJson", "luoye", {"left_change_01", "left_change_02", "change_01", "change_02"}, 10,
         bossMovements},
    };
    return list;
}

}  // namespace contentcheck::needs
