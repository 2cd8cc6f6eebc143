// Outside documents that are small on disk but hostile in shape: every reader refuses them with a
// reason instead of recursing into them or reading past their end.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/ArmatureJsonReader.h"
#include "engine/base/DocumentLimits.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/SettingsXml.h"

namespace {

// Feeds deeply nested, truncated, overlong and path-escaping documents to the property list,
// settings and armature readers and checks how each is refused or trimmed. nested() builds the
// text, and kReaders puts the three parsers behind one signature so that a single test can drive
// them all to the nesting limit and past it. The other tests call the scanners xmlNestingWithin
// and jsonNestingWithin, the parsers or capUtf8Text directly.
std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inner = "")
{
    std::string text;
    text.reserve((open.size() + close.size()) * static_cast<std::size_t>(depth) + inner.size());
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// `read` returns whether the text was accepted and leaves the reason for a refusal in `why`,
// whatever way the parser behind it reports one.
struct Reader {
    const char* name;
    std::function<std::string(int depth)> document;  // a document of that nesting
    std::function<bool(const std::string&, std::string& why)> read;
};

// Each document has an outer element or object that counts as one level, hence depth - 1 for the
// nested part: a depth of 65 is `<plist>` around 64 arrays.
const Reader kReaders[] = {
    {"property list",
     [](int depth) { return "<plist>" + nested("<array>", "</array>", depth - 1) + "</plist>"; },
     [](const std::string& text, std::string& why) {
         engine::PlistValue root;
         return engine::parsePropertyList(text, root, &why);
     }},
    {"settings file",
     [](int depth) { return "<settings>" + nested("<entry key=\"k\">", "</entry>", depth - 1) + "</settings>"; },
     [](const std::string& text, std::string& why) {
         engine::SettingsMap values;
         return engine::parseSettingsXml(text, values, why);
     }},
    {"armature document",
     [](int depth) { return "{\"armature_data\":" + nested("[", "]", depth - 1) + "}"; },
     [](const std::string& text, std::string& why) {
         // This parser has no parameter for a reason, so the captured log serves as one. The
         // capture must begin before the parse.
         engine::ScopedLogCapture logs;
         engine::ArmatureFileData data;
         const bool ok = engine::parseArmatureJson(text, "deep.ExportJson", data);
         why = logs.text();
         return ok;
     }},
};

TEST(DocumentLimits, EveryReaderRefusesNestingPastTheLimitAndReadsUpToIt)
{
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        std::string why;
        // Deep enough to exhaust the stack of a recursive parse.
        EXPECT_FALSE(reader.read(reader.document(200000), why));
        // The reason has to name the limit, which shows that the nesting check refused the text
        // and not some later error.
        EXPECT_NE(why.find("64"), std::string::npos) << why;
        EXPECT_FALSE(reader.read(reader.document(engine::kMaxDocumentNesting + 1), why));
        // A reader that accepts the text may leave `why` alone, and the 64 of the previous refusal
        // would then fail the check below.
        why.clear();
        // The result is ignored on purpose: at exactly the limit a reader may still object to the
        // content, as long as nesting isn't its reason.
        reader.read(reader.document(engine::kMaxDocumentNesting), why);
        EXPECT_EQ(why.find("64"), std::string::npos) << why;
    }
}

TEST(DocumentLimits, NestingHiddenInCommentsQuotesAndStringsDoesNotCount)
{
    const std::string markup(500, '<');
    // Each run of 500 brackets is far over the limit, so counting even one of the comment, the
    // CDATA section or the attribute value would turn the result false.
    EXPECT_TRUE(engine::xmlNestingWithin("<a><!--" + markup + "--><![CDATA[" + markup + "]]><b c=\"" + markup +
                                         "\"/></a>"));
    EXPECT_FALSE(engine::xmlNestingWithin(nested("<a>", "</a>", 65)));
    // Stray closing tags do not buy depth for what follows.
    EXPECT_FALSE(engine::xmlNestingWithin(nested("</a>", "", 100) + nested("<a>", "</a>", 65)));
    // The escaped quote in the middle must not end the string, or the 500 braces after it would
    // count as open objects.
    EXPECT_TRUE(engine::jsonNestingWithin("{\"k\":\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}"));
    EXPECT_FALSE(engine::jsonNestingWithin(nested("[", "]", 65)));
    EXPECT_FALSE(engine::jsonNestingWithin(nested("]", "", 100) + nested("[", "]", 65)));
}

TEST(DocumentLimits, TextEndingInsideACharacterIsReadOnlyToItsEnd)
{
    // "<dic>u\xBC/(\x07i\xB6t\xE2" + "e": a three-byte UTF-8 lead at the very end once made the
    // parser step past the terminator (the sanitizer build reports such a read).
    const std::string cut = "<dic>u\xBC/(\x07i\xB6t\xE2" "e";
    // The lead byte E2 announces two more bytes: the first text has one left, the second none. F0
    // announces three and is the last byte of its text.
    for (const std::string& text : {cut, cut.substr(0, cut.size() - 1), std::string("<a>\xF0")}) {
        engine::PlistValue root;
        std::string why;
        EXPECT_FALSE(engine::parsePropertyList(text, root, &why));
        EXPECT_FALSE(why.empty());
        engine::SettingsMap values;
        EXPECT_FALSE(engine::parseSettingsXml(text, values, why));
    }
}

}  // namespace

namespace {

TEST(DocumentLimits, LongTextsAreCutAtACharacterBoundary)
{
    struct Case {
        std::string text;
        std::size_t limit;
        std::string kept;
    };
    const Case cases[] = {
        {"abcdef", 4, "abcd"},
        {"ab\xC3\xA9", 3, "ab"},                  // é would be split
        {"a\xE2\x82\xAC" "b", 3, "a"},            // € would be split
        {"a\xE2\x82\xAC" "b", 4, "a\xE2\x82\xAC"},
        {"short", 100, "short"},
    };
    for (const Case& c : cases) {
        // capUtf8Text shortens its argument in place, so it gets a copy; the return value says
        // whether anything was cut.
        std::string text = c.text;
        EXPECT_EQ(engine::capUtf8Text(text, c.limit), c.text.size() > c.limit) << c.text;
        EXPECT_EQ(text, c.kept);
    }
}

}  // namespace

namespace {

TEST(DocumentLimits, AnArmatureDocumentKeepsOnlyFileNamesInsideTheContent)
{
    const std::string document = R"({"armature_data": [], "animation_data": [],
        "config_file_path": ["hero0.plist", "../../../../etc/passwd", "/etc/hosts", "sheets/../hero1.plist"],
        "config_png_path": ["/tmp/x.png", "hero0.png"]})";
    engine::ScopedLogCapture logs;
    engine::ArmatureFileData data;
    ASSERT_TRUE(engine::parseArmatureJson(document, "hero.ExportJson", data));
    // "sheets/../hero1.plist" climbs only back to its starting folder, so it stays, and stays as
    // written. The document as a whole is still accepted.
    EXPECT_EQ(data.sheetPaths, (std::vector<std::string>{"hero0.plist", "sheets/../hero1.plist"}));
    EXPECT_EQ(data.imagePaths, (std::vector<std::string>{"hero0.png"}));
    // Two sheets and one image are dropped, with one message for each.
    EXPECT_EQ(logs.count("which lies outside the content folders; ignored"), 3) << logs.text();
}

}  // namespace
