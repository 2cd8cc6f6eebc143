// Number labels: display modes, thresholds, the atlas strip registration and alignment in a box.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/util/MINumberToStringMode.h"

namespace {

using engine::Rect;
using mi_widgets_test::WidgetTest;

// Expected values are products of float fractions and screen sizes, so they are compared to within
// a thousandth of a point.
constexpr float kTolerance = 1e-3f;

// Supplies two digit strips of different cell size and first character, so a test can tell by
// texture or width which strip a label took.
class LabelTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // A "%".."9" strip like "num.png" (cells 10 x 20) and a digits-only one like "bar_num.png".
        digitStrip("num.png", 10, 20, '%', {255, 255, 255, 255});
        digitStrip("bar_num.png", 6, 8, '0', {255, 0, 0, 255});
        // The registration lives in static members and outlasts a test. Registering here before
        // each test undoes what an earlier one left, such as "bar_num.png".
        MILabelAtlas::initStatic("num.png", 10, 20, '%');
    }
};

TEST_F(LabelTest, TtfLabelTakesItsBoxAndAFontSizeInScreenHeights)
{
    // The rectangle is a centre and a size as fractions of the 480 x 320 screen: 0.25 * 480 = 120
    // and 0.75 * 320 = 240 for the centre, 240 x 40 for the size. The last two arguments are the
    // horizontal and vertical alignment, where 0, 0 means left and top.
    MILabelTTF* label = MILabelTTF::create("Score", 0.05f, Rect(0.25f, 0.75f, 0.5f, 0.125f), 7, root, true, 0, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), root);
    EXPECT_EQ(label->getZOrder(), 7);
    EXPECT_EQ(label->getString(), "Score");
    EXPECT_NEAR(label->getPosition().x, 120.f, kTolerance);
    EXPECT_NEAR(label->getPosition().y, 240.f, kTolerance);
    EXPECT_NEAR(label->getDimensions().width, 240.f, kTolerance);
    EXPECT_NEAR(label->getDimensions().height, 40.f, kTolerance);
    EXPECT_NEAR(label->getFontSize(), 0.05f * kHeight, kTolerance);
    EXPECT_EQ(label->getFontName(), "Arial");
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_FALSE(label->isTimeMode());

    // The flag before the alignments decides whether the label is attached: root is passed here
    // too, yet the label has no parent.
    MILabelTTF* loose = MILabelTTF::create("x", 0.05f, Rect(0.5f, 0.5f, 0.1f, 0.1f), 0, root, false, 2, 2);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getHorizontalAlignment(), engine::TextHAlignment::Right);
    EXPECT_EQ(loose->getVerticalAlignment(), engine::TextVAlignment::Bottom);
}

TEST_F(LabelTest, NumberLabelsShowTheirModeWithThresholdsTakingEffectAtTheNextNumber)
{
    // The two factories order their tails differently: this one takes the attach flag before the
    // alignments, the atlas one after them. Bool and int convert silently, so a swapped call would
    // still compile.
    MILabelTTF* ttf = MILabelTTF::create(1500, 0.04f, Rect(0.5f, 0.5f, 0.4f, 0.1f), 0, root,
                                         MINumberToStringModeCount, true, 1, 1);
    MILabelAtlas* atlas = MILabelAtlas::create(1500, Rect(0.5f, 0.5f, 0.4f, 0.1f), 0, root,
                                               MINumberToStringModeCount, 1, 1, true);
    for (MIActionLabelTimerDelegate* label : {static_cast<MIActionLabelTimerDelegate*>(ttf),
                                              static_cast<MIActionLabelTimerDelegate*>(atlas)}) {
        EXPECT_EQ(label->getNum(), 1500);
    }
    EXPECT_EQ(ttf->getString(), "1500");
    EXPECT_EQ(atlas->getString(), "1500");

    ttf->setThousandThreshold(1000);
    atlas->setThousandThreshold(1000);
    EXPECT_EQ(ttf->getString(), "1500") << "setting a threshold does not redraw";
    // The number is unchanged, so setNum has to rebuild the string even for an equal value. 1500 /
    // 1000 drops the remainder and gives "1K".
    ttf->setNum(1500);
    atlas->setNum(1500);
    EXPECT_EQ(ttf->getString(), "1K");
    EXPECT_EQ(atlas->getString(), "1K");
    // The threshold is compared with the size of the number, not its sign, so a negative value is
    // shortened as well.
    ttf->setNum(-2500000);
    EXPECT_EQ(ttf->getString(), "-2500K") << "the million form needs its own threshold";
    ttf->setMillionThreshold(1000000);
    // The shortened value is cut towards zero, -2.5 million giving "-2M", while getNum still
    // returns the full number.
    ttf->setNum(-2500000);
    EXPECT_EQ(ttf->getString(), "-2M");
    EXPECT_EQ(ttf->getNum(), -2500000);
    // 25 lies below both thresholds, so it is shown whole, with the plus sign this mode adds.
    ttf->setMode(MINumberToStringModeSignedCount);
    ttf->setNum(25);
    EXPECT_EQ(ttf->getString(), "+25");
}

TEST_F(LabelTest, TimeModesAreTheMillisecondModes)
{
    struct Case {
        int mode;
        bool time;
        std::string shown;
    };
    // 3723000 ms is 3723 s, or 1 h 2 min 3 s. The minute form drops the full hour (3723 - 3600 =
    // 123 s, "02:03"), the second form shows the total, and the other modes take the number as it
    // is.
    const Case cases[] = {
        {MINumberToStringModeHourMinuteSecond, true, "01:02:03"},
        {MINumberToStringModeMinuteSecond, true, "02:03"},
        {MINumberToStringModeSecond, true, "3723"},
        {MINumberToStringModeCount, false, "3723000"},
        {MINumberToStringModePercent, false, "372300%"},
        {MINumberToStringModeSignedPercentOneDecimal, false, "+372300.0%"},
    };
    for (const Case& c : cases) {
        MILabelTTF* label = MILabelTTF::create(3723000, 0.04f, Rect(0.5f, 0.5f, 0.8f, 0.1f), 0, root, c.mode, true,
                                               1, 1);
        EXPECT_EQ(label->isTimeMode(), c.time) << c.mode;
        EXPECT_EQ(label->getString(), c.shown) << c.mode;
    }
}

TEST_F(LabelTest, ATextLabelKeepsItsTextWhenGivenANumber)
{
    MILabelTTF* label = MILabelTTF::create("Level", 0.04f, Rect(0.5f, 0.5f, 0.4f, 0.1f), 0, root, true, 1, 1);
    // Opened before setNum so that the message it logs is captured.
    engine::ScopedLogCapture log;
    label->setNum(42);
    EXPECT_EQ(label->getString(), "Level");
    EXPECT_EQ(label->getNum(), 42);
    EXPECT_TRUE(log.contains("wrong mode"));
}

TEST_F(LabelTest, AtlasLabelsUseTheStripRegisteredWhenTheyAreMade)
{
    MILabelAtlas* first = MILabelAtlas::create("12", Rect(0.5f, 0.5f, 0.5f, 0.1f), 0, root, 1, 1, true);
    // Replaces the shared registration between the two creations; the first label must keep the
    // texture it was built with.
    MILabelAtlas::initStatic("bar_num.png", 6, 8, '0');
    MILabelAtlas* second = MILabelAtlas::create("12", Rect(0.5f, 0.5f, 0.5f, 0.1f), 0, root, 1, 1, true);
    EXPECT_EQ(MILabelAtlas::s_pCharMapFile, "bar_num.png");
    EXPECT_EQ(MILabelAtlas::s_itemWidth, 6);
    EXPECT_EQ(MILabelAtlas::s_itemHeight, 8);
    EXPECT_EQ(MILabelAtlas::s_startCharMap, '0');

    EXPECT_EQ(first->getTexture(), engine::TextureCache::shared().textureForKey("num.png"));
    EXPECT_EQ(second->getTexture(), engine::TextureCache::shared().textureForKey("bar_num.png"));
    // Unscaled a character is one cell: 10 x 20 and 6 x 8.
    EXPECT_NEAR(first->getContentSize().width, 20.f, kTolerance);
    EXPECT_NEAR(second->getContentSize().width, 12.f, kTolerance);
}

TEST_F(LabelTest, AtlasNumberStaysFlushWithItsAlignedEdgeAndAsHighAsTheBox)
{
    // Box 240 x 32 points centred at (240, 160): x 120..360, y 144..176.
    const Rect rect(0.5f, 0.5f, 0.5f, 0.1f);
    struct Case {
        int hAlign;
        const char* edge;
    };
    for (const Case& c : {Case{0, "left"}, Case{1, "centre"}, Case{2, "right"}}) {
        MILabelAtlas* label = MILabelAtlas::create(7, rect, 0, root, MINumberToStringModeCount, c.hAlign, 1, true);
        // Going from one character to four is what would shift a badly anchored label. Right
        // aligned, "7" covers x 344..360 and "1234" covers 296..360.
        for (std::int64_t number : {7LL, 1234LL}) {
            label->setNum(number);
            const engine::Rect shown = label->boundingBox();
            // Cells of 10 x 20 scaled to the box height: 16 points per character.
            EXPECT_NEAR(shown.size.height, 32.f, kTolerance) << c.edge << " " << number;
            EXPECT_NEAR(shown.size.width, 16.f * static_cast<float>(std::to_string(number).size()), kTolerance);
            // Picks the edge that the alignment has to hold still: left 120, centre 240 or right
            // 360.
            const float edge = c.hAlign == 0 ? shown.getMinX() : c.hAlign == 1 ? shown.getMidX() : shown.getMaxX();
            const float expected = c.hAlign == 0 ? 120.f : c.hAlign == 1 ? 240.f : 360.f;
            EXPECT_NEAR(edge, expected, kTolerance) << c.edge << " " << number;
            EXPECT_NEAR(shown.getMidY(), 160.f, kTolerance);
            // The position read back is the box's centre, not the node's.
            EXPECT_NEAR(label->getPosition().x, 240.f, kTolerance);
            EXPECT_NEAR(label->getPosition().y, 160.f, kTolerance);
        }
    }
}

TEST_F(LabelTest, MovingAnAtlasLabelMovesItsBox)
{
    // Alignment 2 is right, so the number ends at the right edge of a box 240 points wide, 120
    // from its centre.
    MILabelAtlas* label = MILabelAtlas::create(5, Rect(0.5f, 0.5f, 0.5f, 0.1f), 0, root, MINumberToStringModeCount,
                                               2, 1, true);
    label->setPosition(300.f, 100.f);
    EXPECT_NEAR(label->getPosition().x, 300.f, kTolerance);
    // Set after the move, so the new layout must start from the moved box: "55" is 32 points wide
    // and covers x 388..420.
    label->setNum(55);
    EXPECT_NEAR(label->boundingBox().getMaxX(), 300.f + 120.f, kTolerance);
    EXPECT_NEAR(label->boundingBox().getMidY(), 100.f, kTolerance);
}

TEST_F(LabelTest, AtlasMaximumFollowsTheNumber)
{
    MILabelAtlas* label = MILabelAtlas::create(3, Rect(0.5f, 0.5f, 0.5f, 0.1f), 0, root, MINumberToStringModeCount,
                                               1, 1, true);
    EXPECT_EQ(label->getString(), "3");
    // The number is set again after the maximum, as with the thresholds above. The slash needs a
    // cell of its own: in a strip that starts at '%' it is cell 10, counted from 0.
    label->setMaximum(5);
    label->setNum(3);
    EXPECT_EQ(label->getString(), "3/5");
    EXPECT_EQ(label->getNum(), 3);
}

TEST_F(LabelTest, AnAtlasLabelWithoutItsStripIsReportedAndStillWorks)
{
    MILabelAtlas::initStatic("missing_num.png", 10, 20, '0');
    // The capture starts after the registration, so the report it finds comes from creating the
    // label.
    engine::ScopedLogCapture log;
    MILabelAtlas* label = MILabelAtlas::create(12, Rect(0.5f, 0.5f, 0.5f, 0.1f), 0, root, MINumberToStringModeCount,
                                               1, 1, true);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(log.contains("missing_num.png"));
    EXPECT_EQ(engine::TextureCache::shared().textureForKey("missing_num.png"), nullptr) << "nothing is loaded";
    label->setNum(345);
    EXPECT_EQ(label->getString(), "345");
    // Passes by getting through two frames with a label in the scene that has no texture.
    frames(2);
}

}  // namespace
