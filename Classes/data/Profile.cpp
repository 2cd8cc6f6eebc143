/*
 * Loads the player's progress from the settings store, applies the rules by which it grows, and
 * writes it back as one batch. The per-item lists are static and read directly by other classes,
 * while counters and flags belong to the instance that initStatic installs. load reads the keys in
 * an order that matters: plane levels come before the equipped plane, and level states before the
 * repair of the unlocked count. The rule methods change memory and leave saving to the caller,
 * except addPlaneEx, which saves when it gains an energy point.
 */
#include "data/Profile.h"

#include <algorithm>
#include <climits>

#include "data/Barbette.h"
#include "data/Plane.h"
#include "data/StoredValues.h"
#include "data/XmlAttributes.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "mi/util/Utils.h"

int Profile::s_levelsState[kLevelCount];
int Profile::s_levelScore[kLevelCount];
int Profile::s_levelCombo[kLevelCount];
int Profile::s_planeLevel[kPlaneCount];
int Profile::s_planeEnergy[kPlaneCount];
int Profile::s_planeEx[kPlaneCount];
int Profile::s_bossState[kBossCount];
int Profile::s_bossLife[kBossCount];
int Profile::s_toturialColorState[kColorCount];
int Profile::s_bookState[kBookCount];

namespace {

Profile* sharedInstance = nullptr;

constexpr const char* kSaveFileMarker = "isHaveSaveFileXml";

// Keys that only a saved profile holds: with any of them the file is a save even when its
// marker was lost (a damaged file whose first entries survived).
constexpr const char* kProgressKeys[] = {"level_state", "deblocking_level_num", "gold", "diamond", "plane_level"};

// Whether the title menu's first-visit gift is still to come.
constexpr const char* kFirstVisitKey = "first_visit";

bool holdsProgress()
{
    const auto& store = engine::SettingsStore::shared();
    for (const char* key : kProgressKeys)
        if (store.hasKey(key)) return true;
    return false;
}

int readFlag(const char* key)
{
    // The whole int range is allowed, so no stored number is out of range here; 1 means set, and
    // 0, 2 or -1 reads as false.
    return StoredValues::readInteger(key, 0, INT_MIN, INT_MAX) == 1;
}

}  // namespace

Profile::Profile()
{
    // The lists are static and outlive an instance, so a new profile clears them; otherwise the
    // previous one's values would remain when load returns early.
    resetStaticLists();
}

void Profile::resetStaticLists()
{
    std::fill(std::begin(s_levelsState), std::end(s_levelsState), 0);
    std::fill(std::begin(s_levelScore), std::end(s_levelScore), 0);
    std::fill(std::begin(s_levelCombo), std::end(s_levelCombo), 0);
    std::fill(std::begin(s_planeLevel), std::end(s_planeLevel), 0);
    std::fill(std::begin(s_planeEnergy), std::end(s_planeEnergy), 0);
    std::fill(std::begin(s_planeEx), std::end(s_planeEx), 0);
    std::fill(std::begin(s_bossState), std::end(s_bossState), 0);
    std::fill(std::begin(s_bossLife), std::end(s_bossLife), kDefaultBossLife);
    std::fill(std::begin(s_toturialColorState), std::end(s_toturialColorState), 0);
    std::fill(std::begin(s_bookState), std::end(s_bookState), 0);
}

bool Profile::initStatic()
{
    finalizeStatic();
    auto* profile = new Profile();
    // sharedInstance is set after loading, so sharedProfile returns null while load runs. The
    // reference made by new stays with sharedInstance until finalizeStatic releases it.
    profile->load();
    sharedInstance = profile;
    return true;
}

void Profile::finalizeStatic()
{
    if (sharedInstance) sharedInstance->release();
    sharedInstance = nullptr;
}

Profile* Profile::sharedProfile()
{
    return sharedInstance;
}

bool Profile::isHaveSaveFile()
{
    auto& store = engine::SettingsStore::shared();
    // Asking has a side effect: a missing marker is written at once. On an empty store the first
    // call returns false and the next one true, so load asks just once.
    if (store.getBoolForKey(kSaveFileMarker, false)) return true;
    const bool progress = holdsProgress();
    if (progress) engine::log("profile: the save-file marker is missing but progress is stored; loading it");
    store.setBoolForKey(kSaveFileMarker, true);
    if (!store.flush()) engine::log("profile: could not write the settings file");
    return progress;
}

void Profile::load()
{
    // A first run keeps the defaults: first visit still to come, one level unlocked, no plane
    // equipped and no money.
    if (!isHaveSaveFile()) return;
    // The first visit lasts until the title menu has handed out its gift: a first start cut short
    // (closed during the intro, or before anything was saved) is still a first start next time.
    // A save from before this key was kept holds progress, and is past its first visit.
    if (engine::SettingsStore::shared().hasKey(kFirstVisitKey)) {
        isFirstEnter_ = readFlag(kFirstVisitKey);
    } else {
        isFirstEnter_ = !holdsProgress();
    }
    using StoredValues::readInteger;
    using StoredValues::readList;
    isLeftHander_ = readFlag("is_left_hander");
    deblockingColorNum_ = readInteger("deblocking_color_num", 0, 0, kColorCount);
    // 0 or less loads as 1.
    deblockingLevelsNum_ = std::max(1, readInteger("deblocking_level_num", 1, 0, kLevelCount));
    highScore_.set(readInteger("high_score", 0, 0, INT_MAX));
    comboMax_.set(readInteger("combo_max", 0, 0, INT_MAX));
    readList("level_state", s_levelsState, kLevelCount, 0, 2);
    readList("level_score", s_levelScore, kLevelCount, 0, INT_MAX);
    readList("level_combo", s_levelCombo, kLevelCount, 0, INT_MAX);
    killTotalsNum_.set(readInteger("kill_totals_num", 0, 0, INT_MAX));
    readList("plane_level", s_planeLevel, kPlaneCount, 0, kMaxStoredPlaneLevel);
    readList("plane_energy", s_planeEnergy, kPlaneCount, 0, kMaxPlaneEnergy);
    gold_.set(readInteger("gold", 0, 0, kMaxMoney));
    diamond_.set(readInteger("diamond", 0, 0, kMaxMoney));
    // The whole int range is allowed so that the check below sees the stored number itself: a 9
    // becomes level 0, not the nearest valid level 4.
    int barbetteLevel = readInteger("barbette_level", 0, INT_MIN, INT_MAX);
    if (barbetteLevel < 0 || barbetteLevel > kMaxBarbetteLevel) {
        // It indexes the barbette table: an impossible level reads as a malformed value.
        engine::log("profile: stored barbette_level %d is out of range, using 0", barbetteLevel);
        barbetteLevel = 0;
    }
    barbetteLevel_.set(barbetteLevel);
    // None when nothing is stored (a first start closed before its first save); never a plane
    // the player does not own, which the game-over screen would sell upgrades for.
    currentEquipedPlane_ = readInteger("equiped_plane", -1, INT_MIN, INT_MAX);
    // The ownership test reads s_planeLevel, so the plane_level list must be loaded by now. Before
    // that the list holds the zeros of the reset, and any equipped plane would be dropped as not
    // owned.
    if (currentEquipedPlane_ < -1 || currentEquipedPlane_ >= kPlaneCount) {
        engine::log("profile: stored equiped_plane %d is out of range, using none", currentEquipedPlane_);
        currentEquipedPlane_ = -1;
    } else if (currentEquipedPlane_ >= 0 && !isHavePlaneById(currentEquipedPlane_)) {
        engine::log("profile: stored equiped_plane %d is not owned, using none", currentEquipedPlane_);
        currentEquipedPlane_ = -1;
    }
    readList("boss_state", s_bossState, kBossCount, 0, 1);
    readList("toturial_color_state", s_toturialColorState, kColorCount, 0, 1);
    readList("book_state", s_bookState, kBookCount, 0, 1);
    readList("boss_life", s_bossLife, kBossCount, kDefaultBossLife, kMaxBossLife);
    // The bound is 149 because the 150th point turns into energy and sets the count back to 0.
    readList("plane_ex", s_planeEx, kPlaneCount, 0, kPlaneExPerEnergy - 1);
    musicMute_ = readFlag("music_mute");
    soundMute_ = readFlag("sound_mute");
    // Winning a level unlocks the next one: a count lost or damaged below that is rebuilt from the
    // won levels, so no won level's successor is locked again.
    int unlockedByWins = 1;
    for (int level = 0; level < kLevelCount; ++level) {
        // Levels count from 0, so opening the one after level 4 takes a count of 6: levels 0 to 5.
        // Winning the last level, 44, would give 46 and is capped at 45.
        if (s_levelsState[level] == 2) unlockedByWins = std::max(unlockedByWins, std::min(kLevelCount, level + 2));
    }
    if (deblockingLevelsNum_ < unlockedByWins) {
        engine::log("profile: %d levels unlocked, but the won levels unlock %d; using %d", deblockingLevelsNum_,
                    unlockedByWins, unlockedByWins);
        deblockingLevelsNum_ = unlockedByWins;
    }
}

bool Profile::save()
{
    // One flush for the whole profile: a crash mid-save keeps either the old profile or the new
    // one, never a purchase without its price.
    Utils::SettingsBatch batch;
    // The results are joined with &= rather than &&, so one failed write does not keep the later
    // keys from being written.
    bool ok = Utils::setBoolForKey("is_left_hander", isLeftHander_);
    ok &= Utils::setIntegerForKey("deblocking_color_num", deblockingColorNum_);
    ok &= Utils::setIntegerForKey("deblocking_level_num", deblockingLevelsNum_);
    ok &= Utils::setIntegerForKey("high_score", highScore_.get());
    ok &= Utils::setIntegerForKey("combo_max", comboMax_.get());
    ok &= writeList("level_state", s_levelsState, kLevelCount);
    ok &= writeList("level_score", s_levelScore, kLevelCount);
    ok &= writeList("level_combo", s_levelCombo, kLevelCount);
    ok &= Utils::setIntegerForKey("kill_totals_num", killTotalsNum_.get());
    ok &= writeList("plane_level", s_planeLevel, kPlaneCount);
    ok &= writeList("plane_energy", s_planeEnergy, kPlaneCount);
    ok &= Utils::setIntegerForKey("gold", gold_.get());
    ok &= Utils::setIntegerForKey("diamond", diamond_.get());
    ok &= Utils::setIntegerForKey("barbette_level", barbetteLevel_.get());
    ok &= Utils::setIntegerForKey("equiped_plane", currentEquipedPlane_);
    ok &= writeList("boss_state", s_bossState, kBossCount);
    ok &= writeList("toturial_color_state", s_toturialColorState, kColorCount);
    ok &= writeList("book_state", s_bookState, kBookCount);
    ok &= writeList("boss_life", s_bossLife, kBossCount);
    ok &= writeList("plane_ex", s_planeEx, kPlaneCount);
    ok &= Utils::setBoolForKey("music_mute", musicMute_);
    ok &= Utils::setBoolForKey("sound_mute", soundMute_);
    ok &= Utils::setBoolForKey(kFirstVisitKey, isFirstEnter_);
    ok &= batch.commit();
    if (!ok) engine::log("profile: could not write the settings file; progress is kept in memory only");
    return ok;
}

bool Profile::writeList(const char* key, const int* values, int count)
{
    return Utils::setStringForKey(key, listText(values, count));
}

void Profile::barbetteLevelUp()
{
    // The price is not taken here, and at level 4 the call changes nothing.
    barbetteLevel_.set(std::min(barbetteLevel_.get() + 1, kMaxBarbetteLevel));
}

void Profile::resetNewLevelData()
{
    resetCurrentScore();
    resetCurrentCombo();
    currentComboMax_ = 0;
    resetCurrentKillMonster();
}

bool Profile::isHavePlaneById(int id) const
{
    return id >= 0 && id < kPlaneCount && s_planeLevel[id] > 0;
}

bool Profile::isLevelDeblockingById(int id) const
{
    // A count is compared with an index: with 3 levels unlocked, ids 0, 1 and 2 pass and 3 does
    // not.
    return id < deblockingLevelsNum_;
}

void Profile::addPlaneEx()
{
    const int plane = currentEquipedPlane_;
    if (plane < 0 || plane >= kPlaneCount) return;
    // At 149 points the next one reaches 150: energy rises by one, up to 9, the points return to 0
    // and the profile is saved. Points in between stay in memory until some later save.
    if (++s_planeEx[plane] >= kPlaneExPerEnergy) {
        s_planeEnergy[plane] = std::min(s_planeEnergy[plane] + 1, kMaxPlaneEnergy);
        s_planeEx[plane] = 0;
        save();
    }
    if (s_planeEnergy[plane] >= kMaxPlaneEnergy) s_planeEx[plane] = 0;  // a full plane gathers none
}

void Profile::gameWin(int levelId)
{
    auto raiseBossLife = [](int boss) {
        // A life of 5 or 6 jumps straight to 7, the maximum, so winning the same level again
        // changes nothing.
        if (s_bossLife[boss] <= 6) s_bossLife[boss] = 7;
    };
    switch (levelId) {
        case 18: raiseBossLife(0); break;
        case 24: raiseBossLife(1); break;
        case 33: raiseBossLife(2); break;
        case 36:
            // This win marks bosses 1 and 2 as beaten; the three cases above raise life and leave
            // the boss states alone.
            for (int boss : {1, 2}) {
                if (s_bossState[boss] == 0) s_bossState[boss] = 1;
            }
            break;
        default: break;
    }
}

void Profile::markLevelWon(int levelId)
{
    if (levelId < 0 || levelId >= kLevelCount) return;
    s_levelsState[levelId] = 2;
    // Winning level 9 with 10 levels unlocked sets the count to 11, which opens level 10. Winning
    // level 3 again then leaves 11 as it is, since the count must not fall. The last level is left
    // out because no level follows it.
    if (deblockingLevelsNum_ <= levelId + 1 && levelId != kLevelCount - 1) deblockingLevelsNum_ = levelId + 2;
}

void Profile::markLevelPlayed(int levelId)
{
    // State 0 is the one that changes, so losing a level already won does not take its win away.
    if (levelId >= 0 && levelId < kLevelCount && s_levelsState[levelId] == 0) s_levelsState[levelId] = 1;
}

void Profile::recordLevelBest(int levelId, int score, int combo)
{
    if (levelId < 0 || levelId >= kLevelCount) return;
    s_levelScore[levelId] = std::max(s_levelScore[levelId], score);
    s_levelCombo[levelId] = std::max(s_levelCombo[levelId], combo);
}

int Profile::planeOfferedForUnlockedLevels(int unlockedLevels)
{
    // The argument is a count, not a level id: winning level 14 raises it to 16, which moves the
    // offer from plane 0 to plane 1.
    if (unlockedLevels >= 1 && unlockedLevels <= 15) return 0;
    if (unlockedLevels >= 16 && unlockedLevels <= 25) return 1;
    if (unlockedLevels >= 26 && unlockedLevels <= 45) return 2;
    return -1;
}

bool Profile::isRemindBuyBarbette() const
{
    return getCurrentBarbetteLevle() < kMaxBarbetteLevel && getTrueGold() >= Barbette::getUpGradeGold() &&
           getTrueDiamond() >= Barbette::getUpGradeDiamond();
}

bool Profile::isRemindBuyPlane() const
{
    const int plane = planeOfferedForUnlockedLevels(deblockingLevelsNum_);
    if (plane < 0 || isHavePlaneById(plane)) return false;
    // A plane sells for one currency and its price in the other is 0, so testing both is enough:
    // plane 1 needs 0 gold and 30 diamonds.
    return getTrueGold() >= Plane::getBuyGoldById(plane) && getTrueDiamond() >= Plane::getBuyDiamondById(plane);
}

bool Profile::isRemindUpgardePlane() const
{
    const int plane = currentEquipedPlane_;
    // The upgrade price is in gold alone, and no highest level ends this reminder.
    return plane >= 0 && plane < kPlaneCount && getTrueGold() >= Plane::getLevelUpGoldById(plane);
}

std::string Profile::listText(const int* values, int count)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 4);
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, so the text has no trailing comma and
        // splits back into exactly count pieces.
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

void Profile::parseListText(const std::string& text, int* values, int count)
{
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        bool isNumber = false;
        values[i] = xmlattr::leadingInt(piece.c_str(), isNumber);
        // The piece is stored before this test, so the last one, which has no comma after it,
        // still counts. With count 4, "5,x,7" gives 5, 0 and 7, and the fourth entry keeps its old
        // value.
        if (comma == std::string::npos) return;
        start = comma + 1;
    }
}
