// A table of small packs, each sound but for one fault: the validator must report that fault in
// its file and record, and blame nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContentValidator.h"
#include "MiniPack.h"
#include "support/TempDirectory.h"

namespace {

using minipack::MiniPack;

// Writes the pack to a fresh temporary folder and hands that folder to the validator, so a test
// sees the same files on disk that a real run would. Both the baseline test and the table of
// broken packs get their findings here, which keeps the two comparable.
std::vector<contentcheck::Finding> validate(const MiniPack& pack)
{
    // Declared first, so the folder object outlives the validatePack call in the return statement,
    // which still reads the files.
    testsupport::TempDirectory dir;
    // writeTo appends file names directly to the path, so path() has to end with '/'.
    pack.writeTo(dir.path());
    contentcheck::AssetInventory inventory;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and would not
    // compile in a function that returns findings. A parse failure therefore marks the test as
    // failed, and validation still runs with whatever the inventory holds by then.
    EXPECT_TRUE(contentcheck::parseInventory(pack.inventory, inventory, error)) << error;
    return contentcheck::validatePack(dir.path(), inventory);
}

// Formats findings for a failure message. Each one starts with a newline and an indent, so the
// list stands below the text it is appended to, and an empty list prints " (none)" rather than
// leaving the message hanging.
std::string listed(const std::vector<contentcheck::Finding>& findings)
{
    std::string text;
    for (const auto& f : findings) text += "\n  " + contentcheck::formatFinding(f);
    return text.empty() ? " (none)" : text;
}

// The baseline for the table below. Any finding in the untouched pack would turn up in the broken
// cases too, where it would be blamed on a file the case did not touch, so when many cases fail at
// once, look at this test first.
TEST(MiniPack, IsSound)
{
    const MiniPack pack;
    const auto findings = validate(pack);
    EXPECT_TRUE(findings.empty()) << listed(findings);
}

// One row of the table: an edit that breaks a sound pack, and the finding it has to cause. The
// strings are plain pointers that are never copied, so they must point to literals or other
// storage that lasts for the whole run.
struct BrokenPack {
    const char* name;
    // Receives a pack built for this case alone and edits it in place. The lambdas in the table
    // capture nothing: the constants they use sit at namespace scope.
    std::function<void(MiniPack&)> breakIt;
    // Compared as a whole string, not as a fragment. It need not be the file that was edited:
    // removing prop_3.png is reported under props.xml, the table that names the image.
    const char* file;     // where the fault must be reported
    // With "" the finding's own record must be empty as well, so a complaint about one record does
    // not pass for one about the whole file.
    const char* record;   // a fragment of the record it names ("" for the whole file)
    // Kept to the words or numbers that tell this breach from others in the same record, so the
    // rest of the sentence can be reworded without touching the row.
    const char* message;  // a fragment of what it says
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BrokenPack. Without it a failing case would print the raw bytes of the struct instead of its
// name.
void PrintTo(const BrokenPack& c, std::ostream* out) { *out << c.name; }

// Puts `depth` opening tags before as many closing ones, so the result stays well-formed and depth
// is its sole breach: nested("<x>", "</x>", 2) gives <x><x></x></x>. The rows below ask for 40000
// and 100000 levels against a limit of 64, and 100000 levels of <x> make 700000 bytes of text.
std::string nested(const std::string& open, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// The first occurrence only, where the pack repeats a text in every record.
void replaceFirst(MiniPack& p, const std::string& file, const std::string& from, const std::string& to)
{
    // A copy, since content() returns a const reference; the pack changes when set() stores the
    // edited text.
    std::string text = p.content(file);
    const std::size_t at = text.find(from);
    // Has to come before the replacement, because std::string::replace throws when given npos as
    // position. The fatal failure leaves this helper alone, and the lambda that called it carries
    // on, so the test body checks for it afterwards.
    ASSERT_NE(at, std::string::npos) << from;
    p.set(file, text.replace(at, from.size(), to));
}

// Runs through to the type attribute, so the row that uses it can drop that one attribute and
// leave the colour otherwise intact.
const std::string kRedLine = R"(name="Red" r="255" g="0" b="0" type="11")";
// Wave ids start again in each level, so level_id is needed to make this text unique, as
// MiniPack::replace demands. One row raises monster_num to 4 while the counts still add up to 3.
// Another extends the text to the speeds and sets a variation of 0.002 on a speed of 0.001, so the
// slowest monster would have a speed below zero.
const std::string kLevel0Wave0 = R"(<wave id="0" level_id="0" monster_num="3")";
// The tail of the wave with a boss, which the rows expect to find as level 0, wave 1. They put an
// unknown boss_id or choas_type in its place and repeat the other attributes unchanged, so a
// single value differs.
const std::string kBossWaveEnd = R"(boss_id="0" boss_speed="0.0005" boss_create_time="4.0" choas_type="0")";

// Rows edit through MiniPack::replace where the text occurs once, which is why many search strings
// carry neighbouring attributes, and through replaceFirst where it recurs. Numbers in the expected
// messages follow from the edit. A count of 2147483647 plus the wave's one bigger monster gives
// 2147483648, one more than a 32-bit int holds. Putting 1 << 20 letters before the two-letter name
// of level 0 gives 1048578 bytes. Appending 65 << 20 bytes to click.mp3 passes the limit of
// 67108864, which is 64 << 20. Names become test names, so they must be unique and use letters,
// digits or underscores.
const BrokenPack kBrokenPacks[] = {
    // colors.xml
    {"ColourIdNotItsPosition", [](MiniPack& p) { p.replace("colors.xml", R"(id="2" level_id="0" name="Blue")", R"(id="7" level_id="0" name="Blue")"); },
     "colors.xml", "color 2", "the id must be 2"},
    {"ChannelTheKeysCannotMix", [](MiniPack& p) { p.replace("colors.xml", R"(name="Green" r="0" g="255")", R"(name="Green" r="0" g="200")"); },
     "colors.xml", "color 1", "channel g is 200"},
    {"TypeCodeNotMatchingChannels", [](MiniPack& p) { p.replace("colors.xml", R"(b="0" type="22")", R"(b="0" type="21")"); },
     "colors.xml", "color 3", "these channels need 22"},
    {"BlackNotLast", [](MiniPack& p) { p.replace("colors.xml", "</colors>", R"(<color id="6" level_id="-1" name="Purple" r="166" g="0" b="166" type="21"/></colors>)"); },
     "colors.xml", "color 5", "which only the last colour may be"},
    {"TwoColoursAlike", [](MiniPack& p) { p.replace("colors.xml", R"(name="Blue" r="0" g="0" b="255")", R"(name="Blue" r="0" g="255" b="0")"); },
     "colors.xml", "color 2", "same channels as color 1"},
    {"MissingRequiredAttribute", [](MiniPack& p) { p.replace("colors.xml", kRedLine, R"(name="Red" r="255" g="0" b="0")"); },
     "colors.xml", "color 0", "missing required attribute \"type\""},
    {"AttributeNotAnInteger", [](MiniPack& p) { p.replace("colors.xml", R"(r="0" g="255")", R"(r="0" g="lots")"); },
     "colors.xml", "color 1", "\"g\" is \"lots\", which is not an integer"},
    // level.xml
    {"UnparsableXml", [](MiniPack& p) { p.set("level.xml", p.content("level.xml").substr(0, 500)); },
     "level.xml", "", "not readable XML"},
    {"LevelTableWithoutVersion", [](MiniPack& p) { p.replace("level.xml", R"(<levels version="1">)", "<levels>"); },
     "level.xml", "", "no \"version\""},
    {"LevelIdNotItsPosition", [](MiniPack& p) { p.replace("level.xml", R"(id="7" name="L7")", R"(id="70" name="L7")"); },
     "level.xml", "level 7", "the id must be 7"},
    {"LevelMissing", [](MiniPack& p) {
         // Level 44 is the last of 45, so taking it out leaves 44 and shifts no other id from its
         // position. Renaming the element instead of cutting it out avoids having to match its
         // whole content.
         p.replace("level.xml", R"(<level id="44")", R"(<retired id="44")");
         // The closing tag has to follow the opening one, or the file would fail as unreadable XML
         // before the levels are counted. Including </levels> in the search text picks out the
         // last </level> among many.
         p.replace("level.xml", "</level>\n</levels>", "</retired>\n</levels>");
     },
     "level.xml", "", "holds 44 levels"},
    {"WaveAsksForALockedColourType", [](MiniPack& p) { p.replace("level.xml", R"(monster_num_type_single="2" monster_num_type_double_single="0")", R"(monster_num_type_single="1" monster_num_type_double_single="1")"); },
     "level.xml", "level 0, wave 0", "colour type 21"},
    {"BiggerMonstersWithOneColourOfTheirType", [](MiniPack& p) {
         // Opens a fourth colour first. The first three are the single-channel ones, so with the
         // limit still at 3 a type 22 monster would be refused as a locked type, which is a
         // different breach. With 4, colour 3 is open and is the one colour of type 22.
         p.replace("level.xml", R"(deblocking_color_num="3")", R"(deblocking_color_num="4")");
         // Moves the single bigger monster from one type to another instead of adding one. The
         // counts still add up to 3 and match monster_num, so the sum check has nothing to report.
         p.replace("level.xml", R"(bigger_monster_num_type_single="1" bigger_monster_num_type_double_single="0" bigger_monster_num_type_double_double="0")",
                   R"(bigger_monster_num_type_single="0" bigger_monster_num_type_double_single="0" bigger_monster_num_type_double_double="1")");
     },
     "level.xml", "level 0, wave 0", "only one of that type"},
    {"MonsterNumNotTheSum", [](MiniPack& p) { p.replace("level.xml", kLevel0Wave0, R"(<wave id="0" level_id="0" monster_num="4")"); },
     "level.xml", "level 0, wave 0", "the counts add up to 3"},
    {"CountsBeyondWhatTheGameBuilds", [](MiniPack& p) { p.replace("level.xml", R"(monster_num_type_single="2" monster_num_type_double_single="0")", R"(monster_num_type_single="2147483647" monster_num_type_double_single="0")"); },
     "level.xml", "level 0, wave 0", "asks for 2147483648 monsters"},
    {"WaveOfAnotherLevel", [](MiniPack& p) { p.replace("level.xml", R"(<wave id="0" level_id="9")", R"(<wave id="0" level_id="8")"); },
     "level.xml", "level 9, wave 0", "belongs to level 9"},
    {"SpeedVariationStopsMonsters", [](MiniPack& p) { p.replace("level.xml", kLevel0Wave0 + R"( monster_speed="0.001" monster_speed_var="0.0001")", kLevel0Wave0 + R"( monster_speed="0.001" monster_speed_var="0.002")"); },
     "level.xml", "level 0, wave 0", "never reach the turret"},
    {"ChaosTypeUnknown", [](MiniPack& p) { p.replace("level.xml", kBossWaveEnd, R"(boss_id="0" boss_speed="0.0005" boss_create_time="4.0" choas_type="5")"); },
     "level.xml", "level 0, wave 1", "choas_type is 5"},
    {"BossIdUnknown", [](MiniPack& p) { p.replace("level.xml", kBossWaveEnd, R"(boss_id="3" boss_speed="0.0005" boss_create_time="4.0" choas_type="0")"); },
     "level.xml", "level 0, wave 1", "boss_id is 3"},
    {"PropChanceAboveOne", [](MiniPack& p) { p.replace("level.xml", R"(deblocking_color_num="3" prop_drop_pro="0.1")", R"(deblocking_color_num="3" prop_drop_pro="1.5")"); },
     "level.xml", "level 0", "prop_drop_pro is 1.5"},
    {"LevelMoreColoursThanTheTable", [](MiniPack& p) { p.replace("level.xml", R"(deblocking_color_num="3")", R"(deblocking_color_num="9")"); },
     "level.xml", "level 0", "colors.xml has only 6"},
    // dialogs.xml
    {"DialogWaveOutOfRange", [](MiniPack& p) { p.replace("dialogs.xml", R"(id="0" level="0" type="0" boss_state="-1" wave="0")", R"(id="0" level="0" type="0" boss_state="-1" wave="2")"); },
     "dialogs.xml", "dialog id 0", "level 0 has 2 waves"},
    {"DialogLevelStateUnknown", [](MiniPack& p) { p.replace("dialogs.xml", R"(level_state="2")", R"(level_state="3")"); },
     "dialogs.xml", "dialog id 2", "level_state is 3"},
    {"DialogBossStateOnAWaveWithoutBoss", [](MiniPack& p) { p.replace("dialogs.xml", R"(id="0" level="0" type="0" boss_state="-1")", R"(id="0" level="0" type="0" boss_state="0")"); },
     "dialogs.xml", "dialog id 0", "has no boss"},
    {"DialogForAnUnknownLevel", [](MiniPack& p) { p.replace("dialogs.xml", R"(id="2" level="1")", R"(id="2" level="60")"); },
     "dialogs.xml", "dialog id 2", "names level 60"},
    {"DialogTypeUnknown", [](MiniPack& p) { p.replace("dialogs.xml", R"(id="2" level="1" type="1")", R"(id="2" level="1" type="4")"); },
     "dialogs.xml", "dialog id 2", "type is 4"},
    // props.xml, barbettes.xml, planes.xml, books.xml, stringsRes.xml
    {"PropOutOfChanceOrder", [](MiniPack& p) { p.replace("props.xml", R"(icon_name="prop_2.png" type="2")", R"(icon_name="prop_2.png" type="3")"); },
     "props.xml", "prop 1", "drawn by prop_2"},
    {"BarbetteMissing", [](MiniPack& p) { p.replace("barbettes.xml", R"(<barbette id="4")", R"(<retired id="4")"); },
     "barbettes.xml", "", "holds 4 records"},
    {"MuzzleNameNotAFrameSeries", [](MiniPack& p) { p.replace("barbettes.xml", "barbette_muzzle_2_%d.png", "barbette_muzzle_2_%s.png"); },
     "barbettes.xml", "barbette 1", "exactly one %d"},
    {"BarbetteWithoutSize", [](MiniPack& p) { p.replace("barbettes.xml", R"(barbette_muzzle_1_%d.png" width="200.0")", R"(barbette_muzzle_1_%d.png" width="0.0")"); },
     "barbettes.xml", "barbette 0", "must be above 0"},
    {"PlaneTypeUnknown", [](MiniPack& p) { p.replace("planes.xml", R"(type="2" name="P3")", R"(type="7" name="P3")"); },
     "planes.xml", "plane 2", "selects the skill"},
    {"PlaneIdNotItsPosition", [](MiniPack& p) { p.replace("planes.xml", R"(<plane id="1")", R"(<plane id="2")"); },
     "planes.xml", "plane 1", "the id must be 1"},
    {"BookWithAnOddPageCount", [](MiniPack& p) { p.replace("books.xml", "content=\"Book 3\" content_type=\"0\"/>\n<pagedata id=\"1\" type=\"1\" page_num=\"1\" content=\"\" content_type=\"0\"/>", "content=\"Book 3\" content_type=\"0\"/>"); },
     "books.xml", "book 3", "even number"},
    {"PageTypeUnknown", [](MiniPack& p) { p.replace("books.xml", "content=\"Book 2\" content_type=\"0\"/>\n<pagedata id=\"1\" type=\"1\"", "content=\"Book 2\" content_type=\"0\"/>\n<pagedata id=\"1\" type=\"9\""); },
     "books.xml", "book 2, page 1", "draws nothing"},
    {"StringWithoutText", [](MiniPack& p) { p.replace("stringsRes.xml", R"(<string name="hello">Hello</string>)", R"(<string name="hello"></string>)"); },
     "stringsRes.xml", "string \"hello\"", "has no text"},
    {"TipsWithAGap", [](MiniPack& p) { p.replace("stringsRes.xml", R"(tips_1="Two")", R"(tips_2="Two")"); },
     "stringsRes.xml", "", "tips_2 is never shown"},
    {"TableMissing", [](MiniPack& p) { p.remove("planes.xml"); },
     "planes.xml", "", "missing from the pack"},
    // Files and frames
    {"ImageATableNamesMissing", [](MiniPack& p) { p.remove("prop_3.png"); },
     "props.xml", "prop 2", "names the image \"prop_3.png\", which is missing"},
    {"ImageOfTheInventoryMissing", [](MiniPack& p) { p.remove("extra.png"); },
     "extra.png", "", "missing from the pack"},
    {"NameReachingOutsideThePack", [](MiniPack& p) { p.replace("props.xml", R"(icon_name="prop_1.png")", R"(icon_name="../prop_1.png")"); },
     "props.xml", "prop 0", "not a file name inside the pack"},
    {"ImageThatDoesNotDecode", [](MiniPack& p) { p.set("digits.png", "not an image"); },
     "digits.png", "", "does not decode"},
    {"ImageDeclaringAHugeSize", [](MiniPack& p) {
         // Starts from a real PNG, so the signature and the header chunk are genuine and just the
         // declared size is out of bounds.
         std::string bomb = minipack::pngBytes(4, 4);
         // In a PNG the width takes bytes 16 to 19 and the height bytes 20 to 23, after the 8-byte
         // signature and the length and type of the IHDR chunk. Both are big-endian: 0x4e20 is
         // 20000. The literal is indexed byte by byte because it contains zero bytes, and building
         // a std::string from it would stop at the first. Decoded at four bytes a pixel, such an
         // image would need 1.6 GB, so the row wants the declared size reported.
         for (int i = 0; i < 8; ++i) bomb[16 + i] = "\x00\x00\x4e\x20\x00\x00\x4e\x20"[i];  // 20000 x 20000
         // Passed as a std::string, whose stored length keeps the zero bytes inside the header.
         p.set("digits.png", bomb);
     },
     "digits.png", "", "declares 20000 x 20000 pixels, more than 4096 on a side"},
    {"FileLargerThanTheGameReads", [](MiniPack& p) { p.set("click.mp3", p.content("click.mp3") + std::string(65u << 20, '\0')); },
     "click.mp3", "", "more than the 67108864 the game reads"},
    {"SoundThatIsNoAudio", [](MiniPack& p) { p.set("click.mp3", "hello"); },
     "click.mp3", "", "not audio"},
    {"SheetWithoutAFrameTheGameShows", [](MiniPack& p) { p.replace("laser.plist", "<key>laser_2.png</key>", "<key>laser_9.png</key>"); },
     "laser.plist", "", "has no frame \"laser_2.png\""},
    {"SheetWithoutAFrameATableNames", [](MiniPack& p) { p.replace("barbette.plist", "<key>barbette_muzzle_3_4.png</key>", "<key>barbette_muzzle_3_9.png</key>"); },
     "barbettes.xml", "barbette 2", "\"barbette_muzzle_3_4.png\" is not a frame of barbette.plist"},
    {"LevelLogoNotInItsSheet", [](MiniPack& p) { p.replace("level_chosen_cell.plist", "<key>level_logo_1.png</key>", "<key>level_logo_9.png</key>"); },
     "level.xml", "level 44", "level_logo \"level_logo_1.png\" is not a frame of level_chosen_cell.plist"},
    {"FrameOutsideItsTexture", [](MiniPack& p) { p.replace("laser.plist", "<key>laser_0.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>", "<key>laser_0.png</key><dict><key>frame</key><string>{{14,0},{4,4}}</string>"); },
     "laser.plist", "frame \"laser_0.png\"", "lies outside its texture"},
    {"SheetTextureMissing", [](MiniPack& p) { p.remove("laser.png"); },
     "laser.plist", "", "names the image \"laser.png\", which is missing"},
    {"ParticleTextureMissing", [](MiniPack& p) { p.remove("particle.png"); },
     "fire.plist", "", "\"particle.png\", which is missing"},
    {"SheetTextureOutsideThePack", [](MiniPack& p) { p.replace("laser.plist", "<key>textureFileName</key><string>laser.png</string>", "<key>textureFileName</key><string>../../../../etc/passwd</string>"); },
     "laser.plist", "", "\"../../../../etc/passwd\", which is not a file name inside the pack"},
    {"ParticleTextureOutsideThePack", [](MiniPack& p) { p.replace("fire.plist", "<string>particle.png</string>", "<string>/etc/passwd</string>"); },
     "fire.plist", "", "\"/etc/passwd\", which is not a file name inside the pack"},
    {"LevelNameNoScreenShows", [](MiniPack& p) { replaceFirst(p, "level.xml", R"(name=")", "name=\"" + std::string(1 << 20, 'N')); },
     "level.xml", "level 0", "\"name\" is 1048578 bytes long; the game keeps its first 2048"},
    {"MonstersTooFastToShoot", [](MiniPack& p) { replaceFirst(p, "level.xml", R"(monster_speed="0.001")", R"(monster_speed="1e9")"); },
     "level.xml", "level 0, wave 0", "no player can shoot it"},
    {"HostagesWithoutEnd", [](MiniPack& p) { replaceFirst(p, "level.xml", R"(primary_hostage_num="0")", R"(primary_hostage_num="1000000000")"); },
     "level.xml", "level 0, wave 0", "primary_hostage_num is 1000000000, more than 100"},
    {"ParticleLargerThanAnyScreen", [](MiniPack& p) { p.replace("fire.plist", "<key>maxParticles</key>", "<key>startParticleSize</key><real>1e12</real><key>maxParticles</key>"); },
     "fire.plist", "", "startParticleSize (with its variance) is"},
    // Shapes that would exhaust the stack of a recursive parse
    {"SheetNestedTooDeep", [](MiniPack& p) { p.set("laser.plist", "<plist>" + nested("<array>", "</array>", 40000) + "</plist>"); },
     "laser.plist", "", "nested more than 64 deep"},
    {"LevelTableNestedTooDeep", [](MiniPack& p) { p.replace("level.xml", "</levels>", nested("<x>", "</x>", 100000) + "</levels>"); },
     "level.xml", "", "nested more than 64 deep"},
    {"StringTableNestedTooDeep", [](MiniPack& p) { p.replace("stringsRes.xml", "</strings>", nested("<x>", "</x>", 100000) + "</strings>"); },
     "stringsRes.xml", "", "nested more than 64 deep"},
    // Armatures
    {"ArmatureFileMissing", [](MiniPack& p) { p.remove("Hostage.ExportJson"); },
     "Hostage.ExportJson", "", "missing from the pack"},
    {"ArmatureOfAnotherName", [](MiniPack& p) { p.replace("luoye.ExportJson", R"("armature_data": [{"name": "luoye")", R"("armature_data": [{"name": "leaf")"); },
     "luoye.ExportJson", "armature \"luoye\"", "not in the file"},
    {"ArmatureWithoutABone", [](MiniPack& p) { p.replace("Mask.ExportJson", R"("name": "cloak")", R"("name": "coat")"); },
     "Mask.ExportJson", "armature \"Mask\"", "no bone \"cloak\""},
    {"MovementAtTheWrongIndex", [](MiniPack& p) { p.replace("Hostage.ExportJson", R"("name": "sweat")", R"("name": "relief")"); },
     "Hostage.ExportJson", "armature \"Hostage\"", "movement 5 is \"relief\""},
    {"TooFewMovements", [](MiniPack& p) { p.replace("SWORD.ExportJson", R"(, {"name": "recover", "dr": 10, "lp": true, "to": 2, "mov_bone_data": []})", ""); },
     "SWORD.ExportJson", "armature \"SWORD\"", "has 9 movements"},
    {"MovementThatMustLoop", [](MiniPack& p) { p.replace("monster.ExportJson", R"("name": "ddf", "dr": 10, "lp": true)", R"("name": "ddf", "dr": 10, "lp": false)"); },
     "monster.ExportJson", "armature \"monster\"", "\"ddf\" does not loop"},
    {"ParticleDisplayFileMissing", [](MiniPack& p) { p.replace("Hostage.ExportJson", R"({"displayType": 0, "name": "Hostage_part.png"})", R"({"displayType": 2, "name": "", "plist": "smoke.plist"})"); },
     "Hostage.ExportJson", "bone \"Layer26\"", "names the particle file \"smoke.plist\", which is missing"},
    {"BoneShowingAFrameTheSheetLacks", [](MiniPack& p) { p.replace("monster0.plist", "<key>monster_part.png</key>", "<key>monster_bit.png</key>"); },
     "monster.ExportJson", "bone \"Layer33\"", "\"monster_part.png\", which monster0.plist does not have"},
};

// Adds nothing to the fixture; it ties the suite name to the row type so that TEST_P and the
// instantiation below agree on both.
class BrokenPacks : public ::testing::TestWithParam<BrokenPack> {};

// Runs once for each row: break a new pack, validate it, look for the expected finding, then check
// that no finding names another file. Further findings in the same file are accepted, since one
// edit can breach several rules there.
TEST_P(BrokenPacks, TheBreachIsReportedWithItsFileAndRecord)
{
    const BrokenPack& c = GetParam();
    // Built anew for each case, so an edit cannot carry over into the next one, whatever order or
    // filter the tests run with.
    MiniPack pack;
    c.breakIt(pack);
    // A fatal assertion inside the edit, such as the one in replaceFirst, ends just that helper.
    // Stopping here shows an outdated search text as the cause, instead of adding a misleading
    // complaint that the validator missed something.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const auto findings = validate(pack);

    // Becomes true when a single finding meets the file, record and message conditions together;
    // matches spread over several findings do not count.
    bool found = false;
    for (const auto& f : findings) {
        // Searching for "" succeeds in any string, so an empty expected record needs the extra
        // clause that the finding's record is empty too. A finding for "level 3" thus fails a row
        // that expects "". For other rows the record is a fragment: "level 0" also matches "level
        // 0, wave 1", and the message has to tell them apart.
        found = found || (f.file == c.file && f.record.find(c.record) != std::string::npos &&
                          (c.record[0] != '\0' || f.record.empty()) && f.message.find(c.message) != std::string::npos);
    }
    // Not fatal, so the check on the other findings below still runs and one failure shows both
    // what was missing and what was blamed wrongly.
    EXPECT_TRUE(found) << "expected " << c.file << ": " << c.record << ": ..." << c.message << "...; found:"
                       << listed(findings);
    // One fault: nothing outside its file is blamed.
    for (const auto& f : findings) EXPECT_EQ(f.file, c.file) << contentcheck::formatFinding(f);
}

// The last argument names each case after its row, so a single breach can be picked with a test
// filter. Without it GoogleTest would number the cases, and inserting a row would shift the
// numbers of those after it.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, BrokenPacks, ::testing::ValuesIn(kBrokenPacks),
                         [](const ::testing::TestParamInfo<BrokenPack>& param) { return std::string(param.param.name); });

}  // namespace
