// dialogs.xml, books.xml and stringsRes.xml: story lines that reach a level, a wave and a state
// the game shows them in; books the shelf can open; the string table's keys and tips.
#include <set>

#include "GameNeeds.h"
#include "TableChecks.h"
#include "TableSupport.h"
#include "XmlRecord.h"

namespace contentcheck {

namespace {

// Both ends are included, so callers pass the count minus one as last.
std::string range(int first, int last)
{
    return std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

// Checks each line from the outside in: fields that stand alone first, then the level, the wave in
// that level and the boss of that wave. Each step supplies the index for the next, so a failed one
// ends the record with continue instead of reading outside a list.
void checkDialogs(const std::string& dir, const TableFacts& facts, Findings& findings)
{
    const char* const file = "dialogs.xml";
    TableDocument document;
    if (!document.load(dir, file, findings)) return;
    const Schema schema = {{"id", AttrType::Integer},          {"level", AttrType::Integer},
                           {"type", AttrType::Integer},        {"boss_state", AttrType::Integer},
                           {"wave", AttrType::Integer},        {"level_state", AttrType::Integer},
                           {"wave_pos", AttrType::Integer},    {"talker_name", AttrType::Text},
                           {"content", AttrType::Text},        {"answer", AttrType::Text},
                           {"talker_head_id", AttrType::Integer}, {"talker_name_id", AttrType::Integer}};
    int position = 0;
    for (const TiXmlElement* e = document.root()->FirstChildElement("dialog"); e;
         e = e->NextSiblingElement("dialog"), ++position) {
        int id = 0;
        // A missing or malformed id falls back to the position, counted from 0, so the finding can
        // still be traced to its element.
        const bool hasId = parseWholeInt(e->Attribute("id"), id);
        const Place place = support::placeOf(
            file, hasId ? "dialog id " + std::to_string(id) : "dialog at position " + std::to_string(position), e);
        const RecordValues v(e, schema, place, findings, support::lossNote(file));

        // The head, name plate and level_state tests depend on no other table. They stand before
        // the first continue so that they run even when level or type is absent.
        if (v.has("talker_head_id")) {
            const int head = v.integer("talker_head_id");
            if (head < 0 || head >= needs::kTalkerHeads) {
                findings.add(place, "talker_head_id is " + std::to_string(head) + "; the faces are " +
                                        range(0, needs::kTalkerHeads - 1));
            }
        }
        if (v.has("talker_name_id")) {
            const int plate = v.integer("talker_name_id");
            if (plate < 0 || plate >= needs::kTalkerNames) {
                findings.add(place, "talker_name_id is " + std::to_string(plate) + "; the name plates are " +
                                        range(0, needs::kTalkerNames - 1));
            }
        }
        if (v.has("level_state")) {
            const int state = v.integer("level_state");
            if (state < 0 || state > 2) {
                findings.add(place, "level_state is " + std::to_string(state) +
                                        "; it must be 0 (never played), 1 (played, not won) or 2 (won), or the line "
                                        "is never shown");
            }
        }

        // The tests below need both values, so a record without either ends here.
        if (!v.has("level") || !v.has("type")) continue;
        const int levelId = v.integer("level");
        const int type = v.integer("type");
        if (type != 0 && type != 1) {
            findings.add(place, "type is " + std::to_string(type) +
                                    "; it must be 0 (in a battle) or 1 (when the level is lost), or the line is dropped");
            continue;
        }
        // Without a level table every level would look unknown, so the cross-checks are left out.
        if (!facts.levelsRead) continue;
        // The level number is used directly as an index into facts.levels: with 30 levels, 0 to 29
        // pass and 30 is reported.
        if (levelId < 0 || levelId >= static_cast<int>(facts.levels.size())) {
            findings.add(place, "names level " + std::to_string(levelId) + ", which level.xml does not have");
            continue;
        }
        if (type == 1) continue;  // the wave fields of a game-over line are not used

        // Holds one entry per wave, so its size is also the number of waves. An entry is a boss
        // id, -1 for a wave without a boss, or kUnknownBoss.
        const std::vector<int>& bosses = facts.levels[static_cast<std::size_t>(levelId)].waveBosses;
        // A bad wave_pos does not end the record, since the wave and boss tests do not depend on
        // it.
        if (v.has("wave_pos") && v.integer("wave_pos") != 0 && v.integer("wave_pos") != 1) {
            findings.add(place, "wave_pos is " + std::to_string(v.integer("wave_pos")) +
                                    "; it must be 0 (before the wave) or 1 (after it), or the line is never shown");
        }
        if (!v.has("wave")) continue;
        const int wave = v.integer("wave");
        // Waves count from 0, so a level with 5 waves takes 0 to 4. The continue also guards the
        // lookup in bosses below.
        if (wave < 0 || wave >= static_cast<int>(bosses.size())) {
            findings.add(place, "wave is " + std::to_string(wave) + " but level " + std::to_string(levelId) + " has " +
                                    std::to_string(bosses.size()) + " waves, so the line is never shown");
            continue;
        }
        if (!v.has("boss_state")) continue;
        const int bossState = v.integer("boss_state");
        const int boss = bosses[static_cast<std::size_t>(wave)];
        // An unknown boss switches off only the two comparisons with the wave; the range of
        // boss_state is still checked. With boss 3, states 0 and 1 pass and -1 is reported; with
        // boss -1, only -1 passes.
        const bool bossKnown = boss != LevelFacts::kUnknownBoss;
        if (bossState < -1 || bossState > 1) {
            findings.add(place, "boss_state is " + std::to_string(bossState) +
                                    "; it must be -1 (no boss), 0 (boss alive) or 1 (boss beaten), or the line is "
                                    "dropped");
        } else if (bossKnown && boss == -1 && bossState != -1) {
            findings.add(place, "boss_state is " + std::to_string(bossState) + " but wave " + std::to_string(wave) +
                                    " of level " + std::to_string(levelId) +
                                    " has no boss, so the line is never shown (it needs -1)");
        } else if (bossKnown && boss != -1 && bossState == -1) {
            findings.add(place, "boss_state is -1 but wave " + std::to_string(wave) + " of level " +
                                    std::to_string(levelId) + " has boss " + std::to_string(boss) +
                                    ", so the line is never shown (it needs 0 or 1)");
        }
    }
}

// Checks the number of books, then each book's id and page count, then each page. No test ends a
// record early, so one book can yield several findings.
void checkBooks(const std::string& dir, Findings& findings)
{
    const char* const file = "books.xml";
    TableDocument document;
    if (!document.load(dir, file, findings)) return;
    const int count = support::countChildren(document.root(), "book");
    // Only too few books are reported; extra ones pass this test and are checked like the rest.
    if (count < needs::kBooks) {
        findings.add(file, "", "holds " + std::to_string(count) + " books; the game has book 0 and shows books 1 to " +
                                   std::to_string(needs::kBooks - 1) + " on the shelf");
    }
    const Schema bookSchema = {{"id", AttrType::Integer}};
    const Schema pageSchema = {{"id", AttrType::Integer},
                               {"type", AttrType::Integer},
                               {"page_num", AttrType::Integer},
                               {"content", AttrType::Text},
                               {"content_type", AttrType::Integer}};
    // Pages get their own loss note, because a bad page costs more than its own record: it takes
    // the book and those after it.
    const std::string pageLoss =
        "the game drops this book and stops reading books.xml here, so every later book is lost";
    int position = 0;
    for (const TiXmlElement* e = document.root()->FirstChildElement("book"); e;
         e = e->NextSiblingElement("book"), ++position) {
        const std::string record = "book " + std::to_string(position);
        const Place place = support::placeOf(file, record, e);
        const RecordValues v(e, bookSchema, place, findings, support::lossNote(file));
        // Position counts from 0, so the third book must have id 2. Inserting or moving a book
        // therefore means renumbering those that follow.
        if (v.has("id") && v.integer("id") != position) {
            findings.add(place, "id is " + std::to_string(v.integer("id")) +
                                    "; books are fetched by position, so the id must be " + std::to_string(position));
        }
        const int pages = support::countChildren(e, "pagedata");
        // Zero needs its own test because 0 % 2 is 0 and would pass as even. So 4 pages pass,
        // while 0 and 5 are reported.
        if (pages == 0 || pages % 2 != 0) {
            findings.add(place, "has " + std::to_string(pages) +
                                    " pages; a book is made of leaves, two pages each, so it needs an even number "
                                    "above 0");
        }
        int page = 0;
        for (const TiXmlElement* p = e->FirstChildElement("pagedata"); p;
             p = p->NextSiblingElement("pagedata"), ++page) {
            const Place pagePlace = support::placeOf(file, record + ", page " + std::to_string(page), p);
            const RecordValues pv(p, pageSchema, pagePlace, findings, pageLoss);
            if (pv.has("type") && (pv.integer("type") < 0 || pv.integer("type") >= needs::kPageTypes)) {
                findings.add(pagePlace, "type is " + std::to_string(pv.integer("type")) + "; page kinds are " +
                                            range(0, needs::kPageTypes - 1) + " and any other draws nothing");
            }
        }
    }
}

// Works in three passes: the version on the root, the tips among the root's attributes, then the
// string elements. A bad version does not stop the other two.
void checkStrings(const std::string& dir, Findings& findings)
{
    const char* const file = "stringsRes.xml";
    TableDocument document;
    if (!document.load(dir, file, findings)) return;
    TiXmlElement* root = document.root();
    int version = 0;
    if (!root->Attribute("version")) {
        // A missing version and an unreadable one get separate findings. The number itself is not
        // compared with anything.
        findings.add(file, "", "the root has no \"version\"; the game then loads no text at all", lineOf(root));
    } else if (!parseWholeInt(root->Attribute("version"), version)) {
        findings.add(file, "", std::string("the root's \"version\" is \"") + root->Attribute("version") +
                                   "\", which is not an integer", lineOf(root));
    }
    // Tips are read from tips_0 up to the first missing index; any after a gap are lost.
    std::set<int> tips;
    // Tips are attributes of the root and may stand in any order, so all indexes are gathered
    // before looking for a gap.
    for (const TiXmlAttribute* a = root->FirstAttribute(); a; a = a->Next()) {
        const std::string name = a->Name();
        int index = 0;
        // The 5 skips the prefix "tips_". A name whose rest is not a whole number of 0 or more is
        // not counted as a tip.
        if (name.rfind("tips_", 0) == 0 && parseWholeInt(name.c_str() + 5, index) && index >= 0) tips.insert(index);
    }
    // Ends at the first index that is absent. For tips 0, 1 and 3 it stops at 2 and tips_3 is
    // reported; with only tips_1 it stays at 0 and tips_1 is reported. Without a gap it ends one
    // past the last tip, and nothing is.
    int next = 0;
    while (tips.count(next)) ++next;
    for (int index : tips) {
        if (index > next) {
            findings.add(file, "", "tips_" + std::to_string(index) + " is never shown: the tips stop at the missing tips_" +
                                       std::to_string(next), lineOf(root));
        }
    }
    int position = 0;
    for (const TiXmlElement* e = root->FirstChildElement("string"); e; e = e->NextSiblingElement("string"), ++position) {
        const char* name = e->Attribute("name");
        const Place place = support::placeOf(
            file, name ? "string \"" + std::string(name) + "\"" : "string at position " + std::to_string(position), e);
        // Without a name the record is finished: its text cannot be looked up, so a second finding
        // about empty text would add nothing.
        if (!name) {
            findings.add(place, "missing required attribute \"name\"; the text is never found");
            continue;
        }
        const char* text = e->GetText();
        // GetText returns null when the element has no text as its first child, so null and an
        // empty string are treated alike.
        if (!text || !*text) findings.add(place, "has no text; the game skips it and the key reads as \"\"");
    }
}

}  // namespace contentcheck
