/*
 * Feeds small XML tables built in memory to the record classes and checks what is left behind: the
 * result, the number of records, the version and the log. The tables are static members of those
 * classes, so a load sees what the previous one left, and the fixture clears them after each test.
 * Most inputs start from a complete attribute set that is changed in one place, so a failure
 * points to one attribute. Table gives several record classes the same shape, which lets one loop
 * run over them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/Barbette.h"
#include "data/Book.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/GameData.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/Prop.h"
#include "data/StringRes.h"
#include "data/DataTestSupport.h"
#include "data/TableFixtures.h"
#include "engine/base/DocumentLimits.h"
#include "engine/base/Log.h"

namespace {

using namespace datatest;

// The count is a function and not a stored number, because each load can replace the static array
// behind it. The name serves failure messages only.
struct Table {
    const char* name;
    std::function<bool(const std::string&)> load;
    std::function<std::size_t()> count;
    int* version;
};

// A list that does not exist counts as 0, so a test can ask for the size when a first load has
// failed.
std::size_t sizeOf(const engine::Array* list)
{
    return list ? list->count() : 0;
}

// This table and those below pass true as the force argument, so a version left by an earlier load
// cannot hold back the next one. The lambdas look at the static array when called, and only the
// address of s_version is taken here, so nothing depends on the order in which statics are
// initialized.
const Table kColors{"colors", [](const std::string& d) { return Color::initFromData(d, true); },
                    [] { return sizeOf(Color::s_pColorArray); }, &Color::s_version};
const Table kDialogs{"dialogs", [](const std::string& d) { return Dialog::initFromData(d, true); },
                     [] { return sizeOf(Dialog::s_pDialogsArray); }, &Dialog::s_version};
const Table kLevels{"levels", [](const std::string& d) { return Level::initFromData(d, true); },
                    [] { return sizeOf(Level::s_pLevelArray); }, &Level::s_version};
const Table kProps{"props", [](const std::string& d) { return Prop::initFromData(d, true); },
                   [] { return sizeOf(Prop::s_pPropsArray); }, &Prop::s_version};
const Table kBarbettes{"barbettes", [](const std::string& d) { return Barbette::initFromData(d, true); },
                       [] { return sizeOf(Barbette::s_pBarbetteArray); }, &Barbette::s_version};
const Table kPlanes{"planes", [](const std::string& d) { return Plane::initFromData(d, true); },
                    [] { return sizeOf(Plane::s_pPlaneArray); }, &Plane::s_version};
const Table kBooks{"books", [](const std::string& d) { return Book::initFromData(d, true); },
                   [] { return sizeOf(Book::s_pBooksArray); }, &Book::s_version};

class TableLoading : public ::testing::Test {
protected:
    // The profile is a member and is destroyed after TearDown, so it still exists while the tables
    // are cleared.
    void TearDown() override { GameData::finalizeAll(); }
    ScopedProfile profile_;
};

// One record kind: the XML of a complete record, and of one that lacks `omitted`.
struct RecordKind {
    // The attribute set is held by pointer, so it must be a lasting object. The test walks it and
    // calls record once for each name; a name that is not in the set leaves the record complete.
    const Table* table;
    const Attributes* attributes;
    std::function<std::string(const std::string& omitted)> record;
};

std::string plainRecord(const char* name, const Attributes& attributes, const std::string& omitted)
{
    return element(name, without(attributes, omitted));
}

TEST_F(TableLoading, AMissingAttributeEndsTheTableAtThatRecord)
{
    const RecordKind kinds[] = {
        {&kColors, &colorAttributes(), [](const std::string& o) { return plainRecord("color", colorAttributes(), o); }},
        {&kDialogs, &dialogAttributes(), [](const std::string& o) { return plainRecord("dialog", dialogAttributes(), o); }},
        {&kProps, &propAttributes(), [](const std::string& o) { return plainRecord("prop", propAttributes(), o); }},
        {&kBarbettes, &barbetteAttributes(),
         [](const std::string& o) { return plainRecord("barbette", barbetteAttributes(), o); }},
        {&kPlanes, &planeAttributes(), [](const std::string& o) { return plainRecord("plane", planeAttributes(), o); }},
        {&kLevels, &levelAttributes(),
         [](const std::string& o) {
             return element("level", without(levelAttributes(), o), element("wave", waveAttributes()));
         }},
        // A broken wave breaks its level.
        {&kLevels, &waveAttributes(),
         [](const std::string& o) {
             return element("level", levelAttributes(), element("wave", without(waveAttributes(), o)));
         }},
        {&kBooks, &bookAttributes(),
         [](const std::string& o) {
             return element("book", without(bookAttributes(), o), element("pagedata", pageAttributes()));
         }},
        // A broken page breaks its book.
        {&kBooks, &pageAttributes(),
         [](const std::string& o) {
             // The first page is whole and the second broken, which shows that a good page does
             // not save the book.
             return element("book", bookAttributes(),
                            element("pagedata", pageAttributes()) + element("pagedata", without(pageAttributes(), o)));
         }},
    };
    for (const auto& kind : kinds) {
        for (const auto& [attribute, value] : *kind.attributes) {
            // The order is whole, foreign, broken, whole. A count of 1 proves that reading stops
            // at the broken record: skipping it and going on would give 2, and dropping the table
            // would give 0.
            const std::string xml = table(kind.record("") + "<other/>" + kind.record(attribute) + kind.record(""));
            EXPECT_FALSE(kind.table->load(xml)) << kind.table->name << " without " << attribute;
            EXPECT_EQ(kind.table->count(), 1u) << kind.table->name << " without " << attribute;
        }
        // With nothing missing every record is read, and elements of other names are skipped.
        EXPECT_TRUE(kind.table->load(table(kind.record("") + "<other/>" + kind.record("")))) << kind.table->name;
        EXPECT_EQ(kind.table->count(), 2u) << kind.table->name;
    }
}

TEST_F(TableLoading, VersionedTablesNeedARootVersionAndNeverGoBack)
{
    const std::string oneLevel = element("level", levelAttributes(), element("wave", waveAttributes()));
    const std::string twoLevels = oneLevel + element("level", with(levelAttributes(), {{"id", "1"}}),
                                                     element("wave", waveAttributes()));
    struct Step {
        std::string xml;
        bool force;
        bool result;
        int version;
        std::size_t levels;
    };
    // The rows run in sequence on one table, so each starts from the state the row above left and
    // their order matters. In the third row version 2 meets a loaded 3 without force: the call
    // returns true, yet one level and version 3 remain. In the last row the failed parse sets the
    // version to 0 but keeps the two levels, so the count alone does not reveal a failure.
    const Step steps[] = {
        {table(oneLevel, ""), true, false, 0, 0},                 // no version: not parsed
        {table(oneLevel, "version=\"3\""), true, true, 3, 1},
        {table(twoLevels, "version=\"2\""), false, true, 3, 1},   // older: the loaded table stays
        {table(twoLevels, "version=\"3\""), false, true, 3, 2},   // same version replaces it
        {table(oneLevel, "version=\"5\""), false, true, 5, 1},    // newer replaces and is adopted
        {table(twoLevels, "version=\"1\""), true, true, 1, 2},    // forced loads take any version
        {"not xml at all", true, false, 0, 2},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(Level::initFromData(step.xml, step.force), step.result) << step.xml;
        EXPECT_EQ(Level::s_version, step.version) << step.xml;
        EXPECT_EQ(sizeOf(Level::s_pLevelArray), step.levels) << step.xml;
    }
}

TEST_F(TableLoading, UnversionedTablesIgnoreTheRootVersionAndAMissingRecordFailureResetsIt)
{
    // The root says 9, but planes carry no version of their own, so the load succeeds and
    // s_version stays 0.
    EXPECT_TRUE(Plane::initFromData(table(element("plane", planeAttributes()), "version=\"9\""), true));
    EXPECT_EQ(Plane::s_version, 0);
    EXPECT_EQ(sizeOf(Plane::s_pPlaneArray), 1u);

    Level::initFromData(table(element("level", levelAttributes()), "version=\"4\""), true);
    EXPECT_EQ(Level::s_version, 4);
    // The root version is 4 again, but the level without a name fails the load, and the version
    // drops to 0 instead of staying at 4.
    Level::initFromData(table(element("level", without(levelAttributes(), "name")), "version=\"4\""), true);
    EXPECT_EQ(Level::s_version, 0);
}

TEST_F(TableLoading, DamagedOrHostileFilesLoadNothingAndSayWhy)
{
    struct Case {
        const char* what;
        std::string data;
        const char* logLine;
    };
    std::string deep = table("");
    // Inserting seven characters before the end keeps the tail of the empty table last, so the
    // 100000 openings line up one inside the other, far beyond the limit of 64.
    for (int i = 0; i < 100000; ++i) deep.insert(deep.size() - 7, "<x>");  // would exhaust the stack
    // Nothing is loaded before these cases, which is why a count of 0 can be expected after each.
    // The binary text is given its length, 1 zero byte + 2 bytes + 6 characters = 9, because
    // without it the string would end at the leading zero.
    const Case cases[] = {
        {"nested too deep", deep, "data table planes.xml nests its elements more than 64 deep; not read"},
        {"cut off", table(element("plane", planeAttributes())).substr(0, 60), "data table planes.xml is not readable XML"},
        {"empty", "", "data table planes.xml is not readable XML"},
        {"binary", std::string("\0\xff\xfe<plane", 9), "data table planes.xml is not readable XML"},
    };
    for (const auto& c : cases) {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(kPlanes.load(c.data)) << c.what;
        EXPECT_EQ(kPlanes.count(), 0u) << c.what;
        EXPECT_EQ(Plane::s_version, 0) << c.what;
        EXPECT_TRUE(log.contains(c.logLine)) << c.what << ": " << log.text();
    }
    // Cut short or broken after whole records: those records are read, the broken one is not.
    const std::string two = element("plane", planeAttributes()) + element("plane", planeAttributes());
    // The first input is cut 40 characters past the length of a whole table of two, so two records
    // are complete and the third is begun. The second has its broken record in the middle with two
    // whole ones after it: a count of 2 and not 4 shows that reading does not resume behind the
    // damage.
    for (const std::string& damaged : {table(two + element("plane", planeAttributes())).substr(0, table(two).size() + 40),
                                       table(two + "<plane id=\"2\" name=\"x" + "\n" + two)}) {
        engine::ScopedLogCapture log;
        EXPECT_TRUE(kPlanes.load(damaged)) << damaged;
        EXPECT_EQ(kPlanes.count(), 2u) << damaged;
        EXPECT_EQ(log.count("data table planes.xml is damaged"), 1) << log.text();
        EXPECT_TRUE(log.contains("the records before it are read")) << log.text();
    }
    // Markup inside comments, CDATA and attribute values is not nesting.
    std::string quiet = "<!-- " + std::string(300, '<') + " --><![CDATA[" + std::string(300, '<') + "]]>";
    EXPECT_TRUE(kPlanes.load(table(quiet + element("plane", with(planeAttributes(), {{"name", "a &gt; b"}})))));
    EXPECT_EQ(kPlanes.count(), 1u);
}

TEST_F(TableLoading, TablesReadTheirFilesThroughTheSearchPath)
{
    TempDir content;
    content.write("planes.xml", table(element("plane", planeAttributes())));
    auto& files = engine::FileUtils::shared();
    const auto savedPaths = files.getSearchPaths();
    // The checks from here on are EXPECT and not ASSERT, so a failure still reaches the last line,
    // which puts the shared search paths back.
    files.setSearchPaths({content.slashPath()});

    EXPECT_TRUE(Plane::initStatic(true));
    EXPECT_EQ(sizeOf(Plane::s_pPlaneArray), 1u);
    {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(Prop::initStatic(true));  // no props.xml here
        EXPECT_TRUE(log.contains("data table not found: props.xml"));
    }
    EXPECT_EQ(Prop::s_version, 0);
    EXPECT_EQ(sizeOf(Prop::s_pPropsArray), 0u);
    files.setSearchPaths(savedPaths);
}

TEST_F(TableLoading, ANumberAttributeWithoutANumberReadsAsZeroAndIsLogged)
{
    engine::ScopedLogCapture log;
    // "fast" has no leading number and reads as 0 with a log line. " 7.5s" has one after the
    // space, so it reads as 7.5 and the trailing letter is ignored.
    ASSERT_TRUE(Plane::initFromData(table(element("plane", with(planeAttributes(), {{"type", "fast"}, {"duation_time", " 7.5s"}}))), true));
    const Plane* plane = Plane::getPlaneById(0);
    EXPECT_EQ(plane->getType(), 0);
    EXPECT_FLOAT_EQ(plane->getDuationTime(), 7.5f);  // the leading number, as "%f" reads it
    EXPECT_TRUE(log.contains("<plane> attribute \"type\" is not a number: \"fast\""));
}

}  // namespace

TEST_F(TableLoading, FileNamesLeadingOutOfTheContentAreReadAsNone)
{
    // The third path enters one folder and then climbs two, ending one level above the content, so
    // a harmless first part does not help it.
    for (const char* hostile : {"/etc/passwd", "../../../../etc/passwd", "planes/../../x.png"}) {
        engine::ScopedLogCapture log;
        ASSERT_TRUE(Plane::initFromData(table(element("plane", with(planeAttributes(), {{"image", hostile}}))), true));
        ASSERT_EQ(sizeOf(Plane::s_pPlaneArray), 1u) << hostile;  // the record stays
        EXPECT_EQ(Plane::getPlaneById(0)->getImage(), "") << hostile;
        EXPECT_TRUE(log.contains("names a file outside the content folders")) << log.text();
    }
    // This path climbs only as far as it went down, so it stays inside the content and is kept as
    // written, without being shortened to p.png.
    ASSERT_TRUE(Plane::initFromData(table(element("plane", with(planeAttributes(), {{"image", "planes/../p.png"}}))), true));
    EXPECT_EQ(Plane::getPlaneById(0)->getImage(), "planes/../p.png");
}

TEST_F(TableLoading, ContentTextsAreCutToWhatAScreenShows)
{
    const std::string endless(1 << 20, 'x');
    engine::ScopedLogCapture log;
    ASSERT_TRUE(Plane::initFromData(table(element("plane", with(planeAttributes(), {{"name", endless}}))), true));
    EXPECT_EQ(Plane::getPlaneById(0)->getName().size(), engine::kMaxContentTextBytes);
    // 1 << 20 is the 1048576 in the message. The failure text prints just the first 500 characters
    // of the log to stay readable.
    EXPECT_EQ(log.count("plane name is 1048576 bytes long; cut to 2048"), 1) << log.text().substr(0, 500);
}
