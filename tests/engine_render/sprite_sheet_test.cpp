/*
 * Checks how property list text becomes a tree of PlistValue, how such a tree becomes the frames
 * of a SheetDescription, and how a turned SpriteFrame maps onto its texture. The sheet tests write
 * their XML inline, run it through the sheet helper and hand the tree to parseSpriteSheet with a
 * plist name, which one test later looks for in the captured log. Checks that later lines depend
 * on, such as a successful parse or a frame count, use ASSERT, so a failure ends the test before
 * it indexes into missing data.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;

// An element of unknown kind must not fail the parse: its key simply reads as null, and the keys
// after it are still read.
TEST(PropertyList, ReadsEveryValueKindAndToleratesStrangers)
{
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>name</key><string>fire</string>
  <key>count</key><integer>42</integer>
  <key>rate</key><real>0.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
  <key>odd</key><unknownthing>x</unknownthing>
  <key>nested</key><dict><key>deep</key><string>{1.5,-2}</string></dict>
</dict></plist>)";
    PlistValue root;
    std::string error;
    ASSERT_TRUE(parsePropertyList(xml, root, &error)) << error;
    EXPECT_EQ(root["name"].asString(), "fire");
    EXPECT_EQ(root["count"].asInt(), 42);
    // One stored number answers through more than one accessor: the integer 42 also reads as the
    // float 42.
    EXPECT_FLOAT_EQ(root["count"].asFloat(), 42.f);
    EXPECT_DOUBLE_EQ(root["rate"].asReal(), 0.5);
    EXPECT_TRUE(root["on"].asBool());
    // The default passed here is true, so a false result can only come from the stored value, not
    // from the fallback.
    EXPECT_FALSE(root["off"].asBool(true));
    // The empty dict counts as an element too, which makes three.
    ASSERT_EQ(root["list"].array().size(), 3u);
    EXPECT_EQ(root["list"].array()[1].asString(), "two");
    EXPECT_TRUE(root["odd"].isNull());
    // Indexing a missing key yields a null value that can itself be indexed, so callers may chain
    // lookups without testing each step.
    EXPECT_TRUE(root["missing"]["deeper"].isNull());
    EXPECT_EQ(root["missing"].asInt(7), 7);
    EXPECT_FLOAT_EQ(root["name"].asFloat(3), 3);  // not a number: the default
    Vec2 p;
    ASSERT_TRUE(parsePlistPoint(root["nested"]["deep"].asString(), p));
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, -2.f);
}

// Both integer accessors clamp to their own range instead of wrapping, and numeric strings follow
// the same rule as stored numbers.
TEST(PropertyList, NumbersBeyondTheIntegersReadAsTheNearestEnd)
{
    struct Case {
        PlistValue value;
        std::int64_t integer;
        int small;
    };
    // The value 5000000000 fits 64 bits but exceeds INT_MAX, so only the int result is clamped.
    // NaN has no nearest end and gives the caller's default, 7. A fraction is cut towards zero:
    // -2.75 gives -2, not -3.
    const Case cases[] = {
        {PlistValue::makeReal(1e300), INT64_MAX, INT_MAX},
        {PlistValue::makeReal(-HUGE_VAL), INT64_MIN, INT_MIN},
        {PlistValue::makeString("inf"), INT64_MAX, INT_MAX},
        {PlistValue::makeString("-1e30"), INT64_MIN, INT_MIN},
        {PlistValue::makeInteger(5000000000), 5000000000, INT_MAX},
        {PlistValue::makeReal(std::nan("")), 7, 7},
        {PlistValue::makeReal(-2.75), -2, -2},
    };
    // The row number is streamed into each failure message, to tell which case broke.
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asInteger(7), c.integer) << row;
        EXPECT_EQ(c.value.asInt(7), c.small) << row;
        ++row;
    }
}

TEST(PropertyList, RefusesWhatIsNotAPropertyList)
{
    PlistValue root;
    std::string error;
    EXPECT_FALSE(parsePropertyList("", root, &error));
    EXPECT_FALSE(parsePropertyList("<plist><dict><key>a</key>", root, &error));
    // A plist element with no value inside is refused, even though its tags are well formed.
    EXPECT_FALSE(parsePropertyList("<plist></plist>", root, &error));
    // The tags balance, so it is the depth that gets refused. The test fixes no exact limit, only
    // that 100 nested arrays are past it.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "<array>";
    for (int i = 0; i < 100; ++i) deep += "</array>";
    EXPECT_FALSE(parsePropertyList("<plist>" + deep + "</plist>", root, &error));
}

TEST(PropertyList, GeometryStrings)
{
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    };
    // Spaces are accepted around braces, commas and numbers. A rectangle needs both pairs with two
    // numbers each, so a lone point, a short second pair, letters and empty text are all refused.
    const Case cases[] = {
        {"{{1,2},{30,40}}", true, Rect(1, 2, 30, 40)},
        {" { { 1.5 , 2 } , { 3 , 4 } } ", true, Rect(1.5f, 2, 3, 4)},
        {"{{1,2},{30}}", false, {}},
        {"{1,2}", false, {}},
        {"", false, {}},
        {"{{a,b},{c,d}}", false, {}},
    };
    for (const Case& c : cases) {
        Rect r;
        EXPECT_EQ(parsePlistRect(c.text, r), c.ok) << c.text;
        // The rectangle is compared only after a success; what a failed parse leaves in r is not
        // part of the contract.
        if (c.ok) {
            EXPECT_EQ(r, c.rect) << c.text;
        }
    }
    Size s;
    EXPECT_TRUE(parsePlistSize("{96,120}", s));
    EXPECT_EQ(s, Size(96, 120));
    Vec2 p;
    // A rectangle's text is refused as a point rather than read as its first pair.
    EXPECT_FALSE(parsePlistPoint("{{1,2},{3,4}}", p));
}

namespace {

// Wraps the body in the plist and dict tags, so callers write only the top-level keys. It uses
// EXPECT because gtest's ASSERT macros return without a value and cannot be used in a function
// that returns one; after a failed parse the test is marked failed but carries on.
PlistValue sheet(const std::string& body)
{
    PlistValue root;
    EXPECT_TRUE(parsePropertyList("<plist><dict>" + body + "</dict></plist>", root));
    return root;
}

}  // namespace

// The same description is filled four times, and one frame is expected after each parse, so a
// parse must replace the earlier frames rather than add to them.
TEST(SpriteSheet, ReadsAllFourFormats)
{
    SheetDescription d;
    ASSERT_TRUE(parseSpriteSheet(sheet(R"(<key>frames</key><dict><key>a.png</key><dict>
        <key>x</key><integer>2</integer><key>y</key><integer>4</integer>
        <key>width</key><integer>10</integer><key>height</key><integer>20</integer>
        <key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>
        <key>originalWidth</key><integer>-12</integer><key>originalHeight</key><integer>22</integer></dict></dict>)"),
                                 "f0.plist", d));
    ASSERT_EQ(d.frames.size(), 1u);
    // This sheet has no metadata, and the format then reads as 0.
    EXPECT_EQ(d.format, 0);
    EXPECT_EQ(d.frames[0].rect, Rect(2, 4, 10, 20));
    EXPECT_EQ(d.frames[0].offset, Vec2(1, -1));
    // The original width is written as -12 and must come out as 12: the sign is dropped.
    EXPECT_EQ(d.frames[0].sourceSize, Size(12, 22));

    ASSERT_TRUE(parseSpriteSheet(sheet(R"(<key>frames</key><dict><key>b.png</key><dict>
        <key>frame</key><string>{{5,6},{7,8}}</string><key>offset</key><string>{0,1}</string>
        <key>sourceSize</key><string>{9,10}</string><key>rotated</key><true/></dict></dict>
        <key>metadata</key><dict><key>format</key><integer>2</integer>
        <key>realTextureFileName</key><string>sheet.png</string></dict>)"),
                                 "f2.plist", d));
    ASSERT_EQ(d.frames.size(), 1u);
    EXPECT_EQ(d.textureName, "sheet.png");
    EXPECT_TRUE(d.frames[0].rotated);
    // The rectangle keeps the width and height as written, 7 by 8, although the frame is rotated;
    // the swap is left to the texture coordinates.
    EXPECT_EQ(d.frames[0].rect, Rect(5, 6, 7, 8));
    EXPECT_EQ(d.frames[0].sourceSize, Size(9, 10));

    ASSERT_TRUE(parseSpriteSheet(sheet(R"(<key>frames</key><dict><key>c.png</key><dict>
        <key>frame</key><string>{{1,1},{4,4}}</string><key>rotated</key><true/></dict></dict>
        <key>metadata</key><dict><key>format</key><integer>1</integer></dict>)"),
                                 "f1.plist", d));
    ASSERT_EQ(d.frames.size(), 1u);
    EXPECT_TRUE(d.frames[0].rotated);  // the frame's keys count, not its declared format
    EXPECT_EQ(d.frames[0].sourceSize, Size(4, 4));  // untrimmed when no source size is given

    ASSERT_TRUE(parseSpriteSheet(sheet(R"(<key>frames</key><dict><key>d.png</key><dict>
        <key>textureRect</key><string>{{0,0},{16,32}}</string><key>spriteOffset</key><string>{2,3}</string>
        <key>spriteSourceSize</key><string>{20,40}</string><key>spriteSize</key><string>{16,32}</string>
        <key>textureRotated</key><true/><key>aliases</key><array><string>d_alias.png</string></array></dict>
        <key>broken.png</key><dict><key>textureRect</key><string>nonsense</string></dict></dict>
        <key>metadata</key><dict><key>format</key><integer>3</integer>
        <key>textureFileName</key><string>three.png</string></dict>)"),
                                 "f3.plist", d));
    ASSERT_EQ(d.frames.size(), 1u);  // the broken frame is skipped
    EXPECT_EQ(d.textureName, "three.png");
    EXPECT_TRUE(d.frames[0].rotated);
    EXPECT_EQ(d.frames[0].offset, Vec2(2, 3));
    EXPECT_EQ(d.frames[0].sourceSize, Size(20, 40));
    ASSERT_EQ(d.frames[0].aliases.size(), 1u);
    EXPECT_EQ(d.frames[0].aliases[0], "d_alias.png");
}

// Three sets of keys are told apart by what the frame contains: frame, textureRect, or separate x,
// y, width and height. The declared number is deliberately wrong in each case.
TEST(SpriteSheet, ReadsEachFrameByTheKeysItHasWhateverTheDeclaredFormat)
{
    struct Case {
        int declared;
        const char* frame;
        Rect rect;
        Vec2 offset;
        Size sourceSize;
        bool rotated;
    };
    const Case cases[] = {
        // Marked format 3, written with the format 2 keys (real exports do this).
        {3,
         "<key>frame</key><string>{{2,4},{6,8}}</string><key>offset</key><string>{1,-2}</string>"
         "<key>sourceSize</key><string>{10,12}</string><key>rotated</key><true/>",
         Rect(2, 4, 6, 8), Vec2(1, -2), Size(10, 12), true},
        // Marked format 2, written with the format 3 keys.
        {2,
         "<key>textureRect</key><string>{{1,1},{5,7}}</string><key>spriteOffset</key><string>{0,3}</string>"
         "<key>spriteSourceSize</key><string>{9,9}</string>",
         Rect(1, 1, 5, 7), Vec2(0, 3), Size(9, 9), false},
        // Marked format 1, written with the format 0 keys.
        {1,
         "<key>x</key><integer>3</integer><key>y</key><integer>0</integer><key>width</key><integer>4</integer>"
         "<key>height</key><integer>6</integer><key>originalWidth</key><integer>8</integer>"
         "<key>originalHeight</key><integer>6</integer>",
         Rect(3, 0, 4, 6), Vec2(), Size(8, 6), false},
    };
    // Where a case has no rotated key, the frame must read as not rotated.
    for (const Case& c : cases) {
        SheetDescription d;
        ASSERT_TRUE(parseSpriteSheet(sheet("<key>frames</key><dict><key>f.png</key><dict>" + std::string(c.frame) +
                                           "</dict></dict><key>metadata</key><dict><key>format</key><integer>" +
                                           std::to_string(c.declared) + "</integer></dict>"),
                                     "mixed.plist", d))
            << c.frame;
        ASSERT_EQ(d.frames.size(), 1u) << c.frame;
        EXPECT_EQ(d.frames[0].rect, c.rect) << c.frame;
        EXPECT_EQ(d.frames[0].offset, c.offset) << c.frame;
        EXPECT_EQ(d.frames[0].sourceSize, c.sourceSize) << c.frame;
        EXPECT_EQ(d.frames[0].rotated, c.rotated) << c.frame;
    }
}

TEST(SpriteSheet, RefusesUnknownFormatsAndSheetsWithoutAFrameThatReads)
{
    // The capture has to exist before the first parse, since the counts at the end rely on what is
    // logged during the calls below.
    ScopedLogCapture capture;
    SheetDescription d;
    EXPECT_FALSE(parseSpriteSheet(sheet("<key>metadata</key><dict/>"), "none.plist", d));
    EXPECT_FALSE(parseSpriteSheet(sheet("<key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
                                        "<integer>7</integer></dict>"),
                                  "seven.plist", d));
    EXPECT_FALSE(parseSpriteSheet(sheet("<key>frames</key><dict/>"), "empty.plist", d));
    // Three ways for a frame to be unreadable: a rectangle without its size pair, a dict with no
    // rectangle key, and a string where a dict belongs. With none left, the whole sheet is
    // refused.
    EXPECT_FALSE(parseSpriteSheet(sheet(R"(<key>frames</key><dict>
        <key>a.png</key><dict><key>frame</key><string>{{0,0}}</string></dict>
        <key>b.png</key><dict><key>spriteSize</key><string>{4,4}</string></dict>
        <key>c.png</key><string>not a frame</string></dict>)"),
                                  "broken.plist", d));
    EXPECT_TRUE(d.frames.empty());
    EXPECT_EQ(capture.count("none.plist"), 1);
    EXPECT_EQ(capture.count("seven.plist"), 1);
    EXPECT_EQ(capture.count("empty.plist"), 1);
    EXPECT_EQ(capture.count("broken.plist"), 1);  // one line for the sheet, not one per frame
}

TEST(SpriteFrame, RotatedFramesTurnTheirTextureCoordinatesBack)
{
    // Declared first and so destroyed last. The create calls below return raw pointers that this
    // test never releases itself.
    AutoreleasePool pool;
    // Four bytes for each of the 100 by 50 pixels. Their colour does not matter, as only
    // coordinates are checked.
    std::vector<std::uint8_t> pixels(100 * 50 * 4, 255);
    Texture2D* texture = Texture2D::createWithRGBA(pixels.data(), 100, 50);
    // A 20x10 image stored turned: it covers 10x20 pixels at (40, 10).
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(40, 10, 20, 10), true);
    Vec2 bl, br, tl, tr;
    frame->getTexCoords(bl, br, tl, tr);
    // The region spans x 40 to 50 of 100, so 0.4 to 0.5, and y 10 to 30 of 50, so 0.2 to 0.6. The
    // rectangle's width of 20 therefore runs down the texture, and its height of 10 runs across.
    EXPECT_EQ(tl, Vec2(0.5f, 0.2f));   // image top-left: region top-right
    EXPECT_EQ(tr, Vec2(0.5f, 0.6f));   // image top-right: region bottom-right
    EXPECT_EQ(br, Vec2(0.4f, 0.6f));
    EXPECT_EQ(bl, Vec2(0.4f, 0.2f));
    // With no original size given, it is the size of the upright image, 20 by 10, not of the
    // turned region.
    EXPECT_EQ(frame->getOriginalSize(), Size(20, 10));
}
