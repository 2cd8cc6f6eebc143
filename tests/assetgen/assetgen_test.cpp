// The default content pack: the generator is deterministic, and the pack the build writes
// holds every file in the formats and sizes the game's layouts expect.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <tinyxml.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pack_reader.h"
#include "support/TreePaths.h"
#include "support/ProgramCommand.h"

namespace fs = std::filesystem;
using packtest::readFile;

namespace {

using testsupport::binaryDir;
// The tool comes from the build tree and its recipe from the source tree. The AssetGenerator tests
// run the tool into temporary folders, while the DefaultPack tests read the pack in the build
// tree.
std::string generator() { return binaryDir() + "/tools/assetgen/prismhold-assetgen"; }
std::string recipe() { return testsupport::sourceDir() + "/tools/assetgen/recipe.json"; }
std::string pack() { return binaryDir() + "/content"; }
std::string table(const std::string& name) { return testsupport::sourceDir() + "/content/data/" + name; }
std::string packFile(const std::string& name) { return pack() + "/" + name; }

// Gives the raw status of std::system, which callers compare only with zero. Standard output is
// dropped; standard error stays visible unless the command redirects it, so a failing run can
// explain itself in the test log.
int run(const std::string& command) { return std::system((command + " > /dev/null").c_str()); }

// Owns one directory for the length of a scope. Copying is disabled because two owners would
// remove the same path, the first of them while the other still uses it.
class TempDir {
public:
    TempDir()
    {
        // The process id keeps test programs running at the same time apart, and the counter keeps
        // the directories of one process apart, as when a test holds two of them.
        static int counter = 0;
        path_ = (fs::temp_directory_path() / ("prismhold-assetgen-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
        fs::create_directories(path_);
    }
    ~TempDir()
    {
        // With an error code, a failed removal does not throw filesystem_error; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Collects regular files only, as paths relative to the root, so two trees in different places can
// be compared directly. The set also removes any dependence on the order in which the directory is
// walked.
std::set<std::string> filesUnder(const std::string& root)
{
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            names.insert(fs::relative(e.path(), root).string());
    return names;
}

// Asks the generator itself for its file list, one name per line, instead of reading the recipe
// here. If the process cannot be started the list is empty, which the caller must rule out before
// looping over it.
std::vector<std::string> recipeNames()
{
    std::vector<std::string> names;
    FILE* p = ::popen((testsupport::commandFor(generator()) + " --list --recipe '" + recipe() + "'").c_str(), "r");
    if (!p)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::string s(line);
        // fgets keeps the line end, which would otherwise become part of the file name; blank
        // lines are dropped afterwards.
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        if (!s.empty())
            names.push_back(s);
    }
    ::pclose(p);
    return names;
}

nlohmann::json readJson(const std::string& path)
{
    // With exceptions turned off, malformed text gives a discarded value, so the caller has to
    // test is_discarded() before using the result.
    return nlohmann::json::parse(readFile(path), nullptr, false);
}

// A missing key and a value that is not a string both give an empty string, so a malformed entry
// shows up as a failed comparison rather than as an exception in the middle of a test.
std::string str(const nlohmann::json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end())
        return {};
    // get_ptr gives null when the stored type differs, where get would throw.
    const auto* s = it->get_ptr<const nlohmann::json::string_t*>();
    return s ? *s : std::string();
}

// Checks for the manifest before each test. A fatal failure in SetUp keeps the test body from
// running, so an ungenerated pack is reported as such and not as a long list of absent files.
class DefaultPack : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(packtest::fileExists(packFile(".assets-manifest"))) << "the build has not generated " << pack();
    }
};

}  // namespace

TEST(AssetGenerator, RunTwiceGivesTheSameBytes)
{
    TempDir a, b;
    // Different thread counts must not change a byte.
    ASSERT_EQ(run(testsupport::commandFor(generator()) + " --threads 6 --recipe '" + recipe() + "' --out '" + a.path() + "'"), 0);
    ASSERT_EQ(run(testsupport::commandFor(generator()) + " --threads 2 --recipe '" + recipe() + "' --out '" + b.path() + "'"), 0);
    const std::set<std::string> filesA = filesUnder(a.path()), filesB = filesUnder(b.path());
    ASSERT_EQ(filesA, filesB);
    // Two empty trees would also be equal; the lower bound makes sure that there is something to
    // compare.
    ASSERT_GT(filesA.size(), 300u);
    // Compares through EXPECT_TRUE so that a failure prints the file name and not the binary
    // contents of both files.
    for (const std::string& name : filesA)
        EXPECT_TRUE(readFile(a.path() + "/" + name) == readFile(b.path() + "/" + name)) << name << " differs between runs";
}

// The first few images of the default recipe: enough for what a rerun keeps and removes, at a
// fraction of the whole pack's cost.
std::string smallRecipe(const std::string& folder)
{
    // If the recipe cannot be parsed, the discarded value contains no "images" and the small
    // recipe ends up with an empty list. The caller then fails on its file count instead of
    // crashing here.
    const nlohmann::json full = nlohmann::json::parse(readFile(recipe()), nullptr, false);
    nlohmann::json small;
    small["images"] = nlohmann::json::array();
    // The contains() test must come before the index: the document is const, and a const lookup of
    // an absent key is undefined in this JSON library.
    for (std::size_t i = 0; i < 3 && full.contains("images") && i < full["images"].size(); ++i)
        small["images"].push_back(full["images"][i]);
    // The path is returned even if the file could not be written; the generator run that follows
    // is then given a recipe that does not exist.
    const std::string path = folder + "/small_recipe.json";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fputs(small.dump().c_str(), f);
        std::fclose(f);
    }
    return path;
}

TEST(AssetGenerator, RerunRemovesFilesItNoLongerWrites)
{
    // The recipe lives in its own folder, because the test counts every file in the output folder.
    TempDir a, scratch;
    const std::string stale = a.path() + "/old_art.png";
    const std::string small = smallRecipe(scratch.path());
    ASSERT_EQ(run(testsupport::commandFor(generator()) + " --recipe '" + small + "' --out '" + a.path() + "'"), 0);
    ASSERT_EQ(filesUnder(a.path()).size(), 4u) << "three images and the manifest";
    // A file the previous run listed in its manifest but the recipe no longer names goes.
    {
        // An empty file is enough, since what matters is its name in the manifest. The manifest is
        // opened for appending so that the entries of the first run stay in place.
        std::FILE* f = std::fopen(stale.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        std::FILE* m = std::fopen((a.path() + "/.assets-manifest").c_str(), "ab");
        ASSERT_NE(m, nullptr);
        std::fputs("old_art.png 4 4\n", m);
        std::fclose(m);
    }
    // The counterpart of old_art.png: also absent from the recipe, but not added to the manifest.
    // That difference is what has to decide between keeping and removing.
    const std::string keep = a.path() + "/level.xml";
    std::FILE* x = std::fopen(keep.c_str(), "wb");
    ASSERT_NE(x, nullptr);
    std::fclose(x);
    // The same command as before, so the extra manifest line and the two added files are all that
    // changed between the runs.
    ASSERT_EQ(run(testsupport::commandFor(generator()) + " --recipe '" + small + "' --out '" + a.path() + "'"), 0);
    EXPECT_FALSE(packtest::fileExists(stale));
    EXPECT_TRUE(packtest::fileExists(keep)) << "files the generator never wrote are left alone";
}

TEST(AssetGenerator, RejectsABrokenRecipe)
{
    TempDir a;
    const std::string broken = a.path() + "/recipe.json";
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The JSON itself is well formed, so getting through the parser is not enough to pass: the
    // unknown painter name has to make the run fail.
    std::fputs("{\"images\": [{\"name\": \"x.png\", \"size\": [10, 10], \"paint\": \"no_such_painter\"}]}", f);
    std::fclose(f);
    EXPECT_NE(run(testsupport::commandFor(generator()) + " --recipe '" + broken + "' --out '" + a.path() + "/out' 2>/dev/null"), 0);
    // The second case is a recipe path with no file behind it, which must also end in a non-zero
    // status.
    EXPECT_NE(run(testsupport::commandFor(generator()) + " --recipe '" + a.path() + "/missing.json' --out '" + a.path() + "/out' 2>/dev/null"), 0);
}

TEST_F(DefaultPack, EveryFileOfTheRecipeIsPresent)
{
    const std::vector<std::string> names = recipeNames();
    // A failed listing gives an empty vector, and the loop below would then pass without checking
    // a single file.
    ASSERT_GT(names.size(), 300u);
    for (const std::string& name : names) {
        // Only the presence of content is checked here; the tests below look at formats and sizes
        // for chosen files.
        const std::string bytes = readFile(packFile(name));
        EXPECT_FALSE(bytes.empty()) << name;
    }
}

// A strip is a single row of equal cells in character code order, ending at '9'. Code 37 is '%'
// and 48 is '0', so a strip has 57 - 37 + 1 = 21 cells or 10. That makes num.png 47 * 21 = 987
// pixels wide and score_num.png 28 * 10 = 280.
TEST_F(DefaultPack, DigitStripsHaveTheirCells)
{
    // Image, cell width, cell height, cells (from the first character code to '9').
    const struct {
        const char* name;
        int cw, ch, first;
    } strips[] = {{"num.png", 47, 80, 37},        {"combo_num.png", 47, 79, 37},   {"prop_time_num_2.png", 47, 98, 37}, {"plane_num.png", 22, 21, 37},
                  {"bar_num.png", 22, 24, 48},     {"score_num.png", 28, 27, 48},   {"plane_energy_num.png", 47, 72, 48}};
    for (const auto& s : strips) {
        int w = 0, h = 0;
        // Fatal, because sizes that were not read would only produce misleading mismatches below.
        ASSERT_TRUE(packtest::imageSize(readFile(packFile(s.name)), w, h)) << s.name;
        EXPECT_EQ(h, s.ch) << s.name;
        EXPECT_EQ(w, s.cw * ('9' - s.first + 1)) << s.name;
    }
}

TEST_F(DefaultPack, ImagesHaveTheSizesTheirLayoutsUse)
{
    // Sizes are exact pixels and must match in both directions; a change to one of these images in
    // the recipe has to be made here too.
    const struct {
        const char* name;
        int w, h;
    } images[] = {
        {"game_main_layer_bg_1.jpg", 960, 640}, {"game_main_layer_bg_3.jpg", 960, 640}, {"loading_bg.jpg", 960, 640}, {"toturial_4.jpg", 960, 640},
        {"fire_key_bg.png", 103, 115},          {"fire_key_inside.png", 103, 115},     {"fire_text_b.png", 103, 115},
        {"left_sonw.png", 335, 58},             {"right_snow.png", 135, 55},           {"menu_pause_normal.png", 62, 62},
        {"virtual_key_red_normal.png", 125, 125}, {"n_virtual_key_dark_touched.png", 125, 125}, {"hostage.png", 144, 223},
        {"guide_bar_2_keys.png", 48, 150},      {"guide_bar_3_keys.png", 150, 212},    {"toturial_level_bg.png", 58, 36},
        {"null.png", 4, 4},
    };
    for (const auto& i : images) {
        int w = 0, h = 0;
        ASSERT_TRUE(packtest::imageSize(readFile(packFile(i.name)), w, h)) << i.name;
        EXPECT_EQ(w, i.w) << i.name;
        EXPECT_EQ(h, i.h) << i.name;
    }
    // Nine-slice images must be larger than their cap rectangles.
    int w = 0, h = 0;
    // The sums are the right and bottom edges of the cap rectangle: 5 + 149 = 154 and 2 + 1 = 3.
    // The image must therefore be at least 155 by 4, leaving a pixel or more beyond the cap on
    // each of those sides.
    ASSERT_TRUE(packtest::imageSize(readFile(packFile("scrall_bar.png")), w, h));
    EXPECT_GT(w, 5 + 149);
    EXPECT_GT(h, 2 + 1);
}

TEST_F(DefaultPack, SheetsHoldTheirFrameSeries)
{
    // Each row is one series and a sheet may appear in several rows. A count of 6 for snow_%d.png
    // asks for snow_0.png to snow_5.png. Frames beyond the count are accepted, so a sheet may hold
    // more than is listed.
    const struct {
        const char* plist;
        const char* pattern;  // %d replaced by 0 .. count-1
        int count;
    } series[] = {{"snow.plist", "snow_%d.png", 6},
                  {"propeller_flash.plist", "propeller_%d.png", 5},
                  {"plane_skill_explode.plist", "explode_%d.png", 7},
                  {"plane_skill_1.plist", "plane_skill_1_%d.png", 8},
                  {"plane_skill_2.plist", "plane_skill_2_%d.png", 5},
                  {"laser.plist", "laser_%d.png", 4},
                  {"laser_inside.plist", "laser_inside_%d.png", 4},
                  {"prop_effect_2.plist", "prop_effect_2_%d.png", 8},
                  {"protictive_cover_1.plist", "protictive_cover_1_%d.png", 5},
                  {"protictive_cover_2.plist", "protictive_cover_2_%d.png", 5},
                  {"pro_cover.plist", "pro_cover_in_%d.png", 5},
                  {"pro_cover.plist", "pro_cover_showing_%d.png", 6},
                  {"pro_cover.plist", "pro_cover_out_%d.png", 5},
                  {"barbette.plist", "barbette_eye_normal_%d.png", 8},
                  {"barbette.plist", "barbette_eye_afraid_%d.png", 14},
                  {"barbette.plist", "barbette_eye_failed_%d.png", 14},
                  {"barbette.plist", "barbette_eye_win_%d.png", 10},
                  {"barbette.plist", "barbette_eye_attacted_%d.png", 14},
                  {"tutorial_hand.plist", "tutorial_hand_%d.png", 2},
                  {"tutorial_hand.plist", "tutorial_hand_left_%d.png", 2},
                  {"logo.plist", "logo_flash_%d.png", 12}};
    for (const auto& s : series) {
        const std::vector<std::string> frames = packtest::sheetFrames(readFile(packFile(s.plist)));
        const std::set<std::string> have(frames.begin(), frames.end());
        for (int i = 0; i < s.count; ++i) {
            std::string name(s.pattern);
            // Every pattern in the table must contain %d: without it find gives npos and replace
            // throws.
            name.replace(name.find("%d"), 2, std::to_string(i));
            EXPECT_TRUE(have.count(name)) << s.plist << " lacks " << name;
        }
    }
    for (const char* single : {"logo_normal.png", "toturial_text_a.png", "toturial_text_f.png"}) {
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // logo_normal.png is looked up in logo.plist and the other two names in
        // tutorial_hand.plist.
        const std::string plist = std::string(single).rfind("logo", 0) == 0 ? "logo.plist" : "tutorial_hand.plist";
        const std::vector<std::string> frames = packtest::sheetFrames(readFile(packFile(plist)));
        EXPECT_NE(std::find(frames.begin(), frames.end(), single), frames.end()) << single;
    }
    const std::vector<std::string> cells = packtest::sheetFrames(readFile(packFile("level_chosen_cell.plist")));
    for (const char* f : {"level_chosen_bg_delocked.png", "level_chosen_bg_locked.png", "level_chosen_bg_selected.png", "level_chosen_fg_locked.png",
                          "level_logo_1.png", "level_logo_15.png", "level_logo_15_locked.png"})
        EXPECT_NE(std::find(cells.begin(), cells.end(), f), cells.end()) << f;
}

TEST_F(DefaultPack, SheetFramesLieInsideTheirTexture)
{
    for (const char* plist : {"barbette.plist", "snow.plist", "level_chosen_cell.plist", "monster0.plist", "luoye0.plist"}) {
        bool ok = false;
        // The result is a flat map from slash-separated paths to text, such as "metadata/format"
        // or "frames/<name>/sourceSize", so nested values are reached with a single lookup.
        const auto values = packtest::plistValues(readFile(packFile(plist)), &ok);
        ASSERT_TRUE(ok) << plist;
        const std::string texture = values.count("metadata/textureFileName") ? values.at("metadata/textureFileName") : "";
        int tw = 0, th = 0;
        ASSERT_TRUE(packtest::imageSize(readFile(packFile(texture)), tw, th)) << plist << " names " << texture;
        // at() throws when the key is absent, which the test framework reports as a failure of
        // this test.
        EXPECT_EQ(values.at("metadata/format"), "2");
        for (const auto& v : values) {
            // Selects the keys that end in "/frame". In "frames/snow_0.png/frame" the match is at
            // 17, and 17 + 6 is the full length of 23. Keys such as sourceSize, which hold other
            // values, are passed over.
            const std::size_t at = v.first.rfind("/frame");
            if (at == std::string::npos || at + 6 != v.first.size())
                continue;
            int x = 0, y = 0, w = 0, h = 0;
            // All four numbers must be converted, or the bounds check below would run on leftover
            // zeros.
            ASSERT_EQ(std::sscanf(v.second.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << v.first;
            // Touching the far edge is allowed: in a texture 32 wide, a frame at x 28 with width 4
            // ends at exactly 32. Empty frames are rejected.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= tw && y + h <= th) << plist << ": " << v.first;
        }
    }
}

TEST_F(DefaultPack, ArmaturesNameTheirBonesAndMovements)
{
    // The position in movements is the movement index. An empty entry leaves the name unchecked
    // but still holds its place, so in Mask "failed" must be number 4. Inserting or removing an
    // entry shifts every later one.
    const struct {
        const char* config;
        const char* armature;
        std::vector<std::string> bones;
        std::vector<std::string> movements;  // "" where the game plays a movement by index only
        std::vector<std::string> looping;    // movements whose end the game waits for
    } rigs[] = {
        {"monster.ExportJson", "monster", {"Layer81", "Layer66", "Layer33", "Layer32", "Layer52", "Layer73", "Layer58", "Layer40", "Layer1"},
         {"", "tengman", "ddf", "vine_free"}, {"tengman", "ddf", "vine_free"}},
        {"Hostage.ExportJson", "Hostage", {"Layer26"}, {"", "dead", "", "", "", "sweat"}, {"dead", "sweat"}},
        {"Mask.ExportJson", "Mask", {"hat", "cloak"},
         {"", "attack", "attacked_by_bar", "", "failed", "attacked_by_pro", "attacked_by_wrong_color", "attacked_by_plane", "attacked_by_plane_2", ""},
         {"attack", "attacked_by_bar", "failed", "attacked_by_pro", "attacked_by_wrong_color", "attacked_by_plane", "attacked_by_plane_2"}},
        {"SWORD.ExportJson", "SWORD", {"change"}, {"", "attack", "attacked_by_bar", "", "failed", "attacked_by_pro", "attacked_by_wrong_color", "attacked_by_plane", "attacked_by_plane_2", ""}, {"failed"}},
        {"luoye.ExportJson", "luoye", {"left_change_01", "left_change_02", "change_01", "change_02"},
         {"", "attack", "attacked_by_bar", "", "failed", "attacked_by_pro", "attacked_by_wrong_color", "attacked_by_plane", "attacked_by_plane_2", ""}, {"failed"}},
    };
    for (const auto& r : rigs) {
        const nlohmann::json doc = readJson(packFile(r.config));
        ASSERT_FALSE(doc.is_discarded()) << r.config;
        const auto& arm = doc["armature_data"][0];
        EXPECT_EQ(str(arm, "name"), r.armature);
        std::set<std::string> bones;
        std::set<std::string> displays;
        // Gathers the bone names, and the display names over all bones, into sets. Bones that the
        // table does not list are accepted; only absent ones are reported.
        for (const auto& b : arm["bone_data"]) {
            bones.insert(str(b, "name"));
            for (const auto& d : b["display_data"])
                displays.insert(str(d, "name"));
        }
        for (const std::string& b : r.bones)
            EXPECT_TRUE(bones.count(b)) << r.config << " lacks bone " << b;
        const auto& moves = doc["animation_data"][0]["mov_data"];
        // Fatal on purpose: the loop below indexes the array by the table's size, so a shorter
        // array would be read past its end.
        ASSERT_EQ(moves.size(), r.movements.size()) << r.config;
        for (std::size_t i = 0; i < r.movements.size(); ++i) {
            if (!r.movements[i].empty()) {
                EXPECT_EQ(str(moves[i], "name"), r.movements[i]) << r.config << " movement " << i;
            }
            // Looks for the movement by name. Each looping name also stands in the movements
            // column, so a renamed movement is caught by the check above instead of silently
            // dropping out of this one.
            for (const std::string& l : r.looping) {
                if (str(moves[i], "name") == l) {
                    EXPECT_TRUE(moves[i]["lp"].get<bool>()) << r.config << ": " << l << " must report loop completion";
                }
            }
        }
        // Every display is a frame of the armature's own sheet.
        const std::string plist = doc["config_file_path"][0].get<std::string>();
        // The sheet name comes from the rig file itself, so the check follows the link stored
        // there.
        const std::vector<std::string> frames = packtest::sheetFrames(readFile(packFile(plist)));
        const std::set<std::string> have(frames.begin(), frames.end());
        for (const std::string& d : displays)
            EXPECT_TRUE(have.count(d)) << r.config << " shows " << d << " missing from " << plist;
        EXPECT_TRUE(packtest::fileExists(packFile(doc["config_png_path"][0].get<std::string>())));
    }
}

TEST_F(DefaultPack, ParticleFilesAreCompleteAndEmbedTheirTexture)
{
    for (const char* name : {"particleFire.plist", "particleFire2.plist", "particle_fire_2.plist"}) {
        bool ok = false;
        const auto v = packtest::plistValues(readFile(packFile(name)), &ok);
        ASSERT_TRUE(ok) << name;
        // These checks do not stop the test, but the at() calls below throw if one of the two
        // texture keys is absent.
        for (const char* key : {"maxParticles", "duration", "emitterType", "angle", "speed", "particleLifespan", "startParticleSize",
                                "finishParticleSize", "startColorRed", "finishColorAlpha", "blendFuncSource", "blendFuncDestination",
                                "sourcePositionVariancey", "textureFileName", "textureImageData"})
            EXPECT_TRUE(v.count(key)) << name << " lacks " << key;
        // The image is stored compressed with gzip and then written as Base64 text, so it is
        // unpacked in the reverse order.
        const std::string png = packtest::gunzip(packtest::base64Decode(v.at("textureImageData")));
        int w = 0, h = 0;
        EXPECT_TRUE(packtest::imageSize(png, w, h)) << name << ": embedded texture is not a PNG";
        // The texture named in the file must exist in the pack as well, beside the embedded copy.
        EXPECT_TRUE(packtest::fileExists(packFile(v.at("textureFileName")))) << name;
    }
}

TEST_F(DefaultPack, SoundsArePcmWavWhateverTheirExtension)
{
    // The second column is the shortest accepted length and also picks the upper limit: entries of
    // 60 seconds or more may last up to 75, the others up to 30. A new music track therefore needs
    // at least 60.0 here.
    const struct {
        const char* name;
        double minSeconds;
    } sounds[] = {{"menu_click_sound.mp3", 0.02}, {"fire_sound.mp3", 0.1},  {"ex_sound.mp3", 0.2},       {"diamond_attacted.wav", 0.1},
                  {"hostage_dead_sound.wav", 0.2}, {"plane_skill_sound_3.mp3", 1.0}, {"strom_sound.wav", 1.0}, {"failed_sound.wav", 0.3},
                  {"win_sound.mp3", 0.3},          {"swap_sound.mp3", 0.1}, {"plane_buy_level_up_sound.wav", 0.2}, {"gold_not_enough_sound.mp3", 0.1},
                  {"barbette_refit_sound.wav", 0.3}, {"bg_music_0.mp3", 60.0}, {"bg_music_1.mp3", 60.0},     {"bg_music_15.mp3", 60.0}};
    for (const auto& s : sounds) {
        // The format is read from the header and the extension plays no part. Mono 16-bit sound at
        // 22050 Hz takes 44100 bytes a second, so a one-minute track holds at least 2646000 bytes
        // of samples.
        const packtest::Wav w = packtest::wavInfo(readFile(packFile(s.name)));
        ASSERT_TRUE(w.ok) << s.name;
        EXPECT_EQ(w.channels, 1) << s.name;
        EXPECT_EQ(w.bits, 16) << s.name;
        EXPECT_EQ(w.rate, 22050) << s.name;
        EXPECT_GE(w.seconds, s.minSeconds) << s.name;
        // Effects stay short; a music track lasts a minute or a little more (whole sections).
        EXPECT_LE(w.seconds, s.minSeconds >= 60.0 ? 75.0 : 30.0) << s.name;
    }
}

// A music track is a row of sections that differ: no stretch repeats the one before it, and the
// quiet sections are heard as such against the full ones.
TEST_F(DefaultPack, MusicTracksChangeFromSectionToSection)
{
    for (const char* name : {"bg_music_0.mp3", "bg_music_1.mp3", "bg_music_15.mp3"}) {
        SCOPED_TRACE(name);
        const std::string bytes = readFile(packFile(name));
        const std::size_t data = bytes.find("data");
        ASSERT_NE(data, std::string::npos);
        // The samples start 8 bytes after the tag is found: 4 for "data" itself and 4 for the
        // chunk length. Everything up to the end of the file is taken as 16-bit samples.
        std::vector<std::int16_t> samples((bytes.size() - data - 8) / 2);
        // Copied rather than cast, since the bytes in the string need not be aligned for 16-bit
        // access.
        std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
        constexpr std::size_t kParts = 8;
        // Integer division leaves up to seven samples at the end unused. A 60 second track has
        // 1323000 samples, so a part is 165375 samples, or 7.5 seconds.
        const std::size_t part = samples.size() / kParts;
        double loudest = 0, quietest = 1e30;
        for (std::size_t p = 0; p < kParts; ++p) {
            double sum = 0;
            // Summed as double: one square can reach 2 to the power 30, so an int would overflow
            // after a few loud samples.
            for (std::size_t i = p * part; i < (p + 1) * part; ++i) sum += double(samples[i]) * samples[i];
            const double rms = std::sqrt(sum / double(part));
            loudest = std::max(loudest, rms);
            quietest = std::min(quietest, rms);
            // The first part has no predecessor. Later ones are compared sample by sample, so only
            // an exact copy counts as a repeat.
            if (p > 0) {
                EXPECT_FALSE(std::equal(samples.begin() + long(p * part), samples.begin() + long((p + 1) * part),
                                        samples.begin() + long((p - 1) * part)))
                    << "part " << p << " repeats the one before";
            }
        }
        // The difference is in decibels: 2 dB is a ratio of about 1.26. Levels of 3000 and 2000
        // give 3.5 and pass, while 2400 and 2000 give 1.6 and fail. The floor of 1.0 avoids
        // dividing by zero when a part is silent.
        EXPECT_GT(20.0 * std::log10(loudest / std::max(quietest, 1.0)), 2.0);
    }
}

// The turret art is laid out on the sizes and points barbettes.xml gives for each level.
TEST_F(DefaultPack, TurretFramesHaveTheSizesOfTheBarbetteTable)
{
    TiXmlDocument doc;
    const std::string xml = readFile(table("barbettes.xml"));
    // The table belongs to the source tree, not to the generated pack, so without it the test is
    // skipped rather than failed.
    if (xml.empty())
        GTEST_SKIP() << "no barbettes.xml in this tree";
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_FALSE(doc.Error());
    const auto sheet = packtest::plistValues(readFile(packFile("barbette.plist")));
    int count = 0;
    for (const TiXmlElement* b = doc.RootElement()->FirstChildElement("barbette"); b; b = b->NextSiblingElement("barbette"), ++count) {
        // The query calls leave their variable alone when an attribute is absent, so these
        // starting values remain and a missing width shows up as 0 in the size comparison.
        double w = 0, h = 0;
        int id = -1;
        b->QueryIntAttribute("id", &id);
        b->QueryDoubleAttribute("width", &w);
        b->QueryDoubleAttribute("height", &h);
        // The sheet's size is compared as text, so the string must have its exact form: whole
        // numbers and no spaces. A width of 120.0 and a height of 96.0 become "{120,96}".
        const std::string size = "{" + std::to_string(static_cast<int>(w)) + "," + std::to_string(static_cast<int>(h)) + "}";
        for (const char* attr : {"image_body", "image_contener"}) {
            // Attribute() gives null when the attribute is absent, and a string must not be built
            // from null.
            const std::string frame = b->Attribute(attr) ? b->Attribute(attr) : "";
            ASSERT_TRUE(sheet.count("frames/" + frame + "/sourceSize")) << frame << " is not in barbette.plist";
            EXPECT_EQ(sheet.at("frames/" + frame + "/sourceSize"), size) << frame;
        }
        // The muzzle's frames, from 0: 4 for levels 0, 3 and 4, 5 for levels 1 and 2.
        std::string muzzle = b->Attribute("image_muzzle") ? b->Attribute("image_muzzle") : "";
        // The frame number replaces the two characters at this position: for m_%d.png it is 2, and
        // the pieces around it give m_0.png, m_1.png and so on.
        const std::size_t at = muzzle.find("%d");
        ASSERT_NE(at, std::string::npos) << muzzle;
        const int frames = (id == 1 || id == 2) ? 5 : 4;
        for (int i = 0; i < frames; ++i)
            EXPECT_TRUE(sheet.count("frames/" + muzzle.substr(0, at) + std::to_string(i) + muzzle.substr(at + 2) + "/frame")) << muzzle << " frame " << i;
        for (const char* attr : {"feature_image", "name_image"})
            EXPECT_TRUE(packtest::fileExists(packFile(b->Attribute(attr) ? b->Attribute(attr) : ""))) << attr << " of barbette " << id;
    }
    // Also guards against a table with no barbette elements, for which the loop would check
    // nothing and still pass.
    EXPECT_EQ(count, 5);
}
