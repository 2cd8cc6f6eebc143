/*
 * Turns rows of level and wave settings into the XML table the battle loads, and drives the battle
 * that results with key presses, host events and frames. Set-up builds the base fixture, then the
 * service object, then seeds the generator; tear-down releases the held battle before taking the
 * rest apart. A test loads its levels, then calls play, and only after that the helpers that
 * shoot, answer dialogs or look up bosses and hostages, since these read the held battle without
 * checking that there is one.
 */
#include "WaveFixture.h"

#include <filesystem>

#include "battle/BarbetteSprite.h"
#include "battle/BossSprite.h"
#include "battle/ChaosTable.h"
#include "battle/HostageSprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/platform/FileUtils.h"
#include "mi/MI.h"
#include "mi/util/Random.h"
#include "platform/HostBridge.h"
#include "platform/HostEvent.h"
#include "ui/GameMI.h"

namespace battletest {

namespace {

// Set-up applies it again on a world reset, so a second run in one test starts from the same
// random sequence.
constexpr long kSeed = 4242;

std::string attr(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}
std::string attr(const char* name, int value)
{
    return attr(name, std::to_string(value));
}
// Six decimals are written: 0.0005f becomes "0.000500", and a value below half a millionth would
// become zero. Numbers need the f suffix, as a double would be ambiguous between the int and float
// overloads.
std::string attr(const char* name, float value)
{
    return attr(name, std::to_string(value));
}

}  // namespace

// A level's id is its position in the vector, and wave ids start again from 0 in each level. The
// monster total is summed from the three counts a row can set, so 1 single, 2 bigger and 1 double
// give 4; the remaining types are fixed at 0.
std::string waveLevelTable(const std::vector<LevelRow>& levels)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><levels version=\"1\">";
    int levelId = 0;
    for (const LevelRow& level : levels) {
        xml += "<level" + attr("id", levelId) + attr("name", "Fixture") + attr("description", "Fixture") +
               attr("level_logo", "level_logo_1.png") + attr("deblocking_color_num", level.colors) +
               attr("prop_drop_pro", 0.f) + attr("prop_1", 0.2f) + attr("prop_2", 0.2f) + attr("prop_3", 0.2f) +
               attr("prop_4", 0.2f) + attr("prop_5", 0.2f) + ">";
        int waveId = 0;
        for (const WaveRow& w : level.waves) {
            xml += "<wave" + attr("id", waveId++) + attr("level_id", levelId) +
                   attr("monster_num", w.singles + w.biggerSingles + w.doubleSingles) +
                   attr("monster_speed", w.speed) + attr("monster_speed_var", w.speedVar) +
                   attr("monster_create_space", w.space) + attr("monster_num_type_single", w.singles) +
                   attr("monster_num_type_double_single", w.doubleSingles) +
                   attr("monster_num_type_double_double", 0) + attr("monster_num_type_three_single", 0) +
                   attr("monster_num_type_three_double", 0) + attr("bigger_monster_num_type_single", w.biggerSingles) +
                   attr("bigger_monster_num_type_double_single", 0) + attr("bigger_monster_num_type_double_double", 0) +
                   attr("bigger_monster_num_type_three_single", 0) + attr("bigger_monster_num_type_three_double", 0) +
                   attr("hostage_speed", 0.001f) + attr("hostage_speed_var", 0.f) +
                   attr("hostage_create_space", w.hostageSpace) + attr("primary_hostage_num", w.primaryHostages) +
                   attr("discolor_hostage_num", w.discolorHostages) + attr("boss_id", w.bossId) +
                   attr("boss_speed", w.bossSpeed) + attr("boss_create_time", w.bossTime) +
                   attr("choas_type", w.chaos) + attr("choas_duation_time", 0.f) + "/>";
        }
        xml += "</level>";
        ++levelId;
    }
    return xml + "</levels>";
}

std::vector<LevelRow> quickLevels(int count)
{
    // The rows are equal copies, so a test can replace just the entries it cares about. The count
    // must not be negative, because the cast would make it huge.
    return std::vector<LevelRow>(static_cast<std::size_t>(count), LevelRow{});
}

void WaveTest::SetUp()
{
    BattleTest::SetUp();
    // The service object seeds the generator with the clock; the tests replay a fixed seed.
    MI::initStatic(new GameMI());
    Random::seed(kSeed);
}

void WaveTest::TearDown()
{
    // The battle goes first, while the engine and the service object it may use still exist.
    held_.reset();
    BattleTest::TearDown();
    MI::finalizeStatic();
}

// The calls name WaveTest explicitly, so a derived fixture's own SetUp does not run again; such a
// test must repeat its extra steps, such as unlocking colours.
void WaveTest::resetWorld()
{
    const std::string writable = engine::FileUtils::shared().getWritablePath();
    WaveTest::TearDown();
    std::error_code ec;
    // Saved files go between tear-down and set-up, so the new profile finds none. A directory that
    // cannot be opened gives an empty loop.
    for (const auto& entry : std::filesystem::directory_iterator(writable, ec)) std::filesystem::remove_all(entry, ec);
    WaveTest::SetUp();
}

void WaveTest::resetWorldKeepingSave()
{
    WaveTest::TearDown();
    WaveTest::SetUp();
}

void WaveTest::loadWaveLevels(const std::vector<LevelRow>& levels)
{
    loadLevels(waveLevelTable(levels));
}

GameMainLayer* WaveTest::play(int levelId)
{
    // Starting another level replaces the held battle, so pointers taken from the earlier one may
    // no longer be valid.
    held_.reset(startBattle(levelId));
    return held_.get();
}

std::string WaveTest::lettersFor(const engine::Color3B& color, int chaosType)
{
    std::string letters;
    const unsigned char channels[3] = {color.r, color.g, color.b};
    const char light[3] = {'R', 'G', 'B'};
    for (int i = 0; i < 3; ++i) {
        if (channels[i] == 0) continue;
        // Full intensity asks for the capital letter and any other non-zero value for the small
        // one: (255, 0, 128) wants R, then b. The inner loop searches for the key that the chaos
        // turns into that letter.
        const char wanted = channels[i] == 255 ? light[i] : static_cast<char>(light[i] - 'A' + 'a');
        for (char key : std::string("RGBrgb")) {
            if (battle::chaosLetter(chaosType, key) == wanted) {
                letters += key;
                break;
            }
        }
    }
    return letters;
}

void WaveTest::shoot(const engine::Color3B& color)
{
    const BarbetteSprite* turret = scene()->getBarbetteSprite();
    // A turret immune to chaos is treated as type 0, whatever the battle's chaos is.
    const int chaos = turret && turret->getIsImmnueChaos() ? 0 : scene()->getChaosType();
    for (char letter : lettersFor(color, chaos)) mix(letter);
    tapFire();
}

void WaveTest::hostAnswer()
{
    HostBridge::post(HostEvent::AnswerDialogOrPause);
    // One frame lets the posted event take effect before the caller looks at the dialog again.
    frames(1);
}

bool WaveTest::answerDialogs(int limit)
{
    for (int i = 0; i < limit && scene()->getDialogsBoxLayer(); ++i) hostAnswer();
    // Checked after the loop, so a dialog closed by the very last permitted answer still counts as
    // finished.
    return scene()->getDialogsBoxLayer() == nullptr;
}

BossSprite* WaveTest::boss() const
{
    // Null when no boss is on the scene, which tests use to wait for its entry.
    return dynamic_cast<BossSprite*>(scene()->getChildByTag(GameMainLayer::kTagBoss));
}

std::vector<HostageSprite*> WaveTest::discolorHostages() const
{
    std::vector<HostageSprite*> result;
    for (engine::Ref* item : *scene()->getDiscolorHostagesArray()) result.push_back(static_cast<HostageSprite*>(item));
    return result;
}

HostageSprite* WaveTest::primaryHostage() const
{
    engine::Array* list = scene()->getPrimaryHostageArray();
    // Only the first hostage in the list is returned, or null when there is none.
    return list->empty() ? nullptr : static_cast<HostageSprite*>(list->objectAtIndex(0));
}

bool WaveTest::levelWon(int levelId) const
{
    // State 2 is a win; a lost level stays at 1.
    return Profile::s_levelsState[levelId] == 2;
}

}  // namespace battletest
