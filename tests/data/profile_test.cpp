/*
 * Checks how the player's profile starts, changes, is saved and is read back by a later start. The
 * fixture gives each of its tests an empty settings directory and a fresh profile. A test then
 * changes the profile and saves it, or writes encoded strings straight into the store and flushes
 * them, and calls `reopen` to play the next start. Counters sit behind methods of the profile
 * object, while the plane, boss and level tables are static arrays that tests write directly. The
 * list text helpers are static too and are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/Profile.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "mi/util/Base64.h"
#include "mi/util/Utils.h"

namespace {

using datatest::ScratchSettings;
using engine::SettingsStore;

// A profile over scratch settings; `reopen` starts it again from what was stored.
class ProfileTest : public ::testing::Test {
protected:
    // `settings_` is constructed before this runs, so the profile reads the empty scratch
    // directory and not what an earlier test stored.
    void SetUp() override { Profile::initStatic(); }
    // Runs before `settings_` is destroyed, so the profile is released while the store still
    // points at the scratch directory.
    void TearDown() override { Profile::finalizeStatic(); }
    // Plays the next start of the game in the same process: the store is reloaded first, so that
    // `initStatic` builds the profile from what was stored. Tests that write keys by hand flush
    // them beforehand. Use the returned pointer afterwards, as one taken earlier may belong to the
    // previous profile.
    Profile* reopen()
    {
        SettingsStore::shared().reload();
        Profile::initStatic();
        return Profile::sharedProfile();
    }
    Profile* profile() const { return Profile::sharedProfile(); }

    // Holds the scratch directory for the whole test, so a save and the `reopen` after it see the
    // same settings file.
    ScratchSettings settings_;
};

// The marker is written by the start itself, without a save. The missing gold key shows that the
// defaults live in memory and are not written out with it.
TEST_F(ProfileTest, TheFirstRunKeepsTheDefaultsAndWritesTheMarker)
{
    EXPECT_TRUE(profile()->getIsFirstEnter());
    EXPECT_TRUE(SettingsStore::shared().getBoolForKey("isHaveSaveFileXml"));
    EXPECT_FALSE(SettingsStore::shared().hasKey("gold"));
    EXPECT_EQ(profile()->getDeblockingLevelsNum(), 1);
    EXPECT_EQ(profile()->getDeblockingColorNum(), 0);
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), -1);
    EXPECT_EQ(profile()->getLoginType(), 7);
    EXPECT_EQ(profile()->getLearningClorIndex(), -1);
    EXPECT_EQ(std::vector<int>(Profile::s_bossLife, Profile::s_bossLife + 3), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(profile()->getTrueGold(), 0);

    // Nothing saved yet: the next start is still the first visit, with its gift to come.
    EXPECT_TRUE(reopen()->getIsFirstEnter());
}

TEST_F(ProfileTest, TheFirstVisitLastsUntilTheGiftIsHandedOut)
{
    // Saved while the first visit is still on (the game sent to the background in the intro).
    ASSERT_TRUE(profile()->save());
    EXPECT_TRUE(reopen()->getIsFirstEnter());
    // The title menu has handed out the gift.
    profile()->setIsFirstEnter(false);
    ASSERT_TRUE(profile()->save());
    EXPECT_FALSE(reopen()->getIsFirstEnter());
    // A second restart shows that the flag stays off for good, not just for the start right after
    // the save.
    EXPECT_FALSE(reopen()->getIsFirstEnter());
}

TEST_F(ProfileTest, ASaveWithProgressButNoFirstVisitKeyIsPastItsFirstVisit)
{
    // As the game stored profiles before it kept the first visit.
    SettingsStore::shared().setStringForKey("gold", SaveData(std::string("2600")));
    // The stored progress alone has to end the first visit here, since no first visit key is
    // written; otherwise an old player would count as new.
    SettingsStore::shared().setStringForKey("deblocking_level_num", SaveData(std::string("3")));
    ASSERT_TRUE(SettingsStore::shared().flush());
    Profile* old = reopen();
    EXPECT_FALSE(old->getIsFirstEnter());
    EXPECT_EQ(old->getTrueGold(), 2600);
}

TEST_F(ProfileTest, SaveStoresThePlainValuesEncoded)
{
    profile()->addGold(2600);
    profile()->addDiamond(15);
    Profile::s_planeLevel[0] = 1;
    profile()->setMusicMute(true);
    ASSERT_TRUE(profile()->save());
    auto& store = SettingsStore::shared();
    // Compared in encoded form, which pins the stored text itself; the lines below decode first
    // and check the plain value.
    EXPECT_EQ(store.getStringForKey("gold"), SaveData(std::string("2600")));
    EXPECT_EQ(ParseData(store.getStringForKey("diamond")), "15");
    EXPECT_EQ(ParseData(store.getStringForKey("plane_level")), "1,0,0");
    EXPECT_EQ(ParseData(store.getStringForKey("boss_life")), "5,5,5");
    EXPECT_EQ(ParseData(store.getStringForKey("music_mute")), "1");
    // 45 levels with a one-digit state each and 44 commas between them: 89 characters.
    EXPECT_EQ(ParseData(store.getStringForKey("level_state")).size(), 45u * 2 - 1);
}

TEST_F(ProfileTest, ReadsBackEverythingItSaved)
{
    Profile* p = profile();
    p->setIsFirstEnter(false);
    p->setIsLeftHander(true);
    p->setDeblockingColorNum(7);
    p->setDeblockingLevelsNum(12);
    p->setHighScore(98765);
    p->setComboMax(41);
    p->setKillTotalsNum(1234);
    p->addGold(5000);
    p->addDiamond(-3);
    p->barbetteLevelUp();
    p->barbetteLevelUp();
    p->setCurrentEquipedPlane(2);
    p->setSoundMute(true);
    // The won levels are 2, 5 and 8. Winning level 8 calls for levels 0 to 9 to be open, which the
    // 12 unlocked above already covers, so the start has no reason to raise that count.
    for (int i = 0; i < Profile::kLevelCount; ++i) {
        // Won levels (2) only among the unlocked ones, as play leaves them.
        Profile::s_levelsState[i] = i < 10 ? i % 3 : i % 2;
        Profile::s_levelScore[i] = i * 1000;
        Profile::s_levelCombo[i] = i;
    }
    // A level above 0 makes plane 2 an owned one. Without it the equipped plane would read back as
    // -1.
    Profile::s_planeLevel[2] = 4;
    Profile::s_planeEnergy[2] = 9;
    Profile::s_planeEx[1] = 77;
    Profile::s_bossState[0] = 1;
    Profile::s_bossLife[0] = 7;
    Profile::s_toturialColorState[19] = 1;
    Profile::s_bookState[3] = 1;
    ASSERT_TRUE(p->save());

    Profile* q = reopen();
    EXPECT_FALSE(q->getIsFirstEnter());
    EXPECT_TRUE(q->getIsLeftHander());
    EXPECT_EQ(q->getDeblockingColorNum(), 7);
    EXPECT_EQ(q->getDeblockingLevelsNum(), 12);
    EXPECT_EQ(q->getHighScore(), 98765);
    EXPECT_EQ(q->getComboMax(), 41);
    EXPECT_EQ(q->getKillTotalsNum(), 1234);
    EXPECT_EQ(q->getTrueGold(), 5000);
    // Money below zero can only come from a damaged file: it reads as none.
    EXPECT_EQ(q->getTrueDiamond(), 0);
    EXPECT_EQ(q->getCurrentBarbetteLevle(), 2);
    EXPECT_EQ(q->getCurrentEquipedPlane(), 2);
    EXPECT_TRUE(q->getSoundMute());
    EXPECT_FALSE(q->getMusicMute());
    // From the loop above: 8 % 3 is 2, 43 % 2 is 1, and level 44 scored 44 * 1000.
    EXPECT_EQ(Profile::s_levelsState[8], 2);
    EXPECT_EQ(Profile::s_levelsState[43], 1);
    EXPECT_EQ(Profile::s_levelScore[44], 44000);
    EXPECT_EQ(Profile::s_levelCombo[10], 10);
    EXPECT_EQ(Profile::s_planeLevel[2], 4);
    EXPECT_EQ(Profile::s_planeEnergy[2], 9);
    EXPECT_EQ(Profile::s_planeEx[1], 77);
    EXPECT_EQ(Profile::s_bossState[0], 1);
    EXPECT_EQ(Profile::s_bossLife[0], 7);
    EXPECT_EQ(Profile::s_toturialColorState[19], 1);
    EXPECT_EQ(Profile::s_bookState[3], 1);
}

TEST(ProfileListText, JoinsWithSingleCommas)
{
    const int values[] = {1, 0, -2};
    EXPECT_EQ(Profile::listText(values, 3), "1,0,-2");
    // The count decides how much of the array is written, and a single entry gets no comma.
    EXPECT_EQ(Profile::listText(values, 1), "1");
}

TEST(ProfileListText, ParsesTooFewOrTooManyPiecesAndNonNumbers)
{
    struct Case {
        std::string text;
        std::vector<int> expected;  // over a list of three holding 5, 5, 5
    };
    // Numbers too large for an int stop at its maximum. The last text is five characters long with
    // a zero byte after the 1: that byte ends the number but not the text, so the comma behind it
    // still separates and the second entry becomes 2.
    const Case cases[] = {
        {"2,1", {2, 1, 5}},           // missing pieces keep their defaults
        {"1,2,3,4,5", {1, 2, 3}},     // extra pieces are ignored
        {"", {0, 5, 5}},              // the empty text is one empty piece
        {"x,7,", {0, 7, 0}},          // a trailing comma is a trailing empty piece
        {"1,,3", {1, 0, 3}},
        {" 4,+5,-6", {4, 5, -6}},
        {"12abc,9", {12, 9, 5}},      // the leading number of a piece
        {"99999999999,1", {2147483647, 1, 5}},
        {std::string("1\0" "9,2", 5), {1, 2, 5}},
    };
    for (const auto& c : cases) {
        // Refilled for each case, so a 5 in the result means that the parser left the entry alone.
        int values[3] = {5, 5, 5};
        Profile::parseListText(c.text, values, 3);
        EXPECT_EQ(std::vector<int>(values, values + 3), c.expected) << c.text;
    }
}

TEST_F(ProfileTest, CorruptOrMissingStoredValuesReadAsZeroFalseOrAnEmptyList)
{
    auto& store = SettingsStore::shared();
    store.setStringForKey("gold", "@@not base64@@");
    store.setStringForKey("diamond", SaveData(std::string("lots")));
    store.setStringForKey("deblocking_level_num", SaveData(std::string("0")));
    store.setStringForKey("deblocking_color_num", "%%%");
    store.setStringForKey("music_mute", SaveData(std::string("true")));  // only "1" is true
    store.setStringForKey("plane_level", SaveData(std::string("2,1")));
    // Given to `parseListText`, the empty text would turn the first entry into 0. The 5, 5, 5
    // expected below pins that a boss does not start with that 0.
    store.setStringForKey("boss_life", "!!");                             // decodes to the empty text
    store.setStringForKey("level_state", SaveData(std::string("2,garbage,1")));
    store.setStringForKey("barbette_level", SaveData(std::string("99")));
    store.setStringForKey("equiped_plane", SaveData(std::string("7")));
    store.setStringForKey("book_state", "~~~~");
    store.flush();

    // Has to exist before `reopen`, because the range messages are logged while the profile reads
    // its values.
    engine::ScopedLogCapture log;
    Profile* p = reopen();
    EXPECT_EQ(p->getTrueGold(), 0);
    EXPECT_EQ(p->getTrueDiamond(), 0);
    EXPECT_EQ(p->getDeblockingLevelsNum(), 2) << "level 0 is won, so level 1 is open";
    EXPECT_EQ(p->getDeblockingColorNum(), 0);
    EXPECT_FALSE(p->getMusicMute());
    EXPECT_EQ(std::vector<int>(Profile::s_planeLevel, Profile::s_planeLevel + 3), (std::vector<int>{2, 1, 0}));
    // Not Base64: the defaults stay (a boss never starts with less than its default life).
    EXPECT_EQ(std::vector<int>(Profile::s_bossLife, Profile::s_bossLife + 3), (std::vector<int>{5, 5, 5}));
    // The unreadable middle piece becomes 0 without shifting the 1 after it, and the fourth level,
    // which has no piece, keeps its default.
    EXPECT_EQ(std::vector<int>(Profile::s_levelsState, Profile::s_levelsState + 4), (std::vector<int>{2, 0, 1, 0}));
    EXPECT_EQ(Profile::s_bookState[0], 0);
    // Values that index the barbette and plane tables are kept inside them.
    EXPECT_EQ(p->getCurrentBarbetteLevle(), 0);
    EXPECT_EQ(p->getCurrentEquipedPlane(), -1);
    EXPECT_TRUE(log.contains("stored barbette_level 99 is out of range"));
    EXPECT_TRUE(log.contains("stored equiped_plane 7 is out of range"));
    EXPECT_EQ(p->getTrueCurrentSocre(), 0);
}

TEST_F(ProfileTest, ASecondStartAfterAFirstClosedBeforeAnySaveEquipsNoPlane)
{
    // The first start wrote only its marker.
    ASSERT_TRUE(SettingsStore::shared().getBoolForKey("isHaveSaveFileXml"));
    // The marker is there but the plane key is not. The missing key must not read as 0, because 0
    // is the index of a real plane.
    Profile* second = reopen();
    EXPECT_EQ(second->getCurrentEquipedPlane(), -1);
}

TEST_F(ProfileTest, TheEquippedPlaneIsOneThePlayerOwns)
{
    struct Case {
        const char* planeLevels;
        const char* equipped;
        int expected;
    };
    // A plane is owned when its level is above 0. The third row shows that index 0 is a plane like
    // the others, the last that -1 stays "none" even when a plane is owned.
    const Case cases[] = {
        {"0,3,0", "1", 1},
        {"0,0,0", "1", -1},  // stored, but never bought
        {"2,0,0", "0", 0},
        {"0,0,0", "0", -1},
        {"2,0,0", "-1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.planeLevels) + " / " + c.equipped);
        // Releases the previous case's profile before its keys are overwritten; `reopen` then
        // starts a new one, and `TearDown` releases the last.
        Profile::finalizeStatic();
        auto& store = SettingsStore::shared();
        store.setStringForKey("plane_level", SaveData(std::string(c.planeLevels)));
        store.setStringForKey("equiped_plane", SaveData(std::string(c.equipped)));
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(reopen()->getCurrentEquipedPlane(), c.expected);
    }
}

TEST_F(ProfileTest, APlaneRaisedPastTheHangarsLastLevelKeepsItsLevel)
{
    // An out-of-range barbette level falls back to 0, but a plane level must not: at 0 the plane
    // would no longer be owned and would be unequipped as well.
    Profile::s_planeLevel[2] = 23;
    profile()->setCurrentEquipedPlane(2);
    ASSERT_TRUE(profile()->save());
    Profile* again = reopen();
    EXPECT_EQ(Profile::s_planeLevel[2], 23);
    EXPECT_EQ(again->getCurrentEquipedPlane(), 2);
}

TEST_F(ProfileTest, ADamagedValueKeepsWhatItsDecodablePartHolds)
{
    // "MTIz" is 123; the rest cannot be decoded. The Utils getters read the same.
    auto& store = SettingsStore::shared();
    store.setStringForKey("gold", "MTIz!");
    // Four Base64 characters carry three bytes, so the part kept here decodes to "4,1". The third
    // entry is then missing and keeps its default 0.
    store.setStringForKey("plane_level", SaveData(std::string("4,1,0")).substr(0, 4) + "*garbage");
    ASSERT_TRUE(store.flush());
    ASSERT_EQ(Utils::getIntegerForKey("gold"), 123);
    engine::ScopedLogCapture log;
    reopen();
    EXPECT_EQ(profile()->getTrueGold(), 123);
    EXPECT_EQ(std::vector<int>(Profile::s_planeLevel, Profile::s_planeLevel + 3), (std::vector<int>{4, 1, 0}));
    EXPECT_TRUE(log.contains("stored gold is not clean Base64"));
}

TEST_F(ProfileTest, PlaneExperienceTurnsIntoEnergyUntilThePlaneIsFull)
{
    Profile* p = profile();
    p->addPlaneEx();  // no plane equipped: nothing
    EXPECT_EQ(Profile::s_planeEx[0] + Profile::s_planeEx[1] + Profile::s_planeEx[2], 0);

    p->setCurrentEquipedPlane(1);
    // One step below full energy and two points short of the 150 that make a step, so the next two
    // calls cover both sides of the change.
    Profile::s_planeEnergy[1] = 8;
    Profile::s_planeEx[1] = 148;
    p->addPlaneEx();
    EXPECT_EQ(Profile::s_planeEx[1], 149);
    // A point that completes no energy step changes memory only; nothing is stored yet.
    EXPECT_FALSE(SettingsStore::shared().hasKey("plane_energy"));
    p->addPlaneEx();  // the 150th point
    EXPECT_EQ(Profile::s_planeEnergy[1], 9);
    EXPECT_EQ(Profile::s_planeEx[1], 0);
    EXPECT_EQ(ParseData(SettingsStore::shared().getStringForKey("plane_energy")), "0,9,0");  // saved at once
    p->addPlaneEx();
    EXPECT_EQ(Profile::s_planeEx[1], 0);  // a full plane gathers none
    EXPECT_EQ(Profile::s_planeEnergy[1], 9);
}

TEST_F(ProfileTest, CountersAndLevelsStayInsideTheirLimits)
{
    Profile* p = profile();
    // Six calls, but the level stops at 4, the highest.
    for (int i = 0; i < 6; ++i) p->barbetteLevelUp();
    EXPECT_EQ(p->getCurrentBarbetteLevle(), 4);

    p->addGold(2147483000);
    // The plain sum, 4294966000, does not fit an int and would wrap to -1296.
    p->addGold(2147483000);
    EXPECT_EQ(p->getTrueGold(), 2147483647);  // saturates instead of wrapping
    p->addGold(-2147483647);
    EXPECT_EQ(p->getTrueGold(), 0);

    p->addCurrentScore(120);
    p->addCurrentCombo(3);
    p->addCurrentKilledMonster();
    p->setCurrentComboMax(3);
    p->resetNewLevelData();
    // One sum stands for all four counters: each was raised above zero before the reset, so one
    // left over would show.
    EXPECT_EQ(p->getTrueCurrentSocre() + p->getTrueCurrentCombo() + p->getTrueCurrentKilledMonster() +
                  p->getCurrentComboMax(),
              0);

    // This is a count, while levels are numbered from 0: 3 means that levels 0, 1 and 2 are open.
    p->setDeblockingLevelsNum(3);
    EXPECT_TRUE(p->isLevelDeblockingById(2));
    EXPECT_FALSE(p->isLevelDeblockingById(3));
    Profile::s_planeLevel[2] = 1;
    EXPECT_TRUE(p->isHavePlaneById(2));
    EXPECT_FALSE(p->isHavePlaneById(0));
    // There are three planes, so id 5 has to give false without reading past the table.
    EXPECT_FALSE(p->isHavePlaneById(5));
}

TEST_F(ProfileTest, WinningCertainLevelsStrengthensOrRetiresBosses)
{
    struct Case {
        int level;
        std::vector<int> lifeBefore, lifeAfter, stateAfter;
    };
    // The life is set to 7, not raised by a fixed step: level 18 takes 5 to 7 and level 24 takes 6
    // to 7. Level 36 leaves the lives alone and sets the state of the last two bosses to 1.
    const Case cases[] = {
        {18, {5, 5, 5}, {7, 5, 5}, {0, 0, 0}},
        {18, {7, 5, 5}, {7, 5, 5}, {0, 0, 0}},  // twice: still 7
        {24, {5, 6, 5}, {5, 7, 5}, {0, 0, 0}},
        {33, {5, 5, 9}, {5, 5, 9}, {0, 0, 0}},  // above 6 is left alone
        {36, {5, 5, 5}, {5, 5, 5}, {0, 1, 1}},
        {44, {5, 5, 5}, {5, 5, 5}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        for (int b = 0; b < 3; ++b) {
            // Both tables are static and `gameWin` changes them, so each case sets them anew.
            Profile::s_bossLife[b] = c.lifeBefore[static_cast<std::size_t>(b)];
            Profile::s_bossState[b] = 0;
        }
        profile()->gameWin(c.level);
        EXPECT_EQ(std::vector<int>(Profile::s_bossLife, Profile::s_bossLife + 3), c.lifeAfter) << c.level;
        EXPECT_EQ(std::vector<int>(Profile::s_bossState, Profile::s_bossState + 3), c.stateAfter) << c.level;
    }
}

TEST_F(ProfileTest, WinningUnlocksTheNextLevelExceptAfterTheLast)
{
    Profile* p = profile();
    p->markLevelWon(0);
    EXPECT_EQ(Profile::s_levelsState[0], 2);
    EXPECT_EQ(p->getDeblockingLevelsNum(), 2);
    p->markLevelWon(0);  // replaying an early level unlocks nothing new
    EXPECT_EQ(p->getDeblockingLevelsNum(), 2);

    // With 45 levels, a count of 45 means all are open, and winning level 44 must not push it to
    // 46.
    p->setDeblockingLevelsNum(45);
    p->markLevelWon(44);
    EXPECT_EQ(p->getDeblockingLevelsNum(), 45);
    EXPECT_EQ(Profile::s_levelsState[44], 2);

    p->markLevelPlayed(3);
    EXPECT_EQ(Profile::s_levelsState[3], 1);
    p->markLevelPlayed(0);  // a won level stays won
    EXPECT_EQ(Profile::s_levelsState[0], 2);

    // Score and combo keep their best separately: 500 stays from the first run, 9 comes from the
    // second.
    p->recordLevelBest(3, 500, 7);
    p->recordLevelBest(3, 300, 9);
    EXPECT_EQ(Profile::s_levelScore[3], 500);
    EXPECT_EQ(Profile::s_levelCombo[3], 9);
    p->markLevelWon(45);  // outside the table: ignored
    p->recordLevelBest(-1, 1, 1);
}

TEST_F(ProfileTest, AMissingOrLowUnlockedCountIsRebuiltFromTheWonLevels)
{
    auto& store = SettingsStore::shared();
    std::string states;
    // The text starts "2,2,2,2,2,0". The first entry gets no comma, since a leading one would make
    // an empty first piece and shift the states by one level.
    for (int i = 0; i < Profile::kLevelCount; ++i) states += std::string(i ? "," : "") + (i < 5 ? "2" : "0");
    for (const char* count : {"", "1", "9"}) {
        SCOPED_TRACE(count);
        store.setStringForKey("level_state", SaveData(states));
        // "": a value that reads as nothing, as a lost key does.
        store.setStringForKey("deblocking_level_num", *count ? SaveData(std::string(count)) : "");
        store.flush();
        Profile* p = reopen();
        // Five won: levels 0 to 5 open; a larger stored count stays.
        EXPECT_EQ(p->getDeblockingLevelsNum(), std::string(count) == "9" ? 9 : 6);
    }
}

TEST_F(ProfileTest, PurchaseRemindersNeedTheMoneyAndSomethingToBuy)
{
    Profile* p = profile();
    EXPECT_FALSE(p->isRemindBuyBarbette());
    p->addGold(2700);
    EXPECT_TRUE(p->isRemindBuyBarbette());  // level 0 -> 1 costs 2700 gold
    // Raises the level without taking payment: the 2700 gold are still there for the plane upgrade
    // check further down.
    p->barbetteLevelUp();
    EXPECT_FALSE(p->isRemindBuyBarbette());  // now 20 diamonds
    p->addDiamond(20);
    EXPECT_TRUE(p->isRemindBuyBarbette());
    // From level 1 to 4. The 1000 diamonds added next rule out a lack of money, so the highest
    // level is what ends the reminder.
    for (int i = 0; i < 3; ++i) p->barbetteLevelUp();
    p->addDiamond(1000);
    EXPECT_FALSE(p->isRemindBuyBarbette());  // the highest level

    struct Case {
        int unlocked;
        int plane;
    };
    // The rows sit on the edges of the ranges: 1 to 15 unlocked levels offer plane 0, 16 to 25
    // plane 1, 26 to 45 plane 2, and counts outside them none.
    const Case offers[] = {{0, -1}, {1, 0}, {15, 0}, {16, 1}, {25, 1}, {26, 2}, {45, 2}, {46, -1}};
    for (const auto& c : offers) EXPECT_EQ(Profile::planeOfferedForUnlockedLevels(c.unlocked), c.plane) << c.unlocked;

    p->setDeblockingLevelsNum(16);  // plane 1: 30 diamonds
    EXPECT_TRUE(p->isRemindBuyPlane());
    // Owning the offered plane ends the reminder, though the diamonds would still pay for it.
    Profile::s_planeLevel[1] = 1;
    EXPECT_FALSE(p->isRemindBuyPlane());

    EXPECT_FALSE(p->isRemindUpgardePlane());  // none equipped
    p->setCurrentEquipedPlane(1);
    EXPECT_TRUE(p->isRemindUpgardePlane());  // 400 gold, 2700 owned
    // Leaves 200 gold, short of the 400 the upgrade costs.
    p->addGold(-2500);
    EXPECT_FALSE(p->isRemindUpgardePlane());
}

TEST_F(ProfileTest, MoneyIsNotHeldAsThePlainNumberInMemory)
{
    Profile* p = profile();
    const int amounts[] = {123457, 2600, 99999};
    for (int amount : amounts) {
        // Adds the difference, so the total lands on the amount: the second round adds 2600 -
        // 123457 = -120857.
        p->addGold(amount - p->getTrueGold());
        ASSERT_EQ(p->getTrueGold(), amount);
        const auto* bytes = reinterpret_cast<const unsigned char*>(p);
        const std::size_t size = sizeof(Profile);
        bool found = false;
        // Tries each byte offset, not just aligned ones, and stops where a whole int no longer
        // fits. Copying with memcpy keeps the unaligned reads valid. The scan covers the object's
        // own bytes, not the static tables or memory it points to.
        for (std::size_t i = 0; i + sizeof(int) <= size; ++i) {
            int value;
            std::memcpy(&value, bytes + i, sizeof value);
            found |= value == amount;
        }
        EXPECT_FALSE(found) << amount;
    }
}

}  // namespace
