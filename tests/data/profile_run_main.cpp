// One process start over a given writable directory, for the test that two real runs see the
// same profile: "write DIR" sets a rich state and saves it, "read DIR" only loads. Both print
// every stored value.
#include <cstdio>
#include <cstring>
#include <string>

#include "data/Profile.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace {

// Uses Profile's own list format, so a difference in the output is a difference in the values and
// not in how they were printed.
void printList(const char* name, const int* values, int count)
{
    // The string from listText is a temporary; it lives until the end of the full expression, so
    // c_str stays valid for the whole printf call.
    std::printf("%s=%s\n", name, Profile::listText(values, count).c_str());
}

// Leaves out the first-visit flag on purpose: it differs between a first and a second start, and
// main prints it on a line of its own so that the rest can be compared as a whole.
void dump(const Profile& p)
{
    std::printf("left_hander=%d\nsound_mute=%d\nmusic_mute=%d\n", p.getIsLeftHander(), p.getSoundMute(),
                p.getMusicMute());
    std::printf("deblocking_color_num=%d\ndeblocking_level_num=%d\n", p.getDeblockingColorNum(),
                p.getDeblockingLevelsNum());
    std::printf("high_score=%d\ncombo_max=%d\nkill_totals_num=%d\n", p.getHighScore(), p.getComboMax(),
                p.getKillTotalsNum());
    std::printf("gold=%d\ndiamond=%d\nbarbette_level=%d\nequiped_plane=%d\n", p.getTrueGold(), p.getTrueDiamond(),
                p.getCurrentBarbetteLevle(), p.getCurrentEquipedPlane());
    printList("level_state", Profile::s_levelsState, Profile::kLevelCount);
    printList("level_score", Profile::s_levelScore, Profile::kLevelCount);
    printList("level_combo", Profile::s_levelCombo, Profile::kLevelCount);
    printList("plane_level", Profile::s_planeLevel, Profile::kPlaneCount);
    printList("plane_energy", Profile::s_planeEnergy, Profile::kPlaneCount);
    printList("plane_ex", Profile::s_planeEx, Profile::kPlaneCount);
    printList("boss_state", Profile::s_bossState, Profile::kBossCount);
    printList("boss_life", Profile::s_bossLife, Profile::kBossCount);
    printList("toturial_color_state", Profile::s_toturialColorState, Profile::kColorCount);
    printList("book_state", Profile::s_bookState, Profile::kBookCount);
}

// Gives most fields a value unlike their default, so that one lost on the way to disk shows up as
// a difference in the second run.
void play(Profile& p)
{
    p.setIsLeftHander(true);
    p.setMusicMute(true);
    p.setDeblockingColorNum(9);
    p.setDeblockingLevelsNum(17);
    p.setHighScore(765432);
    p.setComboMax(58);
    p.setKillTotalsNum(4321);
    // Comes to 3937 gold, and the next line to 11 diamonds.
    p.addGold(2600 + 1337);
    p.addDiamond(15 - 4);
    p.barbetteLevelUp();
    p.barbetteLevelUp();
    p.barbetteLevelUp();
    p.setCurrentEquipedPlane(1);
    // Levels 0 to 15 are won and 16 is played but not won, which fits the 17 unlocked levels set
    // above.
    for (int i = 0; i < 16; ++i) {
        Profile::s_levelsState[i] = 2;
        Profile::s_levelScore[i] = 1000 + 37 * i;
        Profile::s_levelCombo[i] = i + 3;
    }
    Profile::s_levelsState[16] = 1;
    Profile::s_planeLevel[0] = 3;
    Profile::s_planeLevel[1] = 1;
    Profile::s_planeEnergy[1] = 4;
    // One point short of the 150 that would be turned into energy.
    Profile::s_planeEx[1] = 149;
    Profile::s_bossState[0] = 1;
    // Winning level 18 lifts boss 0 from its default life of 5 to 7, giving the list 7,5,5.
    p.gameWin(18);
    for (int c = 0; c < 9; ++c) Profile::s_toturialColorState[c] = 1;
    Profile::s_bookState[0] = 1;
    p.setIsFirstEnter(false);  // the title menu's gift handed out
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit status 2 stands for wrong arguments and 1 for a failed save, so the parent process can
    // tell both from success.
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "read") != 0)) {
        std::fprintf(stderr, "usage: %s write|read DIR\n", argv[0]);
        return 2;
    }
    // Declared before any other engine call, so that a pool is in place for objects autoreleased
    // further down.
    engine::AutoreleasePool pool;
    std::string dir = argv[2];
    if (dir.back() != '/') dir += '/';
    // The order matters: the directory has to be set before the store reloads from it, and the
    // store filled before the profile reads its values.
    engine::FileUtils::shared().setWritablePath(dir);
    engine::SettingsStore::shared().reload();
    Profile::initStatic();
    Profile& profile = *Profile::sharedProfile();
    // Printed before play, which clears the flag; afterwards a first start would look like a later
    // one.
    std::printf("first_enter=%d\n", profile.getIsFirstEnter());
    if (std::strcmp(argv[1], "write") == 0) {
        play(profile);
        if (!profile.save()) return 1;
    }
    dump(profile);
    Profile::finalizeStatic();
    return 0;
}
