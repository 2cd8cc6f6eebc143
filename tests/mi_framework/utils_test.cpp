// Text splitting, tag search, frame animations and the files Utils reads and writes.
#include <filesystem>
#include <fstream>

#include "FrameworkFixture.h"
#include "engine/actions/Animation.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "mi/network/MISocketBuffer.h"
#include "mi/util/Utils.h"
#include "support/TempDirectory.h"

using namespace mi_test;

namespace {

class UtilsTest : public FrameworkTest {};

std::string writable(const std::string& name)
{
    return engine::FileUtils::shared().getWritablePath() + name;
}

engine::RefPtr<MISocketBuffer> update(std::int32_t version, std::int32_t size, const std::string& bytes)
{
    // The layout is a 4-byte version, a 4-byte size and then the content, hence 8 plus the content
    // length. The size is passed separately from the bytes so that tests can claim more, or less,
    // than the buffer holds.
    auto buffer = engine::makeRef<MISocketBuffer>(8 + static_cast<int>(bytes.size()));
    buffer->writeInt(version);
    buffer->writeInt(size);
    buffer->write(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

}  // namespace

TEST_F(UtilsTest, SplittingKeepsEmptyPieces)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Utils::splitString("1;2;3", ";"), (Pieces{"1", "2", "3"}));
    // An empty text gives one empty piece, not an empty list, so callers can rely on a first
    // element.
    EXPECT_EQ(Utils::splitString("", ";"), (Pieces{""}));
    EXPECT_EQ(Utils::splitString("a,,b", ","), (Pieces{"a", "", "b"}));
    EXPECT_EQ(Utils::splitString("a,", ","), (Pieces{"a", ""}));
    EXPECT_EQ(Utils::splitString("a<>b", "<>"), (Pieces{"a", "b"}));
    // An empty separator splits nothing and returns the whole text as one piece.
    EXPECT_EQ(Utils::splitString("abc", ""), (Pieces{"abc"}));
}

TEST_F(UtilsTest, TagSearchIsDepthFirstInChildOrder)
{
    engine::Node* root = engine::Node::create();
    engine::Node* a = engine::Node::create();
    engine::Node* deep = engine::Node::create();
    engine::Node* b = engine::Node::create();
    root->addChild(a);
    a->addChild(deep, 0, 7);
    root->addChild(b, 0, 7);
    // Two nodes carry tag 7. The deeper one wins because its parent was added first and its whole
    // branch is searched before the next child.
    EXPECT_EQ(Utils::getNodeByTag(root, 7), deep);
    root->setTag(7);
    // The search begins with the node it is given, so the root's own tag comes before any
    // descendant's.
    EXPECT_EQ(Utils::getNodeByTag(root, 7), root);
    EXPECT_EQ(Utils::getNodeByTag(root, 8), nullptr);
}

TEST_F(UtilsTest, AnimationsRunFromTheStartFrameUpThenDownFromBeforeIt)
{
    auto& frames = engine::SpriteFrameCache::shared();
    std::vector<engine::SpriteFrame*> made;
    for (int i = 0; i < 4; ++i) {
        // The frames need no texture, because the test compares only which frame objects are
        // played.
        engine::SpriteFrame* frame = engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 4, 4));
        frames.addSpriteFrame(frame, "f" + std::to_string(i) + ".png");
        made.push_back(frame);
    }
    engine::Animate* animate = Utils::createAnimate("f%d.png", 4, 0.1f, 2);
    ASSERT_NE(animate, nullptr);
    const auto& played = animate->getAnimation()->getFrames();
    ASSERT_EQ(played.size(), 4u);
    // Starting at 2 of 4, the order runs up through 2 and 3, then down from just below the start:
    // 1 and 0. Four frames of 0.1 s each give the 0.4 s checked below.
    const int order[] = {2, 3, 1, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(played[i].spriteFrame.get(), made[order[i]]) << i;
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);

    // A random start still shows every frame once.
    engine::Animate* random = Utils::createAnimate("f%d.png", 4, 0.1f, -1);
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->getAnimation()->getFrames().size(), 4u);

    frames.addSpriteFrame(made[0], "pad_07.png");
    // The pattern's padding must be honoured: index 7 becomes pad_07.png. Of the eight possible
    // names only this one is registered, so the seven missing ones must not prevent the animation.
    engine::Animate* padded = Utils::createAnimate("pad_%02d.png", 8, 0.1f, 7);
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->getAnimation()->getFrames()[0].spriteFrame.get(), made[0]);
}

TEST_F(UtilsTest, FileDataEndsWithAZeroByteAndMissingFilesAreQuiet)
{
    std::ofstream(dir.file("table.xml"), std::ios::binary) << "<a/>";
    std::vector<char> data = Utils::getFileData("table.xml", "rb");
    // Four characters plus the closing zero byte make 5. The zero is what lets the next line read
    // the data as a C string.
    ASSERT_EQ(data.size(), 5u);
    EXPECT_EQ(std::string(data.data()), "<a/>");
    engine::ScopedLogCapture capture;
    EXPECT_TRUE(Utils::getFileData("absent.xml", "rb").empty());
    EXPECT_FALSE(capture.contains("absent.xml"));
    // Reading a missing file stays out of the log, but the shared notify setting must be on
    // afterwards, or later missing files would go unreported as well.
    EXPECT_TRUE(engine::FileUtils::shared().isPopupNotify());
}

TEST_F(UtilsTest, ADataFileUpdateIsWrittenOnlyWhenNewer)
{
    // Version 3 against a current 3 is not newer, so nothing is written; 4 against 3 is.
    EXPECT_FALSE(Utils::unpackageFileData(update(3, 5, "hello").get(), 3, "level.xml"));
    EXPECT_FALSE(std::filesystem::exists(writable("level.xml")));
    EXPECT_TRUE(Utils::unpackageFileData(update(4, 5, "hello").get(), 3, "level.xml"));
    EXPECT_EQ(testsupport::readFile(writable("level.xml")), "hello");
    // A buffer shorter than it claims gives what it holds.
    EXPECT_TRUE(Utils::unpackageFileData(update(5, 100, "short").get(), 3, "level.xml"));
    EXPECT_EQ(testsupport::readFile(writable("level.xml")), "short");
}

TEST_F(UtilsTest, ADataFileUpdateStaysInTheWritableDirectory)
{
    engine::ScopedLogCapture capture;
    // The names cover climbing out of the directory, absolute paths, both kinds of separator and
    // the empty name. The last needs its explicit length of 5: without it the string would end at
    // the zero byte and become the ordinary name "nul".
    const std::vector<std::string> names = {"../escape.xml", "..", "/tmp/absolute.xml", "sub/dir.xml",
                                            "back\\slash.xml", "", std::string("nul\0x", 5)};
    for (const std::string& name : names) {
        // Version 9 is newer than 0 and the size matches the content, so the name alone can be the
        // reason for the refusal.
        EXPECT_FALSE(Utils::unpackageFileData(update(9, 4, "evil").get(), 0, name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("escape.xml")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolute.xml"));
    // The claimed size is judged, not the bytes present: one above the maximum is refused although
    // only three bytes follow, and so is a negative size.
    EXPECT_FALSE(Utils::unpackageFileData(update(9, Utils::MAX_UNPACKAGED_FILE_SIZE + 1, "big").get(), 0, "big.xml"));
    EXPECT_FALSE(Utils::unpackageFileData(update(9, -1, "neg").get(), 0, "neg.xml"));
    EXPECT_TRUE(capture.contains("refused"));
}

TEST_F(UtilsTest, TheClockIsInMilliseconds)
{
    // The bounds also catch a wrong unit: a clock in seconds would give about 1.7 thousand
    // million, far below the lower one, and microseconds would be far above the upper.
    const std::int64_t now = Utils::currentTimeMillis();
    EXPECT_GT(now, 1600000000000LL);  // after September 2020
    EXPECT_LT(now, 4102444800000LL);  // before 2100
}
