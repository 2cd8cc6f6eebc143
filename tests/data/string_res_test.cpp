/*
 * Loads small tables from memory into StringRes and checks which texts getText finds, which
 * version is adopted and which tips remain. StringRes keeps all this in static members, so a test
 * reads back what its last load left there. The tests with case lists load one table after another
 * without clearing in between, so they also show that a new load drops the old content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StringRes.h"
#include "data/TableFixtures.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"

namespace {

using namespace datatest;

class StringTable : public ::testing::Test {
protected:
    // The tables are static and would carry over into the next test. gtest calls this before it
    // destroys the fixture, so pool_ still exists here.
    void TearDown() override { StringRes::finalizeStatic(); }
    static std::vector<std::string> tips()
    {
        std::vector<std::string> result;
        // No array at all counts as no tips, so callers can compare with an empty list.
        if (StringRes::s_pTipsArray)
            for (engine::Ref* tip : *StringRes::s_pTipsArray) result.push_back(static_cast<engine::String*>(tip)->getString());
        return result;
    }
    engine::AutoreleasePool pool_;
};

TEST_F(StringTable, LooksTextsUpByNameAndGivesTheEmptyTextOtherwise)
{
    // The note comes last and shares the name "start", so a reader that ignored the element's own
    // name would answer "not a string element".
    ASSERT_TRUE(StringRes::initFromData(table("<string name=\"start\">Start</string>"
                                              "<string name=\"gold\">You have %d gold</string>"
                                              "<note name=\"start\">not a string element</note>",
                                              "version=\"2\""),
                                        true));
    EXPECT_EQ(StringRes::s_version, 2);
    EXPECT_STREQ(StringRes::getText("start"), "Start");
    EXPECT_STREQ(StringRes::getText("gold"), "You have %d gold");
    EXPECT_STREQ(StringRes::getText("unknown"), "");
    EXPECT_STREQ(StringRes::getText(nullptr), "");
}

TEST_F(StringTable, EdgeCasesOfNamesAndTexts)
{
    struct Case {
        const char* what;
        std::string body;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"a later duplicate wins", "<string name=\"k\">first</string><string name=\"k\">second</string>", "k", "second"},
        {"empty text is not stored", "<string name=\"k\"></string>", "k", ""},
        {"empty text does not replace", "<string name=\"k\">kept</string><string name=\"k\"/>", "k", "kept"},
        {"no name: skipped, not the end", "<string>orphan</string><string name=\"k\">after</string>", "k", "after"},
        {"entities are decoded", "<string name=\"k\">A &amp; B &lt;3&gt;</string>", "k", "A & B <3>"},
        {"UTF-8 is kept as bytes", "<string name=\"k\">\xe9\x87\x91\xe5\xb8\x81</string>", "k", "\xe9\x87\x91\xe5\xb8\x81"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(StringRes::initFromData(table(c.body), true)) << c.what;
        EXPECT_STREQ(StringRes::getText(c.key), c.text) << c.what;
    }
}

TEST_F(StringTable, ATextCutInsideAUtf8CharacterIsNotReadPastItsEnd)
{
    // TinyXML steps over a whole UTF-8 sequence even when the text ends inside it. Whatever lies
    // after the text in memory (here the rest of a longer, older content) must never be parsed.
    const std::string cut = "<data version=\"1\"><string name=\"z\">x\xf0";
    // 0xf0 announces a sequence of four bytes. Stepping over it would pass 0xf0, the terminator
    // and the two dots, and go on at "AAA", where the old content still looks like a well-formed
    // end.
    std::string buffer = cut + '\0' + "..AAA</string></data>";
    buffer.resize(cut.size());  // the old bytes stay behind the terminator
    EXPECT_FALSE(StringRes::initFromData(buffer, true));
    EXPECT_STREQ(StringRes::getText("z"), "");
}

TEST_F(StringTable, WithoutAVersionNothingIsParsed)
{
    EXPECT_FALSE(StringRes::initFromData(table("<string name=\"k\">text</string>", "tips_0=\"tip\""), true));
    EXPECT_EQ(StringRes::s_version, 0);
    EXPECT_STREQ(StringRes::getText("k"), "");
    EXPECT_TRUE(tips().empty());
}

TEST_F(StringTable, TipsAreNumberedFromZeroUpToTheFirstGap)
{
    struct Case {
        std::string rootAttributes;
        std::vector<std::string> tips;
    };
    const Case cases[] = {
        {"version=\"1\" tips_0=\"a\" tips_1=\"b\" tips_3=\"d\"", {"a", "b"}},
        {"version=\"1\" tips_1=\"b\" tips_2=\"c\"", {}},
        {"tips_2=\"c\" tips_0=\"a\" version=\"1\" tips_1=\"b\"", {"a", "b", "c"}},  // attribute order is free
        {"version=\"1\" tips_0=\"\"", {""}},
        {"version=\"1\"", {}},
    };
    // Reading stops at the first missing number: with tips_0, tips_1 and tips_3 the result is a
    // and b. An attribute that is present but empty is a tip too, so an empty tips_0 gives one
    // empty text.
    for (const auto& c : cases) {
        ASSERT_TRUE(StringRes::initFromData(table("", c.rootAttributes), true)) << c.rootAttributes;
        EXPECT_EQ(tips(), c.tips) << c.rootAttributes;
    }
}

}  // namespace
