// Bad input the game must live with: a damaged settings file, broken data tables, missing
// assets. For each, the real program starts from the damaged files, logs each problem once, and
// the built-in player still wins a level; whatever the player owned that the file still held is
// there afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "SavedProfile.h"
#include "data/Profile.h"
#include "engine/platform/SettingsXml.h"
#include "mi/util/Base64.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

// A player three levels in (two won), with every plane and the best turret and no plane
// equipped, so that the game-over screen offers nothing to buy: money only grows in these runs.
std::map<std::string, std::string> savedValues()
{
    std::string levelState = "2,2";
    std::string levelScore = "800,2400";
    for (int i = 2; i < Profile::kLevelCount; ++i) {
        levelState += ",0";
        levelScore += ",0";
    }
    std::string tutorial = "0";
    for (int i = 1; i < Profile::kColorCount; ++i) tutorial += ",0";
    return {
        {"is_left_hander", "0"},     {"deblocking_color_num", "3"}, {"deblocking_level_num", "3"},
        {"high_score", "0"},         {"combo_max", "0"},            {"level_state", levelState},
        {"level_score", levelScore}, {"level_combo", levelScore},   {"kill_totals_num", "0"},
        {"plane_level", "1,1,1"},    {"plane_energy", "3,0,0"},     {"gold", "5000"},
        {"diamond", "40"},           {"barbette_level", "4"},       {"equiped_plane", "-1"},
        {"boss_state", "0,0,0"},     {"toturial_color_state", tutorial}, {"book_state", "0,0,0,0"},
        {"boss_life", "5,5,5"},      {"plane_ex", "0,0,0"},         {"music_mute", "0"},
        {"sound_mute", "0"},
    };
}

// The settings file: every value Base64-encoded, except those given raw.
std::string settingsFile(const std::map<std::string, std::string>& values, const std::map<std::string, std::string>& raw)
{
    engine::SettingsMap stored;
    for (const auto& [key, value] : values) stored[key] = SaveData(value);
    for (const auto& [key, value] : raw) stored[key] = value;
    stored["isHaveSaveFileXml"] = "true";
    return engine::writeSettingsXml(stored);
}

// What must still be there after the run (all of it unless the case damaged it).
enum Keep : unsigned {
    kMoney = 1,      // gold and diamonds at least what they were
    kProgress = 2,   // the two won levels and the three unlocked ones
    kEquipment = 4,  // the turret's level and the planes owned
    kAll = kMoney | kProgress | kEquipment,
};

struct Case {
    const char* name;
    // Changes to the saved values (applied before encoding) and values stored raw.
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> raw;
    // Cut the settings file short right after this text (empty: whole).
    std::string cutAfter;
    // Damage to a copy of the default content pack (null: the pack as it is).
    std::function<void(const std::string& content)> damageContent;
    std::vector<std::string> loggedOnce;
    unsigned keep = kAll;
    // Further checks of the profile the run left.
    std::function<void()> check;
};

void writeFile(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(BadInput, TheGameStartsLogsEachProblemOnceAndPlays)
{
    const auto cutLevelTable = [](const std::string& content) {
        const std::string text = testsupport::readFile(content + "level.xml");
        writeFile(content + "level.xml", text.substr(0, text.size() * 6 / 10));
    };
    const auto breakColourRecord = [](const std::string& content) {
        std::string text = testsupport::readFile(content + "colors.xml");
        const std::size_t tenth = text.find("<color id=\"9\"");
        ASSERT_NE(tenth, std::string::npos);
        text.replace(tenth, 13, "<color id=\"9");  // an attribute value that never ends
        writeFile(content + "colors.xml", text);
    };
    const Case cases[] = {
        {"settings cut short at the end", {}, {}, "<entry key=\"sound_mute\">", nullptr,
         {"kept the 21 entries that could still be read"}, kAll, nullptr},
        {"settings cut short in the middle, the save marker with it", {}, {}, "<entry key=\"gold\">", nullptr,
         {"kept the 9 entries that could still be read", "the save-file marker is missing but progress is stored"},
         0,
         [] {
             // What the file still held: the unlocked levels and colours and the turret.
             EXPECT_GE(Profile::sharedProfile()->getDeblockingLevelsNum(), 3);
             EXPECT_GE(Profile::sharedProfile()->getDeblockingColorNum(), 3);
             EXPECT_EQ(Profile::sharedProfile()->getCurrentBarbetteLevle(), Profile::kMaxBarbetteLevel);
         }},
        {"a value that is not Base64", {}, {{"gold", "%%%%"}}, "", nullptr,
         {"profile: stored gold is not clean Base64"}, kProgress | kEquipment,
         [] { EXPECT_GE(Profile::sharedProfile()->getTrueDiamond(), 40); }},
        {"values that are not numbers", {{"diamond", "lots"}, {"level_score", "800,x,0"}}, {}, "", nullptr,
         {"profile: stored diamond is not a number", "profile: stored level_score holds 3 values for 45 entries (1 not"},
         kProgress | kEquipment, [] { EXPECT_GE(Profile::sharedProfile()->getTrueGold(), 5000); }},
        {"huge values", {{"gold", "99999999999"}, {"plane_energy", "7000000000,1,1"}}, {}, "", nullptr,
         {"profile: stored gold 99999999999 lies outside 0..999999999",
          "profile: stored plane_energy holds 3 values for 3 entries (0 not numbers, 1 outside 0..9)"},
         kProgress | kEquipment,
         [] {
             EXPECT_GE(Profile::sharedProfile()->getTrueGold(), Profile::kMaxMoney);
             EXPECT_EQ(Profile::s_planeEnergy[0], Profile::kMaxPlaneEnergy);
         }},
        {"negative counts", {{"gold", "-500"}, {"deblocking_color_num", "-3"}, {"plane_level", "-1,1,1"}}, {}, "",
         nullptr,
         {"profile: stored gold -500 lies outside", "profile: stored deblocking_color_num -3 lies outside",
          "profile: stored plane_level holds 3 values for 3 entries (0 not numbers, 1 outside"},
         kProgress,
         [] {
             EXPECT_GE(Profile::sharedProfile()->getTrueGold(), 0);
             EXPECT_GE(Profile::sharedProfile()->getTrueDiamond(), 40);
             EXPECT_EQ(Profile::sharedProfile()->getCurrentBarbetteLevle(), Profile::kMaxBarbetteLevel);
         }},
        {"lists of the wrong length", {{"level_state", "2,2"}, {"plane_level", "1,1,1,1,1"}}, {}, "", nullptr,
         {"profile: stored level_state holds 2 values for 45 entries",
          "profile: stored plane_level holds 5 values for 3 entries"},
         kAll, nullptr},
        {"a level table cut short", {}, {}, "", cutLevelTable,
         {"data table level.xml is damaged"}, kAll, nullptr},
        {"a colour record broken in the middle of its table", {}, {}, "", breakColourRecord,
         {"data table colors.xml is damaged"}, kAll, nullptr},
        {"a table that is not XML", {}, {}, "",
         [](const std::string& content) { writeFile(content + "dialogs.xml", "not xml <<<"); },
         {"data table dialogs.xml is not readable XML"}, kAll, nullptr},
        // (A pack that lacks files is refused at start; the desktop program's tests cover that.)
        {"images, sheets' textures and sounds that do not decode", {}, {}, "",
         [](const std::string& content) {
             for (const char* name : {"menu_bg.jpg", "monster0.png", "fire_sound.mp3", "bg_music_1.mp3"})
                 writeFile(content + name, "neither a picture nor a sound");
         },
         {"TextureCache: cannot decode image menu_bg.jpg", "sheet monster0.plist names a missing texture",
          "audio: cannot load sound effect fire_sound.mp3", "audio: cannot load music bg_music_1.mp3"},
         kAll, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDirectory scratch;
        const std::string data = scratch.path() + "data/";
        std::map<std::string, std::string> values = savedValues();
        for (const auto& [key, value] : c.values) values[key] = value;
        std::string settings = settingsFile(values, c.raw);
        if (!c.cutAfter.empty()) {
            const std::size_t at = settings.find(c.cutAfter);
            ASSERT_NE(at, std::string::npos);
            settings = settings.substr(0, at + c.cutAfter.size() + 3);
        }
        writeFile(data + "settings.xml", settings);
        std::string contentOption;
        if (c.damageContent) {
            const std::string content = scratch.path() + "content/";
            fs::copy(e2e::defaultContentDir(), content, fs::copy_options::recursive);
            c.damageContent(content);
            contentOption = " --content '" + content + "'";
        }

        const e2e::ProgramResult run =
            e2e::runProgram("--autoplay --no-render --seed 1 --frames 9000 --data-dir '" + data + "'" + contentOption);
        ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);
        for (const std::string& problem : c.loggedOnce)
            EXPECT_EQ(e2e::occurrences(run.output, problem), 1) << problem;
        // It plays: the built-in player won a level from the level selection.
        EXPECT_FALSE(e2e::linesWith(run.output, " won at frame ").empty()) << run.output.substr(0, 3000);

        e2e::loadSavedProfile(data);
        const Profile& profile = *Profile::sharedProfile();
        if (c.keep & kMoney) {
            EXPECT_GE(profile.getTrueGold(), 5000);
            EXPECT_GE(profile.getTrueDiamond(), 40);
        }
        if (c.keep & kProgress) {
            EXPECT_EQ(Profile::s_levelsState[0], 2);
            EXPECT_EQ(Profile::s_levelsState[1], 2);
            EXPECT_GE(profile.getDeblockingLevelsNum(), 3);
        }
        if (c.keep & kEquipment) {
            EXPECT_EQ(profile.getCurrentBarbetteLevle(), Profile::kMaxBarbetteLevel);
            for (int plane = 0; plane < Profile::kPlaneCount; ++plane) EXPECT_GE(Profile::s_planeLevel[plane], 1);
        }
        if (c.check) c.check();
        e2e::finishSavedProfile();
    }
}
