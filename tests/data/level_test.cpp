/*
 * Builds levels with waves from XML and checks three things: where dialog lines are filed, which
 * list the profile's states select, and how waves create monsters. Dialogs are filed while the
 * levels load, so the dialog table has to be loaded first. Monsters are created later, on each
 * call of getMonsterArray, and take their colours from Color's unlocked groups, so tests that look
 * at colours load and classify those beforehand. The selecting getters read Profile's static
 * arrays when called, whereas a level's own state is copied at load.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/Color.h"
#include "data/DataTestSupport.h"
#include "data/Dialog.h"
#include "data/GameData.h"
#include "data/Level.h"
#include "data/Monster.h"
#include "data/TableFixtures.h"
#include "data/Wave.h"
#include "engine/base/Log.h"
#include "mi/util/Random.h"

namespace {

using namespace datatest;

// These seven fields decide where a line is filed. In the running game boss_state -1 means no
// boss, 0 alive and 1 dead; level_state runs from 0 (first visit) over 1 (not won) to 2 (won);
// wave_pos is 0 before the wave and 1 at its end.
std::string dialogXml(int id, int level, int type, int bossState, int wave, int levelState, int wavePos)
{
    return element("dialog", with(dialogAttributes(), {{"id", std::to_string(id)},
                                                       {"level", std::to_string(level)},
                                                       {"type", std::to_string(type)},
                                                       {"boss_state", std::to_string(bossState)},
                                                       {"wave", std::to_string(wave)},
                                                       {"level_state", std::to_string(levelState)},
                                                       {"wave_pos", std::to_string(wavePos)}}));
}

// Takes just the differences from the fixture's attributes. Several waves made without an id
// change share one id, and the tests still tell them apart because getWave goes by position.
std::string waveXml(std::initializer_list<std::pair<std::string, std::string>> changes)
{
    return element("wave", with(waveAttributes(), changes));
}

// The wave elements become children of the level element, and their order in the text gives each
// wave its index.
std::string levelXml(int id, const std::string& waves)
{
    return element("level", with(levelAttributes(), {{"id", std::to_string(id)}}), waves);
}

// Three usable colours followed by the black row. Tests unlock exactly 3, which gives type 11 red
// and blue, gives type 32 a single colour, and leaves black out.
std::string palette()
{
    auto color = [](int id, const char* r, const char* g, const char* b, const char* type) {
        return element("color", with(colorAttributes(), {{"id", std::to_string(id)}, {"r", r}, {"g", g}, {"b", b},
                                                         {"type", type}}));
    };
    return table(color(0, "255", "0", "0", "11") + color(1, "0", "0", "255", "11") +
                 color(2, "255", "166", "255", "32") + color(3, "0", "0", "0", "0"));
}

class LevelTable : public ::testing::Test {
protected:
    // Dialogs, levels and colours live in static tables; clearing them keeps a test from sorting
    // the previous test's lines into its own levels.
    void TearDown() override { GameData::finalizeAll(); }

    // Where each dialog id ended up: the level's lists and the waves' slots.
    static std::map<int, std::set<std::string>> placements(const Level* level)
    {
        // A dialog that was filed nowhere gets no entry at all, so the caller has to treat a
        // missing key as the empty set.
        std::map<int, std::set<std::string>> where;
        auto note = [&where](engine::Array* list, const std::string& name) {
            // The lists hold plain Ref pointers; the cast is valid because the lists passed in
            // contain Dialog objects.
            for (engine::Ref* item : *list) where[static_cast<Dialog*>(item)->getId()].insert(name);
        };
        note(level->getDailogsFirstEnterGameFailedArray(), "failed:first");
        note(level->getDailogsHaveNotWinGameFailedArray(), "failed:notWon");
        note(level->getDailogsWinedGameFailedArray(), "failed:won");
        note(level->getDialogsGameRunningBossAliveArray(), "running:alive");
        note(level->getDialogsGameRunningBossDeadArray(), "running:dead");
        note(level->getDialogsGameRunningNoneBossArray(), "running:none");
        // The slot index for the boss is the file's boss_state plus 1. Dialog 2 below has
        // boss_state 0, level_state 1 and wave_pos 1 in wave 1, so it is found at
        // getDialogArray(1, 1, 1) and labelled "wave1:A1E".
        const char* bosses[] = {"N", "A", "D"};
        for (int w = 0; w < static_cast<int>(level->getWavesArray()->count()); ++w)
            for (int b = 0; b < Wave::kBossConditions; ++b)
                for (int s = 0; s < Wave::kLevelStates; ++s)
                    for (int p = 0; p < Wave::kPositions; ++p)
                        note(level->getWave(w)->getDialogArray(b, s, p), "wave" + std::to_string(w) + ":" + bosses[b] +
                                                                            std::to_string(s) + (p ? "E" : "B"));
        return where;
    }

    ScopedProfile profile_;
};

TEST_F(LevelTable, SortsTheDialogsIntoTheLevelsAndWavesLists)
{
    // The expected set may name two places, since a line for the running game goes into a list of
    // the level and, independently, into a slot of its wave. A null logLine means that no message
    // is looked for.
    struct Case {
        int id, level, type, bossState, wave, levelState, wavePos;
        std::set<std::string> where;
        const char* logLine;
    };
    const Case cases[] = {
        {1, 0, 0, -1, 0, 0, 0, {"running:none", "wave0:N0B"}, nullptr},
        {2, 0, 0, 0, 1, 1, 1, {"running:alive", "wave1:A1E"}, nullptr},
        {3, 0, 0, 1, 1, 2, 0, {"running:dead", "wave1:D2B"}, nullptr},
        {4, 0, 1, -1, 0, 2, 0, {"failed:won"}, nullptr},
        {5, 0, 1, -1, 0, 0, 0, {"failed:first"}, nullptr},
        {6, 0, 1, 0, 3, 1, 9, {"failed:notWon"}, nullptr},  // failed-game lines ignore wave fields
        {7, 0, 0, 5, 0, 0, 0, {}, nullptr},                  // unknown boss state: dropped silently
        {8, 0, 1, -1, 0, 7, 0, {}, nullptr},                 // unknown level state: dropped silently
        {9, 0, 3, -1, 0, 0, 0, {}, "The dialog's Type was wrong,the type is 3-----ID is9!"},
        {10, 0, 0, -1, 0, 0, 2, {"running:none"}, "dialog's type is error!!Id:10"},
        {11, 0, 0, -1, 0, 4, 0, {"running:none"}, "dialog's level state is error!!Id:11"},
        {12, 0, 0, -1, 5, 0, 0, {"running:none"}, "dialog's wave 5 is not a wave of level 0!!Id:12"},
        {13, 1, 0, -1, 0, 0, 0, {}, nullptr},                // another level's line
        {14, 0, 0, -1, 0, 0, 0, {"running:none", "wave0:N0B"}, nullptr},
    };
    // All lines go into one table, so the test also shows that a rejected line doesn't keep later
    // ones, such as 14, from being filed.
    std::string dialogs;
    for (const auto& c : cases) dialogs += dialogXml(c.id, c.level, c.type, c.bossState, c.wave, c.levelState, c.wavePos);
    ASSERT_TRUE(Dialog::initFromData(table(dialogs), true));

    // The capture starts after the dialogs are loaded, so it sees just what loading the levels
    // logs.
    engine::ScopedLogCapture log;
    ASSERT_TRUE(Level::initFromData(table(levelXml(0, waveXml({}) + waveXml({{"id", "1"}, {"boss_id", "2"}}))), true));
    const auto where = placements(Level::getLevelById(0));
    for (const auto& c : cases) {
        const auto it = where.find(c.id);
        EXPECT_EQ(it == where.end() ? std::set<std::string>{} : it->second, c.where) << "dialog " << c.id;
        if (c.logLine) {
            EXPECT_EQ(log.count(c.logLine), 1) << log.text();
        }
    }
    EXPECT_EQ(log.count("dialog"), 4) << log.text();  // nothing else was reported

    // Lines keep the order of the dialog table.
    EXPECT_EQ(ids<Dialog>(Level::getLevelById(0)->getWave(0)->getBossN_LevelUn_PosB_DiaArray()),
              (std::vector<int>{1, 14}));
}

TEST_F(LevelTable, WaveLinesFollowTheProfilesBossAndLevelStates)
{
    ASSERT_TRUE(Dialog::initFromData(
        table(dialogXml(1, 0, 0, -1, 0, 0, 0) + dialogXml(2, 0, 0, 0, 1, 2, 0) + dialogXml(3, 0, 0, 1, 1, 2, 1)), true));
    ASSERT_TRUE(Level::initFromData(table(levelXml(0, waveXml({}) + waveXml({{"id", "1"}, {"boss_id", "2"}}))), true));
    const Wave* plain = Level::getLevelById(0)->getWave(0);
    const Wave* bossWave = Level::getLevelById(0)->getWave(1);

    // Compares pointers: the getter has to hand out the stored list itself, not a copy with the
    // same lines. Level state is still 0 here, hence the Un lists.
    EXPECT_EQ(plain->getBeforeWaveDialogsArray(), plain->getBossN_LevelUn_PosB_DiaArray());
    EXPECT_EQ(plain->getWaveEndDialogsArray(), plain->getBossN_LevelUn_PosE_DiaArray());

    struct Case {
        int bossState, levelState;
        engine::Array* before;
        engine::Array* end;
    };
    // Boss state 0 selects the A lists and 1 the D lists; level state 0, 1 and 2 select Un, Pg and
    // Pd. A value outside these ranges gives null instead of an empty list, so a caller has to
    // check before it iterates.
    const Case cases[] = {
        {0, 2, bossWave->getBossA_LevelPd_PosB_DiaArray(), bossWave->getBossA_LevelPd_PosE_DiaArray()},
        {1, 2, bossWave->getBossD_LevelPd_PosB_DiaArray(), bossWave->getBossD_LevelPd_PosE_DiaArray()},
        {1, 0, bossWave->getBossD_LevelUn_PosB_DiaArray(), bossWave->getBossD_LevelUn_PosE_DiaArray()},
        {0, 1, bossWave->getBossA_LevelPg_PosB_DiaArray(), bossWave->getBossA_LevelPg_PosE_DiaArray()},
        {2, 0, nullptr, nullptr},  // a boss state the game never writes
        {0, 3, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Index 2 is the wave's boss_id and index 0 the level's id. Both are written after
        // loading, which shows that the choice is made at the call and not stored in the wave.
        Profile::s_bossState[2] = c.bossState;
        Profile::s_levelsState[0] = c.levelState;
        EXPECT_EQ(bossWave->getBeforeWaveDialogsArray(), c.before) << c.bossState << "/" << c.levelState;
        EXPECT_EQ(bossWave->getWaveEndDialogsArray(), c.end) << c.bossState << "/" << c.levelState;
    }
    Profile::s_bossState[2] = 1;
    Profile::s_levelsState[0] = 2;
    EXPECT_EQ(ids<Dialog>(bossWave->getWaveEndDialogsArray()), std::vector<int>{3});
}

TEST_F(LevelTable, FailedGameLinesFollowTheProfilesLevelState)
{
    // One failed-game line per level state, with id = state + 1, so the id that comes back tells
    // which list was chosen.
    ASSERT_TRUE(Dialog::initFromData(table(dialogXml(1, 0, 1, -1, 0, 0, 0) + dialogXml(2, 0, 1, -1, 0, 1, 0) +
                                           dialogXml(3, 0, 1, -1, 0, 2, 0)),
                                     true));
    ASSERT_TRUE(Level::initFromData(table(levelXml(0, waveXml({}))), true));
    const Level* level = Level::getLevelById(0);
    const int expected[] = {1, 2, 3};
    for (int state = 0; state < 3; ++state) {
        Profile::s_levelsState[0] = state;
        EXPECT_EQ(ids<Dialog>(level->getGameFailedDialogArray()), std::vector<int>{expected[state]});
    }
    Profile::s_levelsState[0] = 9;
    // An unknown level state gives null here too, not an empty list.
    EXPECT_EQ(level->getGameFailedDialogArray(), nullptr);
}

TEST_F(LevelTable, BuildsTheWavesMonstersFromItsTenCounts)
{
    // The order counts: the colours must be loaded, the unlocked count set and the groups built
    // before a monster asks for a colour. With empty groups randomColorByType would fall back to
    // black.
    ASSERT_TRUE(Color::initFromData(palette(), true));
    profile_->setDeblockingColorNum(3);
    Color::classifyColor();
    // The declared total of 9 deliberately disagrees with the separate counts, which add up to 2 +
    // 1 + 1 = 4, so the test can tell which of them is in use.
    ASSERT_TRUE(Level::initFromData(
        table(levelXml(0, waveXml({{"monster_num", "9"},
                                   {"monster_num_type_single", "2"},
                                   {"monster_num_type_three_double", "1"},
                                   {"bigger_monster_num_type_single", "1"}}))),
        true));
    Wave* wave = Level::getLevelById(0)->getWave(0);
    EXPECT_EQ(Level::getLevelById(0)->getMonsterNum(), 9);  // the file's count until the list is built

    Random::seed(11);
    engine::Array* monsters = wave->getMonsterArray();
    ASSERT_EQ(monsters->count(), 4u);
    // Building the list replaces the declared 9 with the real size, and the level's total follows
    // its waves.
    EXPECT_EQ(wave->getMonsterNum(), 4);
    EXPECT_EQ(Level::getLevelById(0)->getMonsterNum(), 4);
    // The list is shuffled and holds two equal pairs {11, 0}, so a multiset is needed: it ignores
    // order but keeps repeats.
    std::multiset<std::pair<int, int>> kinds;
    for (engine::Ref* item : *monsters) {
        const auto* monster = static_cast<Monster*>(item);
        kinds.insert({monster->getColorType(), monster->getType()});
        // Type 0 is the normal monster with 50 life; the bigger one has 100.
        EXPECT_EQ(monster->getLife(), monster->getType() ? 100 : 50);
        if (monster->getColorType() == 11)
            EXPECT_TRUE(monster->getColor() == engine::Color3B(255, 0, 0) || monster->getColor() == engine::Color3B(0, 0, 255));
        else
            EXPECT_EQ(monster->getColor(), engine::Color3B(255, 166, 255));
    }
    EXPECT_EQ(kinds, (std::multiset<std::pair<int, int>>{{11, 0}, {11, 0}, {11, 1}, {32, 0}}));

    // Every call builds a new list, drawing colours and order afresh.
    engine::RefPtr<Monster> previous(items<Monster>(monsters).front());
    // The RefPtr keeps the earlier monster alive. Were it freed, a new monster could be given the
    // same address and the pointer comparison would find a match by chance.
    EXPECT_FALSE(wave->getMonsterArray()->containsObject(previous.get()));
}

TEST_F(LevelTable, TheShuffleMovesEveryEntryForwardSoTwoMonstersAlwaysSwap)
{
    ASSERT_TRUE(Color::initFromData(palette(), true));
    profile_->setDeblockingColorNum(3);
    Color::classifyColor();
    // The first wave has one normal and one bigger monster. The second sets the normal count to 0
    // and is left with a single monster, so its shuffle has nothing to exchange.
    ASSERT_TRUE(Level::initFromData(
        table(levelXml(0, waveXml({{"monster_num_type_single", "1"}, {"bigger_monster_num_type_single", "1"}}) +
                              waveXml({{"monster_num_type_single", "0"}, {"bigger_monster_num_type_single", "1"}}))),
        true));
    // Twenty seeds show that the result doesn't hang on the random numbers: the shuffle picks a
    // partner from the earlier positions and never the entry itself, and for entry 1 the one
    // earlier position is 0.
    for (long seed = 1; seed <= 20; ++seed) {
        Random::seed(seed);
        const auto two = items<Monster>(Level::getLevelById(0)->getWave(0)->getMonsterArray());
        ASSERT_EQ(two.size(), 2u);
        // Built as [normal, bigger]; entry 1 is always exchanged with entry 0.
        EXPECT_EQ(two[0]->getType(), 1) << seed;
        EXPECT_EQ(two[1]->getType(), 0) << seed;
        EXPECT_EQ(Level::getLevelById(0)->getWave(1)->getMonsterArray()->count(), 1u);
    }
}

TEST_F(LevelTable, AWaveWithoutMonstersOrWithAbsurdCountsBuildsNone)
{
    // Three ways to have no usable total: 0 despite a declared 5, a negative count, and two counts
    // whose sum of 4000000000 is more than an int can hold (2147483647).
    ASSERT_TRUE(Level::initFromData(
        table(levelXml(0, waveXml({{"monster_num", "5"}, {"monster_num_type_single", "0"}}) +
                              waveXml({{"monster_num_type_single", "-3"}}) +
                              waveXml({{"monster_num_type_single", "2000000000"},
                                       {"bigger_monster_num_type_single", "2000000000"}}))),
        true));
    const Level* level = Level::getLevelById(0);
    for (int w = 0; w < 3; ++w) {
        engine::ScopedLogCapture log;
        // The result is an empty list, not null, so callers can iterate over it without a check.
        EXPECT_EQ(level->getWave(w)->getMonsterArray()->count(), 0u) << w;
        // Asked after the build, so even the first wave reports 0 and no longer its declared 5.
        EXPECT_EQ(level->getWave(w)->getMonsterNum(), 0) << w;
        EXPECT_TRUE(log.contains("Monster Num Is Wrong!")) << w;
    }
}

TEST_F(LevelTable, LevelZeroIsAlwaysOpenAndEachOtherOpensWhenThePreviousIsWon)
{
    std::string levels;
    for (int i = 0; i < 4; ++i) levels += levelXml(i, waveXml({}));
    ASSERT_TRUE(Level::initFromData(table(levels), true));
    struct Case {
        std::vector<int> states;
        std::vector<bool> open;
    };
    // In the last case level 1 is closed although its own state is 2, because level 0 is just 1;
    // levels 2 and 3 are open because the level before each is 2.
    const Case cases[] = {
        {{0, 0, 0, 0}, {true, false, false, false}},
        {{2, 1, 0, 0}, {true, true, false, false}},
        {{1, 2, 2, 0}, {true, false, true, true}},
    };
    for (const auto& c : cases) {
        // The states are changed after loading and getIsDeblocking follows them, so one loaded
        // table serves for every case.
        for (int i = 0; i < 4; ++i) Profile::s_levelsState[i] = c.states[static_cast<std::size_t>(i)];
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Level::getLevelById(i)->getIsDeblocking(), c.open[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(LevelTable, ReadsTheLevelsFieldsAndCopiesItsStateAtLoad)
{
    // Has to come before the load, since that is when getState's value is taken.
    Profile::s_levelsState[0] = 2;
    ASSERT_TRUE(Level::initFromData(
        table(element("level", with(levelAttributes(), {{"name", "Dawn"}, {"prop_drop_pro", "0.25"}, {"prop_5", "0.05"}}),
                      waveXml({{"monster_speed", "0.0031"}, {"choas_type", "4"}, {"boss_id", "1"}, {"boss_create_time", "12.5"}}))),
        true));
    const Level* level = Level::getLevelById(0);
    EXPECT_EQ(level->getName(), "Dawn");
    EXPECT_EQ(level->getLogoImage(), "l0.png");
    EXPECT_EQ(level->getDeblockingColorNum(), 2);
    EXPECT_FLOAT_EQ(level->getPropsDropPro(), 0.25f);
    EXPECT_FLOAT_EQ(level->getPropFivePro(), 0.05f);
    EXPECT_EQ(level->getState(), 2);
    Profile::s_levelsState[0] = 0;
    EXPECT_EQ(level->getState(), 2);  // a copy taken at load
    const Wave* wave = level->getWave(0);
    EXPECT_FLOAT_EQ(wave->getMonsterSpeed(), 0.0031f);
    EXPECT_EQ(wave->getChoasType(), 4);
    EXPECT_EQ(wave->getBossId(), 1);
    EXPECT_FLOAT_EQ(wave->getBossCreateTime(), 12.5f);
    // Not among the changes above: the value comes from the fixture's attributes and shows that an
    // untouched field is read as well.
    EXPECT_FLOAT_EQ(wave->getMonsterSpace(), 1.5f);
}

}  // namespace
