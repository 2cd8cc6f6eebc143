/*
 * Builds a small set of game data in memory: XML tables, sprite sheets, armature JSON, images and
 * sound stubs, plus a JSON inventory that lists part of them. The helpers turn a few parameters
 * into text, and the constructor stores each result in files_ under its file name, keeping names
 * that refer to each other in step. A test can then spoil one detail with replace() or remove()
 * and call writeTo(), which writes files_ as it stands at that moment, so edits come first. The
 * inventory is a separate member that writeTo() does not write.
 */
#include "MiniPack.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/TempDirectory.h"

namespace minipack {

namespace {

// The leading space lets calls be chained straight after a tag name. Values are not escaped, so
// they must not hold quotes, ampersands or angle brackets.
std::string attr(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

// One wave: counts of types 11, 21, 22, 31, 32, then the bigger counts.
std::string wave(int id, int level, std::vector<int> normal, std::vector<int> bigger, int boss = -1)
{
    // The total is summed from both lists so that monster_num agrees with the ten counts below:
    // {2, 0, 0, 0, 0} and {1, 0, 0, 0, 0} give 3.
    int total = 0;
    for (int n : normal) total += n;
    for (int n : bigger) total += n;
    const char* types[] = {"single", "double_single", "double_double", "three_single", "three_double"};
    std::string xml = "<wave" + attr("id", std::to_string(id)) + attr("level_id", std::to_string(level)) +
                      attr("monster_num", std::to_string(total)) + attr("monster_speed", "0.001") +
                      attr("monster_speed_var", "0.0001") + attr("monster_create_space", "3.0");
    // Both lists are read at indexes 0 to 4, so a caller must pass five counts in each, in the
    // order of types.
    for (int t = 0; t < 5; ++t)
        xml += attr((std::string("monster_num_type_") + types[t]).c_str(), std::to_string(normal[t]));
    for (int t = 0; t < 5; ++t)
        xml += attr((std::string("bigger_monster_num_type_") + types[t]).c_str(), std::to_string(bigger[t]));
    // A boss of -1 means none and gets speed 0.0. Boss 0 is a real one, which is why the test is
    // >= 0.
    xml += attr("hostage_speed", "0.001") + attr("hostage_speed_var", "0.0") + attr("hostage_create_space", "2.0") +
           attr("primary_hostage_num", "0") + attr("discolor_hostage_num", "0") + attr("boss_id", std::to_string(boss)) +
           attr("boss_speed", boss >= 0 ? "0.0005" : "0.0") + attr("boss_create_time", "4.0") + attr("choas_type", "0") +
           attr("choas_duation_time", "0.0") + "/>\n";
    return xml;
}

std::string levels()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<levels version=\"1\">\n";
    for (int id = 0; id < 45; ++id) {
        // Level 0 owns the red, green and blue lenses; every later level adds orange and yellow.
        xml += "<level" + attr("id", std::to_string(id)) + attr("name", "L" + std::to_string(id)) +
               attr("description", "d") + attr("level_logo", "level_logo_1.png") +
               attr("deblocking_color_num", id == 0 ? "3" : "5") + attr("prop_drop_pro", "0.1") +
               attr("prop_1", "0.2") + attr("prop_2", "0.2") + attr("prop_3", "0.2") + attr("prop_4", "0.2") +
               attr("prop_5", "0.2") + ">\n";
        // Level 0 has a second wave with boss 0, which the dialog for wave 1 in the constructor
        // refers to. The other levels have one wave.
        if (id == 0) {
            xml += wave(0, 0, {2, 0, 0, 0, 0}, {1, 0, 0, 0, 0});
            xml += wave(1, 0, {3, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0);
        } else {
            // One type 11 and one type 21 monster. Yellow, the type 21 colour, belongs to level 1,
            // so it is there from the first level that uses this wave.
            xml += wave(0, id, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0});
        }
        xml += "</level>\n";
    }
    return xml + "</levels>\n";
}

// The seven numbers follow the order of the attributes they fill. They are all ints, so two
// swapped arguments still compile and quietly give a different dialog.
std::string dialog(int id, int level, int type, int bossState, int wave, int levelState, int wavePos)
{
    return "<dialog" + attr("id", std::to_string(id)) + attr("level", std::to_string(level)) +
           attr("type", std::to_string(type)) + attr("boss_state", std::to_string(bossState)) +
           attr("wave", std::to_string(wave)) + attr("level_state", std::to_string(levelState)) +
           attr("wave_pos", std::to_string(wavePos)) + attr("talker_name", "Wren") + attr("content", "Line") +
           attr("answer", "Ok") + attr("talker_head_id", "0") + attr("talker_name_id", "0") + "/>\n";
}

std::string barbettes()
{
    std::string xml = "<barbettes>\n";
    for (int id = 0; id < 5; ++id) {
        // Ids count from 0 but names and files from 1, so barbette 0 uses barbette_body_1.png. The
        // %d in the muzzle name is written out as it is, as a pattern for the frame number.
        const std::string n = std::to_string(id + 1);
        xml += "<barbette" + attr("id", std::to_string(id)) + attr("name", "B" + n) + attr("rank", n) +
               attr("image_body", "barbette_body_" + n + ".png") +
               attr("image_contener", "barbette_contener_" + n + ".png") +
               attr("image_muzzle", "barbette_muzzle_" + n + "_%d.png") + attr("width", "200.0") +
               attr("height", "100.0") + attr("muzzle_left_pos_x", "60.0") + attr("muzzle_left_pos_y", "20.0") +
               attr("muzzle_right_pos_x", "140.0") + attr("muzzle_right_pos_y", "30.0") +
               attr("eye_left_pos_x", "50.0") + attr("eye_left_pos_y", "40.0") + attr("eye_right_pos_x", "90.0") +
               attr("eye_right_pos_y", "40.0") + attr("feature_image", "feature_image_" + n + ".png") +
               attr("name_image", "barbette_name_" + n + ".png") + "/>\n";
    }
    return xml + "</barbettes>\n";
}

std::string planes()
{
    std::string xml = "<planes>\n";
    // Ids run from 0 to 2 and pictures from 1 to 3. Each of the four picture names here needs a
    // matching file in the constructor's image loop.
    for (int id = 0; id < 3; ++id) {
        const std::string n = std::to_string(id + 1);
        xml += "<plane" + attr("id", std::to_string(id)) + attr("type", std::to_string(id)) + attr("name", "P" + n) +
               attr("image", "plane_" + n + ".png") + attr("name_image", "plane_name_" + n + ".png") +
               attr("skill_name", "S") + attr("skill_name_image", "plane_skill_name_" + n + ".png") +
               attr("discription", "D") + attr("dis_image", "plane_dis_" + n + ".png") + attr("duation_time", "5.0") +
               "/>\n";
    }
    return xml + "</planes>\n";
}

std::string props()
{
    std::string xml = "<props>\n";
    // Unlike the other tables, types start at 1, the same number as in the icon name. Durations
    // run from 5.0 to 9.0, so no two props share one.
    for (int i = 1; i <= 5; ++i) {
        xml += "<prop" + attr("name", "Prop" + std::to_string(i)) + attr("icon_name", "prop_" + std::to_string(i) + ".png") +
               attr("type", std::to_string(i)) + attr("duation_time", std::to_string(4 + i) + ".0") + "/>\n";
    }
    return xml + "</props>\n";
}

std::string books()
{
    std::string xml = "<books>\n";
    // Each book gets two pages of different types, with id and page_num equal; the first carries
    // the book's number in its text.
    for (int id = 0; id < 5; ++id) {
        xml += "<book id=\"" + std::to_string(id) + "\">\n";
        xml += "<pagedata id=\"0\" type=\"0\" page_num=\"0\" content=\"Book " + std::to_string(id) +
               "\" content_type=\"0\"/>\n";
        xml += "<pagedata id=\"1\" type=\"1\" page_num=\"1\" content=\"\" content_type=\"0\"/>\n";
        xml += "</book>\n";
    }
    return xml + "</books>\n";
}

// A format-2 sprite sheet whose frames all sit in the texture's top-left 4 x 4 pixels.
std::string sheet(const std::vector<std::string>& frames, const std::string& texture)
{
    // With one rectangle for all frames only their names differ, and any texture of at least 4 x 4
    // will do. The size given in the metadata, 16 x 16, matches the image the constructor makes.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n";
    for (const std::string& f : frames) {
        xml += "<key>" + f + "</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key>"
               "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>\n";
    }
    xml += "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
           texture + "</string><key>size</key><string>{16,16}</string></dict>\n</dict></plist>\n";
    return xml;
}

// What exportJson() and the constructor need to write one armature. The char pointers are not
// owned, so they should point at literals.
struct Rig {
    const char* config;
    const char* name;
    const char* image;
    const char* plist;
    std::vector<std::string> bones;
    std::vector<std::pair<std::string, bool>> movements;  // name, loops
};

// The armatures as the game plays them: bone names it colours, movements by index.
std::vector<Rig> rigs()
{
    // Shared by the three bosses. Movements are played by index, so a new one goes at the end:
    // inserted earlier, it would shift those after it, such as attacked_by_wrong_color at 6. Only
    // failed does not loop.
    const std::vector<std::pair<std::string, bool>> boss = {
        {"walk", true},           {"attack", true},          {"attacked_by_bar", true},
        {"win", true},            {"failed", false},         {"attacked_by_pro", true},
        {"attacked_by_wrong_color", true}, {"attacked_by_plane", true}, {"attacked_by_plane_2", true},
        {"recover", true}};
    // File names are spelled out because they don't follow from the armature's name: SWORD uses
    // sword0.png.
    return {
        {"monster.ExportJson", "monster", "monster0.png", "monster0.plist",
         {"Layer81", "Layer66", "Layer33", "Layer32", "Layer52", "Layer73", "Layer58", "Layer40", "Layer1"},
         {{"walk", true}, {"tengman", true}, {"ddf", true}, {"vine_free", true}}},
        {"Hostage.ExportJson", "Hostage", "Hostage0.png", "Hostage0.plist", {"Layer26"},
         {{"getup", false}, {"dead", true}, {"walk", true}, {"run", true}, {"fall", false}, {"sweat", true}}},
        {"Mask.ExportJson", "Mask", "Mask0.png", "Mask0.plist", {"hat", "cloak"}, boss},
        {"SWORD.ExportJson", "SWORD", "sword0.png", "sword0.plist", {"change"}, boss},
        {"luoye.ExportJson", "luoye", "luoye0.png", "luoye0.plist",
         {"left_change_01", "left_change_02", "change_01", "change_02"}, boss},
    };
}

std::string exportJson(const Rig& rig)
{
    std::ostringstream json;
    json << "{\"content_scale\": 1.0, \"armature_data\": [{\"name\": \"" << rig.name << "\", \"bone_data\": [";
    // Each bone is a root with its index as z, and all of them show the one picture named after
    // the rig with _part.png. The constructor's sheet for the rig must hold a frame of that name.
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        json << (i ? ", " : "") << "{\"name\": \"" << rig.bones[i] << "\", \"parent\": \"\", \"dI\": 0, \"z\": " << i
             << ", \"display_data\": [{\"displayType\": 0, \"name\": \"" << rig.name << "_part.png\"}]}";
    }
    json << "]}], \"animation_data\": [{\"name\": \"" << rig.name << "\", \"mov_data\": [";
    // The loop flag goes into lp. Movements have a name and a length but no bone data, which is
    // enough to look them up by name or index.
    for (std::size_t i = 0; i < rig.movements.size(); ++i) {
        json << (i ? ", " : "") << "{\"name\": \"" << rig.movements[i].first << "\", \"dr\": 10, \"lp\": "
             << (rig.movements[i].second ? "true" : "false") << ", \"to\": 2, \"mov_bone_data\": []}";
    }
    json << "]}], \"texture_data\": [], \"config_file_path\": [\"" << rig.plist << "\"], \"config_png_path\": [\""
         << rig.image << "\"]}";
    return json.str();
}

// The texture named here must be among the constructor's images and is the one the inventory gives
// for fire.plist.
std::string particle()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>0.5</real>"
           "<key>duration</key><real>-1</real><key>textureFileName</key><string>particle.png</string>\n"
           "</dict></plist>\n";
}

}  // namespace

std::string pngBytes(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Failure gives an empty string, here and when saving fails, so no half-made image is
    // returned.
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 80, 40, 255));
    // The image is saved to a path and read back as bytes. The directory object lives until the
    // function returns, so the file is still there when it is read.
    testsupport::TempDirectory dir;
    const std::string path = dir.file("image.png");
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved ? testsupport::readFile(path) : std::string();
}

MiniPack::MiniPack()
{
    files_["stringsRes.xml"] =
        "<strings version=\"1\" tips_0=\"One\" tips_1=\"Two\">\n<string name=\"hello\">Hello</string>\n</strings>\n";
    // Three colours belong to level 0 and two to level 1, which agrees with deblocking_color_num 3
    // and 5 in levels(). Black has level -1 and is in neither count.
    files_["colors.xml"] =
        "<colors>\n"
        "<color id=\"0\" level_id=\"0\" name=\"Red\" r=\"255\" g=\"0\" b=\"0\" type=\"11\"/>\n"
        "<color id=\"1\" level_id=\"0\" name=\"Green\" r=\"0\" g=\"255\" b=\"0\" type=\"11\"/>\n"
        "<color id=\"2\" level_id=\"0\" name=\"Blue\" r=\"0\" g=\"0\" b=\"255\" type=\"11\"/>\n"
        "<color id=\"3\" level_id=\"1\" name=\"Orange\" r=\"255\" g=\"166\" b=\"0\" type=\"22\"/>\n"
        "<color id=\"4\" level_id=\"1\" name=\"Yellow\" r=\"255\" g=\"255\" b=\"0\" type=\"21\"/>\n"
        "<color id=\"5\" level_id=\"-1\" name=\"Black\" r=\"0\" g=\"0\" b=\"0\" type=\"0\"/>\n"
        "</colors>\n";
    files_["level.xml"] = levels();
    // The second dialog is tied to level 0, wave 1 and boss state 0, the wave with the boss; the
    // third to level 1, wave 0.
    files_["dialogs.xml"] = "<dialogs>\n" + dialog(0, 0, 0, -1, 0, 0, 0) + dialog(1, 0, 0, 0, 1, 1, 1) +
                            dialog(2, 1, 1, -1, 0, 2, 0) + "</dialogs>\n";
    files_["props.xml"] = props();
    files_["barbettes.xml"] = barbettes();
    files_["planes.xml"] = planes();
    files_["books.xml"] = books();

    // Made once and stored under each image name, so images differ by name only.
    const std::string png = pngBytes(16, 16);
    std::vector<std::string> images = {"extra.png", "digits.png", "laser.png", "particle.png",
                                       "barbette.png", "level_chosen_cell.png"};
    for (int i = 1; i <= 5; ++i) {
        for (const char* series : {"prop_", "feature_image_", "barbette_name_"}) images.push_back(series + std::to_string(i) + ".png");
    }
    for (int i = 1; i <= 3; ++i) {
        for (const char* series : {"plane_", "plane_name_", "plane_skill_name_", "plane_dis_"})
            images.push_back(series + std::to_string(i) + ".png");
    }
    for (const std::string& name : images) files_[name] = png;

    std::vector<std::string> barbetteFrames;
    // Muzzle frames for each barbette, read at n - 1. Barbette 2 has five, from
    // barbette_muzzle_2_0.png to barbette_muzzle_2_4.png, and the sheet ends up with 32 frames.
    const int muzzleFrames[] = {4, 5, 5, 4, 4};
    for (int n = 1; n <= 5; ++n) {
        barbetteFrames.push_back("barbette_body_" + std::to_string(n) + ".png");
        barbetteFrames.push_back("barbette_contener_" + std::to_string(n) + ".png");
        for (int f = 0; f < muzzleFrames[n - 1]; ++f)
            barbetteFrames.push_back("barbette_muzzle_" + std::to_string(n) + "_" + std::to_string(f) + ".png");
    }
    files_["barbette.plist"] = sheet(barbetteFrames, "barbette.png");
    // The levels use level_logo_1.png and the inventory lists level_logo_2.png, so the sheet needs
    // both.
    files_["level_chosen_cell.plist"] = sheet({"level_logo_1.png", "level_logo_2.png"}, "level_chosen_cell.png");
    files_["laser.plist"] = sheet({"laser_0.png", "laser_1.png", "laser_2.png"}, "laser.png");
    files_["fire.plist"] = particle();
    // The length is given because the bytes contain zeros: built from the literal alone, the
    // string would stop after four. The same holds for the 16 bytes of the wave header below.
    files_["click.mp3"] = std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + std::string(64, '\0');
    files_["boom.wav"] = std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + std::string(32, '\0');

    std::string armatures;
    // One pass writes the three files of a rig and its inventory entry, so the two can't drift
    // apart.
    for (const Rig& rig : rigs()) {
        files_[rig.config] = exportJson(rig);
        files_[rig.image] = png;
        files_[rig.plist] = sheet({std::string(rig.name) + "_part.png"}, rig.image);
        armatures += std::string(armatures.empty() ? "" : ", ") + "{\"name\": \"" + rig.config + "\", \"image\": \"" +
                     rig.image + "\", \"plist\": \"" + rig.plist + "\"}";
    }
    // A range includes both ends: [1, 5] stands for prop_1.png to prop_5.png and [0, 2] for three
    // laser frames. Barbette and plane pictures are not listed, only named in their XML tables.
    inventory = "{\"images\": [{\"name\": \"extra.png\"}, {\"name\": \"prop_%d.png\", \"range\": [1, 5]}],\n"
                " \"atlases\": [{\"name\": \"digits.png\", \"cell\": [4, 8]}],\n"
                " \"sheets\": [{\"name\": \"laser.plist\", \"image\": \"laser.png\","
                " \"frames\": [{\"name\": \"laser_%d.png\", \"range\": [0, 2]}]},\n"
                "  {\"name\": \"level_chosen_cell.plist\", \"image\": \"level_chosen_cell.png\","
                " \"frames\": [{\"name\": \"level_logo_2.png\"}]}],\n"
                " \"armatures\": [" + armatures + "],\n"
                " \"particles\": [{\"name\": \"fire.plist\", \"texture\": \"particle.png\"}],\n"
                " \"sounds\": [{\"name\": \"click.mp3\"}], \"music\": [{\"name\": \"boom.wav\"}]}\n";
}

// Swaps one piece of text in one file. A failed assertion returns from here with the file
// unchanged, but the calling test runs on.
void MiniPack::replace(const std::string& file, const std::string& from, const std::string& to)
{
    // Checked first, because the [] below would add an empty file under a mistyped name.
    ASSERT_TRUE(files_.count(file)) << file;
    std::string& text = files_[file];
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "\"" << from << "\" is not in " << file;
    // The text must occur exactly once, so that a test changes the place it means. In colors.xml
    // r="255" stands in three colours, so a caller has to include the name before it.
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << "\"" << from << "\" is in " << file << " more than once";
    text.replace(at, from.size(), to);
}

void MiniPack::remove(const std::string& file)
{
    // erase() returns how many entries it removed, so a mistyped name fails here instead of
    // leaving the pack whole.
    ASSERT_EQ(files_.erase(file), 1u) << file;
}

void MiniPack::writeTo(const std::string& dir) const
{
    for (const auto& [name, content] : files_) {
        // The name is put straight after dir, so dir must end with a separator. Binary mode keeps
        // the image and sound bytes as they are, and the temporary stream closes each file at the
        // end of the statement.
        std::ofstream(dir + name, std::ios::binary) << content;
    }
}

}  // namespace minipack
