// level.xml: levels by position, their colour requirement and prop chances, and each wave's
// counts, speeds, boss and chaos against what the level's colours unlock.
#include <array>
#include <map>

#include "GameNeeds.h"
#include "TableChecks.h"
#include "TableSupport.h"
#include "XmlRecord.h"
#include "data/Wave.h"

namespace contentcheck {

namespace {

// Both the name loaded from the pack folder and the file shown in the findings made here.
const char* const kFile = "level.xml";
// A monster moves this share of the field's width each frame: at 0.05 it crosses the field in
// twenty frames, a third of a second (the default pack stays near 0.002).
constexpr double kMaxMonsterSpeed = 0.05;
// Hostages walk the field one after the other and the wave waits for them; the default pack has
// three at most.
constexpr int kMaxHostages = 100;

// One kind of monster: the two attributes that count its normal and bigger ones, and the colour
// type both need.
struct CountAttribute {
    const char* normal;
    const char* bigger;
    // Compared with the `type` of the entries in the colour table, so the codes have to match
    // those used there.
    int type;
};

// Drives both the wave schema and the loop in checkWave, so a row added here is required of each
// wave, summed and checked against the unlocked colours with no other change.
const std::array<CountAttribute, 5> kCounts = {{
    {"monster_num_type_single", "bigger_monster_num_type_single", 11},
    {"monster_num_type_double_single", "bigger_monster_num_type_double_single", 21},
    {"monster_num_type_double_double", "bigger_monster_num_type_double_double", 22},
    {"monster_num_type_three_single", "bigger_monster_num_type_three_single", 31},
    {"monster_num_type_three_double", "bigger_monster_num_type_three_double", 32},
}};

// Built on the first call and shared by all levels; the returned reference stays valid for the
// rest of the run.
const Schema& levelSchema()
{
    static const Schema schema = {
        {"id", AttrType::Integer},          {"name", AttrType::Text},          {"description", AttrType::Text},
        {"level_logo", AttrType::Text},     {"deblocking_color_num", AttrType::Integer},
        {"prop_drop_pro", AttrType::Decimal}, {"prop_1", AttrType::Decimal}, {"prop_2", AttrType::Decimal},
        {"prop_3", AttrType::Decimal},      {"prop_4", AttrType::Decimal},     {"prop_5", AttrType::Decimal}};
    return schema;
}

// The names here are looked up again as plain strings in checkWave, "choas_type" included, so a
// spelling changed in one place has to change in the other.
const Schema& waveSchema()
{
    // The lambda runs once, on the first call, because the count attributes are appended from
    // kCounts and cannot stand in a plain initialiser list.
    static const Schema schema = [] {
        Schema s = {{"id", AttrType::Integer},
                    {"level_id", AttrType::Integer},
                    {"monster_num", AttrType::Integer},
                    {"monster_speed", AttrType::Decimal},
                    {"monster_speed_var", AttrType::Decimal},
                    {"monster_create_space", AttrType::Decimal}};
        for (const CountAttribute& c : kCounts) s.push_back({c.normal, AttrType::Integer});
        for (const CountAttribute& c : kCounts) s.push_back({c.bigger, AttrType::Integer});
        const Schema rest = {{"hostage_speed", AttrType::Decimal},        {"hostage_speed_var", AttrType::Decimal},
                             {"hostage_create_space", AttrType::Decimal}, {"primary_hostage_num", AttrType::Integer},
                             {"discolor_hostage_num", AttrType::Integer}, {"boss_id", AttrType::Integer},
                             {"boss_speed", AttrType::Decimal},           {"boss_create_time", AttrType::Decimal},
                             {"choas_type", AttrType::Integer},           {"choas_duation_time", AttrType::Decimal}};
        s.insert(s.end(), rest.begin(), rest.end());
        return s;
    }();
    return schema;
}

// Colours of each type code among the first `unlocked` entries of the colour table.
std::map<int, int> unlockedByType(const TableFacts& facts, int unlocked)
{
    // A type with no unlocked colour has no entry, so callers treat a failed find as 0. With 3
    // unlocked and types 11, 11, 21 at the head of the table, the result is 11 -> 2 and 21 -> 1.
    std::map<int, int> types;
    // Stops at the end of the table when `unlocked` is larger, and does nothing when it is zero or
    // negative.
    for (int i = 0; i < unlocked && i < static_cast<int>(facts.colours.size()); ++i) {
        // An entry that is not `known` adds to no type, yet it still takes up one of the unlocked
        // places.
        if (facts.colours[static_cast<std::size_t>(i)].known) ++types[facts.colours[static_cast<std::size_t>(i)].type];
    }
    return types;
}

// Runs every check on one wave without an early return, so that it adds exactly one entry to
// level.waveBosses and the index there stays the wave's number. `levelId` is the level's position
// in the file, not its id attribute. `unlocked` is relied on for colour findings only when
// `unlockKnown` is true.
void checkWave(const TiXmlElement* e, const Place& place, int levelId, int unlocked, bool unlockKnown,
               const TableFacts& facts, LevelFacts& level, Findings& findings)
{
    // Each value read below is guarded by has(), so an attribute that could not be used skips its
    // own checks and leaves the others running.
    const RecordValues v(e, waveSchema(), place, findings,
                         "the game drops this level and stops reading level.xml here, so every later level is lost");
    if (v.has("level_id") && v.integer("level_id") != levelId) {
        findings.add(place, "level_id is " + std::to_string(v.integer("level_id")) +
                                " but the wave belongs to level " + std::to_string(levelId) +
                                "; its story lines would follow the wrong level's state");
    }

    // Wider than int because ten counts are added up: ten values near 2,147,483,647 would overflow
    // an int before the limit below could reject them.
    long long total = 0;
    // One unusable count turns off the checks on the sum, since a partial total would bring false
    // findings about an empty wave or a wrong monster_num.
    bool countsKnown = true;
    const std::map<int, int> types = unlockedByType(facts, unlocked);
    for (const CountAttribute& c : kCounts) {
        if (!v.has(c.normal) || !v.has(c.bigger)) {
            countsKnown = false;
            continue;
        }
        const int normal = v.integer(c.normal);
        const int bigger = v.integer(c.bigger);
        if (normal < 0) findings.add(place, std::string(c.normal) + " is negative (" + std::to_string(normal) + ")");
        if (bigger < 0) findings.add(place, std::string(c.bigger) + " is negative (" + std::to_string(bigger) + ")");
        // Only positive counts are added, so a negative one cannot hide others: -3 and 5 give a
        // total of 5, not 2.
        if (normal > 0) total += normal;
        if (bigger > 0) total += bigger;
        // Without a usable unlock count the colours cannot be judged, but the loop goes on so that
        // the total still covers all the kinds.
        if (!unlockKnown) continue;
        const auto found = types.find(c.type);
        const int have = found == types.end() ? 0 : found->second;
        // Any monster of a type needs at least one colour of it. The bigger ones need two, which
        // the next branch checks: with one unlocked colour of type 21, a normal count of 4 passes
        // while a bigger count of 1 is reported.
        if ((normal > 0 || bigger > 0) && have == 0) {
            findings.add(place, "asks for monsters of colour type " + std::to_string(c.type) + ", but the level's " +
                                    std::to_string(unlocked) + " unlocked colours hold none of that type");
        } else if (bigger > 0 && have < 2) {
            findings.add(place, "asks for bigger monsters of colour type " + std::to_string(c.type) +
                                    ", but the level's " + std::to_string(unlocked) +
                                    " unlocked colours hold only one of that type; a hit recolours a bigger "
                                    "monster with another colour of its type");
        }
    }
    if (countsKnown) {
        if (total == 0) {
            findings.add(place, "has no monsters (the game logs \"Monster Num Is Wrong!\")");
        } else if (total > Wave::kMaxMonsters) {
            findings.add(place, "asks for " + std::to_string(total) + " monsters, more than the game builds (" +
                                    std::to_string(Wave::kMaxMonsters) + ")");
        }
        // Compared even when the total is 0 or over the limit, so a wave with no monsters and a
        // monster_num of 8 gets two findings.
        if (v.has("monster_num") && v.integer("monster_num") != total) {
            findings.add(place, "monster_num is " + std::to_string(v.integer("monster_num")) +
                                    " but the counts add up to " + std::to_string(total) +
                                    "; the game replaces it with the sum, so the progress bar's total would be wrong");
        }
    }

    if (v.has("monster_speed") && v.has("monster_speed_var")) {
        const double speed = v.decimal("monster_speed");
        const double variation = v.decimal("monster_speed_var");
        // The order matters: a negative variation would raise the difference tested next and let a
        // bad pair through. At most one finding comes out of this chain.
        if (variation < 0) {
            // The slowest monster moves at speed minus variation, the fastest at speed plus
            // variation. 0.002 with 0.002 gives 0 and is reported here as too slow; 0.04 with 0.02
            // gives 0.02 and 0.06, so it passes this test and fails the next.
            findings.add(place, "monster_speed_var is negative (" + support::decimalText(variation) + ")");
        } else if (speed - variation <= 0) {
            findings.add(place, "monster_speed " + support::decimalText(speed) + " minus monster_speed_var " + support::decimalText(variation) +
                                    " is not above 0, so some monsters would never reach the turret and the wave "
                                    "could not end");
        } else if (speed + variation > kMaxMonsterSpeed) {
            findings.add(place, "monster_speed " + support::decimalText(speed) + " plus monster_speed_var " +
                                    support::decimalText(variation) + " is above " + support::decimalText(kMaxMonsterSpeed) +
                                    ": such a monster crosses the field in under a second and no player can shoot "
                                    "it, so the level cannot be won");
        }
    }
    // Zero is accepted for these times; only a negative one is reported.
    for (const char* duration : {"monster_create_space", "hostage_create_space", "boss_create_time"}) {
        if (v.has(duration) && v.decimal(duration) < 0) {
            findings.add(place, std::string(duration) + " is negative (" + support::decimalText(v.decimal(duration)) + " s)");
        }
    }
    // Each count is held to the limit on its own, and exactly kMaxHostages is still accepted.
    for (const char* count : {"primary_hostage_num", "discolor_hostage_num"}) {
        if (v.has(count) && v.integer(count) < 0) {
            findings.add(place, std::string(count) + " is negative (" + std::to_string(v.integer(count)) + ")");
        } else if (v.has(count) && v.integer(count) > kMaxHostages) {
            findings.add(place, std::string(count) + " is " + std::to_string(v.integer(count)) + ", more than " +
                                    std::to_string(kMaxHostages) +
                                    ": the wave would not end before every hostage has walked the field, so the "
                                    "level cannot be won in any time a player has");
        }
    }

    // Stays unknown when boss_id cannot be read, so that what is recorded for the wave does not
    // pass for "no boss", which is -1.
    int boss = LevelFacts::kUnknownBoss;
    if (v.has("boss_id")) {
        boss = v.integer("boss_id");
        // With three boss kinds the accepted ids are -1, 0, 1 and 2.
        if (boss < -1 || boss >= needs::kBossKinds) {
            findings.add(place, "boss_id is " + std::to_string(boss) + "; it must be -1 (no boss) or 0 to " +
                                    std::to_string(needs::kBossKinds - 1));
            // The bad id is not passed on, so code that reads waveBosses does not take it for a
            // boss index.
            boss = LevelFacts::kUnknownBoss;
        } else if (boss >= 0) {
            // Looked at only when there is a boss; a wave with boss_id -1 may hold any boss_speed.
            if (v.has("boss_speed") && v.decimal("boss_speed") <= 0) {
                findings.add(place, "the boss's speed is " + support::decimalText(v.decimal("boss_speed")) +
                                        ", so it would never reach the field and the wave could not end");
            }
            // The boss needs a colour of type 11 to wear and a second unlocked colour, of whatever
            // type, to change to. One unlocked colour of type 11 therefore meets the first need
            // and fails the second.
            if (unlockKnown) {
                const auto single = types.find(11);
                if (single == types.end() || single->second == 0) {
                    findings.add(place, "has a boss, which wears a single colour (type 11), but the level's " +
                                            std::to_string(unlocked) + " unlocked colours hold none");
                } else if (unlocked < 2) {
                    findings.add(place, "has a boss, which changes to a different unlocked colour when hit, but "
                                        "the level unlocks only one colour");
                }
            }
        }
    }
    if (v.has("choas_type") && (v.integer("choas_type") < 0 || v.integer("choas_type") >= needs::kChaosTypes)) {
        findings.add(place, "choas_type is " + std::to_string(v.integer("choas_type")) + "; it must be 0 to " +
                                std::to_string(needs::kChaosTypes - 1));
    }
    // Reached for each wave, whatever was found above, which keeps waveBosses in step with the
    // wave numbers.
    level.waveBosses.push_back(boss);
}

}  // namespace

// Needs the colour facts filled in beforehand, because the unlock counts and the waves are judged
// against them. In return it adds one LevelFacts per level, queues the logo frames for a later
// lookup and sets levelsRead. When the document does not load, it returns with the level facts
// untouched.
void checkLevels(const std::string& dir, TableFacts& facts, Findings& findings)
{
    TableDocument document;
    if (!document.load(dir, kFile, findings)) return;
    TiXmlElement* root = document.root();
    // Only receives the parsed number; the check is that the version is there and is a whole
    // integer, not which one it is.
    int version = 0;
    if (!root->Attribute("version")) {
        findings.add(kFile, "", "the root has no \"version\"; the game then loads no level at all", lineOf(root));
    } else if (!parseWholeInt(root->Attribute("version"), version)) {
        findings.add(kFile, "", std::string("the root's \"version\" is \"") + root->Attribute("version") +
                                    "\", which is not an integer", lineOf(root));
    }

    // A wrong count does not stop the run: the levels that are there are still checked one by one
    // below.
    const int count = support::countChildren(root, "level");
    if (count != needs::kLevels) {
        findings.add(kFile, "", "holds " + std::to_string(count) + " levels; the game has " +
                                    std::to_string(needs::kLevels) + " (ids 0 to " + std::to_string(needs::kLevels - 1) +
                                    ", level " + std::to_string(needs::kLevels - 1) + " is the last)");
    }
    const int colourCount = static_cast<int>(facts.colours.size());

    // Counts the level elements themselves, so it goes on correctly past a level whose id is wrong
    // or missing.
    int position = 0;
    for (const TiXmlElement* e = root->FirstChildElement("level"); e; e = e->NextSiblingElement("level"), ++position) {
        const std::string record = "level " + std::to_string(position);
        const Place place = support::placeOf(kFile, record, e);
        const RecordValues v(e, levelSchema(), place, findings, support::lossNote(kFile));
        LevelFacts level;

        if (v.has("id") && v.integer("id") != position) {
            findings.add(place, "id is " + std::to_string(v.integer("id")) +
                                    "; levels are fetched by position, so the id must be " + std::to_string(position));
        }

        // Becomes true only when the colour table was read and the count passed the range checks.
        // Otherwise the waves skip their colour checks, so one bad count does not bring a string
        // of follow-on findings.
        bool unlockKnown = false;
        int unlocked = 0;
        // The last colour must stay locked, so with 12 colours the highest accepted count is 11;
        // 12 is reported as unlocking black and 13 as more than there are. When colors.xml was not
        // read, only the negative check applies.
        if (v.has("deblocking_color_num")) {
            unlocked = v.integer("deblocking_color_num");
            if (unlocked < 0) {
                findings.add(place, "deblocking_color_num is negative (" + std::to_string(unlocked) + ")");
            } else if (facts.coloursRead && unlocked > colourCount) {
                findings.add(place, "deblocking_color_num is " + std::to_string(unlocked) + " but colors.xml has only " +
                                        std::to_string(colourCount) + " colours to unlock");
            } else if (facts.coloursRead && unlocked == colourCount && colourCount > 0) {
                findings.add(place, "deblocking_color_num is " + std::to_string(unlocked) +
                                        ", which would unlock the black colour (the last one, never unlocked)");
            } else {
                unlockKnown = facts.coloursRead;
            }
        }

        const char* chances[] = {"prop_drop_pro", "prop_1", "prop_2", "prop_3", "prop_4", "prop_5"};
        for (const char* chance : chances) {
            // Both ends are allowed: 0 and 1 pass.
            if (v.has(chance) && (v.decimal(chance) < 0 || v.decimal(chance) > 1)) {
                findings.add(place, std::string(chance) + " is " + support::decimalText(v.decimal(chance)) +
                                        "; chances are between 0 and 1");
            }
        }
        // prop_5 is left out of the sum, as only the first four serve as thresholds. Four times
        // 0.25 gives 1 and passes; four times 0.3 gives 1.2 and is reported.
        if (v.has("prop_1") && v.has("prop_2") && v.has("prop_3") && v.has("prop_4")) {
            const double cumulative = v.decimal("prop_1") + v.decimal("prop_2") + v.decimal("prop_3") + v.decimal("prop_4");
            // The small margin keeps decimals that are meant to add up to 1 from being reported
            // over a rounding error.
            if (cumulative > 1.0 + 1e-6) {
                findings.add(place, "prop_1 to prop_4 add up to " + support::decimalText(cumulative) +
                                        "; the game uses them as cumulative thresholds up to 1");
            }
        }
        if (v.has("level_logo")) {
            // Only noted here with its sheet and place; this function does not open the sheet.
            facts.frames.push_back({needs::kLevelLogoSheet, v.text("level_logo"), "level_logo", place});
        }

        if (support::countChildren(e, "wave") == 0) {
            findings.add(place, "has no wave; the battle starts with wave 0");
        }
        // Numbered from 0 by position, as the findings show it and as the entries of waveBosses
        // are indexed.
        int wave = 0;
        for (const TiXmlElement* w = e->FirstChildElement("wave"); w; w = w->NextSiblingElement("wave"), ++wave) {
            const Place wavePlace = support::placeOf(kFile, record + ", wave " + std::to_string(wave), w);
            checkWave(w, wavePlace, position, unlocked, unlockKnown, facts, level, findings);
        }
        // Added even when the level had findings, so that the index in facts.levels remains the
        // level's position.
        facts.levels.push_back(level);
    }
    // Says that the table was gone through, not that it was free of findings.
    facts.levelsRead = true;
}

}  // namespace contentcheck
