// The default content pack, read from the repository's own files: it must load without a
// single complaint, and every record must satisfy what the game relies on.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/Barbette.h"
#include "data/Book.h"
#include "data/Color.h"
#include "data/DataTestSupport.h"
#include "data/Dialog.h"
#include "data/GameData.h"
#include "data/Level.h"
#include "data/Monster.h"
#include "data/Plane.h"
#include "data/Prop.h"
#include "data/StringRes.h"
#include "data/Wave.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "mi/util/Random.h"
#include "support/TreePaths.h"

namespace {

// SetUp only checks that these files exist, and the first absent one skips the test.
// GameData::initAll() is not given this list, so adding a name here loads nothing; it only makes
// the tests wait for that file.
const char* const kTableFiles[] = {"stringsRes.xml", "colors.xml", "dialogs.xml", "level.xml",
                                   "props.xml",      "barbettes.xml", "planes.xml", "books.xml"};

std::string contentDirectory()
{
    return testsupport::sourceDir() + "/content/data";
}

// Every line the engine log receives while it lives.
class LogLines {
public:
    // Error lines get an "E: " prefix, so comparing whole lines also checks their level: an error
    // "x" is kept as "E: x", a line of another level as "x". The sink holds a bare pointer to this
    // object, which must therefore stay where it was built.
    LogLines()
    {
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            lines.push_back((level == engine::LogLevel::Error ? "E: " : "") + line);
        });
    }
    // The sink has to go before lines does, or the next log call would write into a dead vector.
    // It is cleared, not set back to an earlier sink, so an outer LogLines would receive nothing
    // after an inner one ends.
    ~LogLines() { engine::setLogSink(nullptr); }
    std::vector<std::string> lines;
};

// The file parsed on its own, to count what the tables should hold.
class RawTable {
public:
    explicit RawTable(const std::string& name)
    {
        document_.LoadFile((contentDirectory() + "/" + name).c_str(), TIXML_ENCODING_UTF8);
    }
    TiXmlElement* root() { return document_.FirstChildElement(); }
    std::size_t count(const char* element)
    {
        // A document without a root element counts as 0 of everything, so a file that did not
        // parse shows up as a wrong count and not as a crash here.
        return root() ? countChildren(root(), element) : 0;
    }
    // Only direct children of this name are counted. For a level holding wave, other, wave the
    // result for "wave" is 2, and a wave nested deeper would not add to it.
    static std::size_t countChildren(TiXmlElement* parent, const char* element)
    {
        std::size_t n = 0;
        for (TiXmlElement* e = parent->FirstChildElement(element); e; e = e->NextSiblingElement(element)) ++n;
        return n;
    }

private:
    TiXmlDocument document_;
};

class DefaultContent : public ::testing::Test {
protected:
    // GTEST_SKIP() returns from SetUp, yet TearDown still runs after a skip. loaded_ stays false
    // on that path, so TearDown does not unload tables or put back search paths that were never
    // changed.
    void SetUp() override
    {
        for (const char* name : kTableFiles) {
            if (!std::filesystem::exists(contentDirectory() + "/" + name))
                GTEST_SKIP() << "the default content tables are not in " << contentDirectory() << " yet (" << name
                             << " is missing)";
        }
        auto& files = engine::FileUtils::shared();
        savedPaths_ = files.getSearchPaths();
        // The list is replaced, not extended, so a table of the same name in another folder is not
        // picked up instead. The old list goes back in TearDown because FileUtils is shared by the
        // whole process.
        files.setSearchPaths({contentDirectory() + "/"});
        {
            // The inner block ends the capture before the test body starts, so loadLog_ holds the
            // lines of loading and nothing later. It takes a copy because log and its vector end
            // with the block.
            LogLines log;
            GameData::initAll();
            loadLog_ = log.lines;
        }
        loaded_ = true;
    }
    void TearDown() override
    {
        if (!loaded_) return;
        GameData::finalizeAll();
        engine::FileUtils::shared().setSearchPaths(savedPaths_);
    }

    static Level* level(int i) { return Level::getLevelById(i); }
    static int levelCount() { return static_cast<int>(Level::s_pLevelArray->count()); }
    static Color* color(int i) { return Color::colorAt(i); }
    static int colorCount() { return static_cast<int>(Color::s_pColorArray->count()); }

    // Colours unlocked by `n` of each type code.
    static std::map<int, int> unlockedTypes(int n)
    {
        // Takes the first n colours in table order and stops early if the table is shorter. If
        // their types are 11, 11 and 21, n = 3 gives {11: 2, 21: 1}. A type that is not unlocked
        // has no key, so callers ask with count().
        std::map<int, int> types;
        for (int i = 0; i < n && i < colorCount(); ++i) ++types[color(i)->getType()];
        return types;
    }

    datatest::ScratchSettings settings_;
    // Members outlive TearDown, so the pool is still in place while finalizeAll() runs.
    engine::AutoreleasePool pool_;
    std::vector<std::string> savedPaths_;
    std::vector<std::string> loadLog_;
    bool loaded_ = false;
};

// Whole vectors are compared, so an added, lost or reordered log line fails just as an error does.
// The element counts come from a separate parse of the same files, which catches a table whose
// loading stopped early.
TEST_F(DefaultContent, LoadsWithoutASingleComplaint)
{
    // The only line loading writes on a first run is the colour count.
    EXPECT_EQ(loadLog_, (std::vector<std::string>{"DeblockingColorLength:0"}));
    // And nothing was cut short: every element of every file became a record.
    EXPECT_EQ(Color::s_pColorArray->count(), RawTable("colors.xml").count("color"));
    EXPECT_EQ(Dialog::s_pDialogsArray->count(), RawTable("dialogs.xml").count("dialog"));
    EXPECT_EQ(Prop::s_pPropsArray->count(), RawTable("props.xml").count("prop"));
    EXPECT_EQ(Barbette::s_pBarbetteArray->count(), RawTable("barbettes.xml").count("barbette"));
    EXPECT_EQ(Plane::s_pPlaneArray->count(), RawTable("planes.xml").count("plane"));
    RawTable levels("level.xml");
    ASSERT_EQ(Level::s_pLevelArray->count(), levels.count("level"));
    int i = 0;
    // Element i is compared with the level whose id is i, so the loop relies on ids following file
    // order. The ASSERT above ends the test if the totals differ, because level(i) would then be
    // asked for a level that was not loaded.
    for (TiXmlElement* e = levels.root()->FirstChildElement("level"); e; e = e->NextSiblingElement("level"), ++i)
        EXPECT_EQ(level(i)->getWavesArray()->count(), RawTable::countChildren(e, "wave")) << "level " << i;
    RawTable books("books.xml");
    ASSERT_EQ(Book::s_pBooksArray->count(), books.count("book"));
    i = 0;
    for (TiXmlElement* e = books.root()->FirstChildElement("book"); e; e = e->NextSiblingElement("book"), ++i)
        EXPECT_EQ(Book::getBookById(i)->getPageDataArray()->count(), RawTable::countChildren(e, "pagedata"));
    // A level table that fails to load, or has no root version, is left with version 0, so a
    // positive number shows that the version was really read.
    EXPECT_GT(Level::s_version, 0);
    EXPECT_GT(StringRes::s_version, 0);
}

TEST_F(DefaultContent, TheTablesHaveTheSizesTheGameIndexes)
{
    EXPECT_EQ(levelCount(), Profile::kLevelCount);
    EXPECT_EQ(Plane::s_pPlaneArray->count(), 3u);
    EXPECT_EQ(Barbette::s_pBarbetteArray->count(), 5u);
    EXPECT_EQ(Prop::s_pPropsArray->count(), 5u);
    EXPECT_EQ(Book::s_pBooksArray->count(), 5u);  // the scene shows books 1 to 4 after book 0
    // Looking a record up by number and reading the same id back shows that ids run from 0 without
    // gaps. Other tests here rely on that when they loop over plain numbers and use the result
    // without a null check.
    for (int id = 0; id < levelCount(); ++id) EXPECT_EQ(level(id)->getId(), id);
    for (int id = 0; id < 3; ++id) EXPECT_EQ(Plane::getPlaneById(id)->getId(), id);
    for (int id = 0; id < 5; ++id) EXPECT_EQ(Barbette::getBarbetteByLevel(id)->getId(), id);
    for (int id = 0; id < 5; ++id) EXPECT_EQ(Book::getBookById(id)->getId(), id);
}

TEST_F(DefaultContent, ColoursCanBeMixedAndAreTypedByTheirChannels)
{
    ASSERT_GE(colorCount(), 2);
    EXPECT_EQ(Color::s_pBlackColor->getColor(), engine::Color3B(0, 0, 0));
    std::set<int> ids;
    // The last entry is black and is left out: with no channel on, the formula below would give it
    // type 0.
    for (int i = 0; i + 1 < colorCount(); ++i) {
        const Color* c = color(i);
        std::set<int> intensities;
        int channelsOn = 0;
        for (int channel : {c->getR(), c->getG(), c->getB()}) {
            EXPECT_TRUE(channel == 0 || channel == 166 || channel == 255) << c->getName() << " channel " << channel;
            if (channel) {
                ++channelsOn;
                intensities.insert(channel);
            }
        }
        // The tens digit is the number of channels that are on, the ones digit the number of
        // different strengths among them. (255, 166, 0) gives 2 * 10 + 2 = 22, (255, 255, 0) gives
        // 21 and (166, 0, 0) gives 11. With two strengths allowed, a colour that is not black can
        // only be 11, 21, 22, 31 or 32.
        EXPECT_EQ(c->getType(), channelsOn * 10 + static_cast<int>(intensities.size())) << c->getName();
        EXPECT_GE(c->getId(), 0);
        EXPECT_LT(c->getId(), Profile::kColorCount) << c->getName() << " indexes the 20 tutorial flags";
        EXPECT_TRUE(ids.insert(c->getId()).second) << "duplicate colour id " << c->getId();
    }
}

TEST_F(DefaultContent, LevelsAndWavesAskOnlyForWhatTheyUnlock)
{
    const int mixable = colorCount() - 1;  // the last colour is black
    // Entry t is the colour type needed by entry t of normal and bigger below, so the three arrays
    // must keep one order: S is 11, DS 21, DD 22, TS 31 and TD 32.
    const int typeOfCount[] = {11, 21, 22, 31, 32};
    for (int id = 0; id < levelCount(); ++id) {
        const Level* l = level(id);
        const int unlocked = l->getDeblockingColorNum();
        EXPECT_GE(unlocked, 1) << "level " << id;
        EXPECT_LE(unlocked, mixable) << "level " << id << " would unlock the black colour";
        const std::map<int, int> types = unlockedTypes(unlocked);
        EXPECT_GE(l->getPropsDropPro(), 0.f);
        EXPECT_LE(l->getPropsDropPro(), 1.f);
        const float cumulative = l->getPropOnePro() + l->getPropTwoPro() + l->getPropThreePro() + l->getPropFourPro();
        // The extra 0.0001 absorbs float rounding, so four decimal chances that add up to 1 still
        // pass.
        EXPECT_LE(cumulative, 1.0001f) << "level " << id << ": the first four prop chances are cumulative thresholds";
        ASSERT_GT(l->getWavesArray()->count(), 0u) << "level " << id;
        for (int w = 0; w < static_cast<int>(l->getWavesArray()->count()); ++w) {
            const Wave* wave = l->getWave(w);
            const std::string where = "level " + std::to_string(id) + " wave " + std::to_string(w);
            EXPECT_EQ(wave->getLevelId(), id) << where;
            const int normal[] = {wave->getMonsterNumTypeS(), wave->getMonsterNumTypeDS(), wave->getMonsterNumTypeDD(),
                                  wave->getMonsterNumTypeTS(), wave->getMonsterNumTypeTD()};
            const int bigger[] = {wave->getBiggerMonsterNumTypeS(), wave->getBiggerMonsterNumTypeDS(),
                                  wave->getBiggerMonsterNumTypeDD(), wave->getBiggerMonsterNumTypeTS(),
                                  wave->getBiggerMonsterNumTypeTD()};
            int sum = 0;
            for (int t = 0; t < 5; ++t) {
                EXPECT_GE(normal[t], 0) << where;
                EXPECT_GE(bigger[t], 0) << where;
                sum += normal[t] + bigger[t];
                // A count above zero needs at least one unlocked colour of its type. If the level
                // unlocks only types 11 and 21, a wave with three TD monsters looks up 32, finds
                // no key and fails. A count of zero asks for nothing.
                if (normal[t] + bigger[t] > 0) {
                    EXPECT_GT(types.count(typeOfCount[t]), 0u) << where << " asks for type " << typeOfCount[t]
                                                               << " with " << unlocked << " colours unlocked";
                }
            }
            EXPECT_GT(sum, 0) << where;
            // Both sizes go into the total: 4 normal S, 2 normal DS and 1 bigger S need a
            // monster_num of 7.
            EXPECT_EQ(wave->getMonsterNum(), sum) << where << ": monster_num must be the sum of the counts";
            EXPECT_GT(wave->getMonsterSpeed(), 0.f) << where;
            // The variation may equal the speed but not exceed it: 60 with 60 leaves 0 and passes,
            // 60 with 70 leaves -10 and fails.
            EXPECT_GE(wave->getMonsterSpeed() - wave->getMonsterSpeedVar(), 0.f) << where;
            EXPECT_GT(wave->getMonsterSpace(), 0.f) << where;
            // -1 stands for a wave without a boss, and 0 to 2 name one.
            EXPECT_TRUE(wave->getBossId() >= -1 && wave->getBossId() <= 2) << where;
            if (wave->getBossId() >= 0) {
                EXPECT_GT(types.count(11), 0u) << where << ": a boss takes a single colour";
            }
            EXPECT_TRUE(wave->getChoasType() >= 0 && wave->getChoasType() <= 4) << where;
        }
    }
}

TEST_F(DefaultContent, EveryWaveBuildsItsMonstersFromUnlockedColours)
{
    // A fixed seed repeats the same draws from Random on each run, so a failure can be reproduced.
    Random::seed(2024);
    for (int id = 0; id < levelCount(); ++id) {
        Level* l = level(id);
        // classifyColor() takes no arguments, so the level's unlocked count has to be in the
        // shared profile before the call. Both are done again for each level, or its waves would
        // build from the classes of the level before.
        Profile::sharedProfile()->setDeblockingColorNum(l->getDeblockingColorNum());
        Color::classifyColor();
        // This is the level's own figure, taken before a wave has built its monsters and compared
        // below with the sizes of the arrays that were built.
        const int total = l->getMonsterNum();
        int built = 0;
        for (int w = 0; w < static_cast<int>(l->getWavesArray()->count()); ++w) {
            engine::Array* monsters = l->getWave(w)->getMonsterArray();
            built += static_cast<int>(monsters->count());
            for (engine::Ref* item : *monsters) {
                const auto* m = static_cast<Monster*>(item);
                // Black is the last colour record, which no level may unlock, so a black monster
                // would mean that a colour was taken from outside the unlocked ones.
                EXPECT_NE(m->getColor(), engine::Color3B::black()) << "level " << id << " wave " << w;
            }
        }
        EXPECT_EQ(built, total) << "level " << id;
    }
}

TEST_F(DefaultContent, EveryDialogLineReachesAList)
{
    for (engine::Ref* item : *Dialog::s_pDialogsArray) {
        const auto* d = static_cast<Dialog*>(item);
        const std::string where = "dialog " + std::to_string(d->getId());
        const Level* l = level(d->getLevel());
        // Fatal, because the wave lookup further down goes through this level.
        ASSERT_NE(l, nullptr) << where << " names level " << d->getLevel();
        EXPECT_TRUE(d->getLevelState() >= 0 && d->getLevelState() <= 2) << where;
        EXPECT_TRUE(d->getHeadType() >= 0 && d->getHeadType() <= 4) << where;
        EXPECT_TRUE(d->getNameId() >= 0 && d->getNameId() <= 5) << where;
        EXPECT_FALSE(d->getContent().empty()) << where;
        ASSERT_TRUE(d->getType() == 0 || d->getType() == 1) << where;
        // Type 1 lines are not tied to a wave, so the wave, position and boss checks below apply
        // to type 0 alone.
        if (d->getType() == 1) continue;
        const Wave* wave = l->getWave(d->getWave());
        ASSERT_NE(wave, nullptr) << where << " names wave " << d->getWave();
        EXPECT_TRUE(d->getWavePos() == 0 || d->getWavePos() == 1) << where;
        // A line for a boss condition the wave cannot have is never shown.
        if (wave->getBossId() == -1) {
            EXPECT_EQ(d->getBossState(), -1) << where;
        } else {
            EXPECT_TRUE(d->getBossState() == 0 || d->getBossState() == 1) << where;
        }
    }
}

TEST_F(DefaultContent, StringsAreUniqueNonEmptyAndSafeToFormat)
{
    RawTable strings("stringsRes.xml");
    std::set<std::string> names;
    for (TiXmlElement* e = strings.root()->FirstChildElement("string"); e; e = e->NextSiblingElement("string")) {
        const char* name = e->Attribute("name");
        ASSERT_NE(name, nullptr);
        // The insert result is what finds a duplicate. The size comparison after the loop cannot,
        // because a repeated name collapses in the set just as it does under one key of the
        // dictionary.
        EXPECT_TRUE(names.insert(name).second) << "duplicate string name " << name;
        const char* text = e->GetText();
        EXPECT_TRUE(text && *text) << name << " is empty and would read as \"\"";
    }
    EXPECT_EQ(StringRes::s_pStringDic->count(), names.size());
    for (const auto& [name, object] : *StringRes::s_pStringDic) {
        const std::string& text = static_cast<engine::String*>(object)->getString();
        // Stepping by two skips the character after each percent sign, so the second half of "%%"
        // is not taken for a new conversion. In "50%% of %d" the search stops at 2, goes on from 4
        // and finds the last one at 8. A percent sign at the very end fails the size check.
        for (std::size_t p = text.find('%'); p != std::string::npos; p = text.find('%', p + 2))
            EXPECT_TRUE(p + 1 < text.size() && (text[p + 1] == 'd' || text[p + 1] == '%'))
                << name << ": texts are printf formats of integers: " << text;
    }
    // Tips are numbered without gaps, or the loading screen would lose the ones after a gap.
    int tipAttributes = 0;
    // Tips are attributes of the root element, and rfind with position 0 is a test for the prefix.
    // Three tips with a gap before the last give 3 here against 2 loaded.
    for (const TiXmlAttribute* a = strings.root()->FirstAttribute(); a; a = a->Next())
        if (std::string(a->Name()).rfind("tips_", 0) == 0) ++tipAttributes;
    EXPECT_GT(StringRes::s_pTipsArray->count(), 0u);
    EXPECT_EQ(static_cast<int>(StringRes::s_pTipsArray->count()), tipAttributes);
    // The reminders of the game-over screen are formatted with two integers.
    for (const char* key : {"buy_barbette_2_remind", "buy_barbette_3_remind", "buy_barbette_4_remind",
                            "buy_barbette_5_remind", "buy_plane_1_use_gold_remind", "buy_plane_2_use_diamond_remind",
                            "buy_plane_3_use_diamond_remind", "up_grade_plane_remind"}) {
        const std::string text = StringRes::getText(key);
        std::size_t conversions = 0;
        for (std::size_t p = text.find("%d"); p != std::string::npos; p = text.find("%d", p + 2)) ++conversions;
        // Exactly two are needed: a third conversion would read an argument that was not passed,
        // and with one the second number would not appear.
        EXPECT_EQ(conversions, 2u) << key << ": \"" << text << "\"";
    }
}

TEST_F(DefaultContent, EquipmentRecordsAreUsable)
{
    for (int id = 0; id < 5; ++id) {
        const Barbette* b = Barbette::getBarbetteByLevel(id);
        EXPECT_GT(b->getWidth(), 0.f);
        EXPECT_GT(b->getHeight(), 0.f);
        // Muzzle and eye positions must lie between 0 and 1, while width and height above need
        // only be positive.
        for (float f : {b->getMuzzlePos().x, b->getMuzzlePos().y, b->getEyePos().x, b->getEyePos().y}) {
            EXPECT_GE(f, 0.f) << "barbette " << id;
            EXPECT_LE(f, 1.f) << "barbette " << id;
        }
        EXPECT_FALSE(b->getBodyImage().empty());
    }
    std::set<int> planeTypes;
    for (int id = 0; id < 3; ++id) {
        const Plane* p = Plane::getPlaneById(id);
        EXPECT_TRUE(p->getType() >= 0 && p->getType() <= 2);
        planeTypes.insert(p->getType());
        EXPECT_GT(p->getDuationTime(), 0.f);
    }
    // Three planes with types limited to 0, 1 and 2 can fill a set of three only if each type
    // occurs once.
    EXPECT_EQ(planeTypes.size(), 3u) << "each plane has its own skill";
    for (int i = 0; i < 5; ++i) {
        // Zero is allowed for a prop, unlike the plane's time above, which must be positive.
        EXPECT_GE(Prop::getPropAt(i)->getBaseDuationTime(), 0.f) << "prop " << i;
        EXPECT_FALSE(Prop::getPropAt(i)->getIconName().empty());
    }
    for (int id = 0; id < 5; ++id)
        for (engine::Ref* page : *Book::getBookById(id)->getPageDataArray()) {
            const int type = static_cast<PageData*>(page)->getType();
            EXPECT_TRUE(type >= 0 && type <= 5) << "book " << id;
        }
}

}  // namespace
