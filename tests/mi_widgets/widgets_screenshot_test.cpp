// What the widgets show, read back from headless frames.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MIProgressTimerEx.h"
#include "mi/ui/MISprite.h"
#include "mi/ui/MITableView.h"
#include "mi/util/MINumberToStringMode.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine_test::describe;
using engine_test::near;
using mi_widgets_test::WidgetTest;

// Black doubles as the expected reading wherever no widget has drawn, so an image under test must
// use another colour.
const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kGreen{0, 255, 0, 255};
const Color4B kYellow{255, 255, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255};

// Adds a renderer to the shared fixture, since these tests judge a widget by the pixels capture()
// returns and not by its bounding box.
class WidgetScreenshotTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        useRenderer();
    }
};

// A macro, so that a failure is reported at the line of the probe that missed. Arguments are
// expanded more than once: pass nothing with side effects. It ends without a semicolon, which lets
// a caller stream extra text after it, as the table test does.
#define EXPECT_COLOR(probe, x, y, colour)                                                                    \
    EXPECT_TRUE(near((probe).at((x), (y)), (colour))) << "at (" << (x) << ", " << (y) << "): "              \
                                                      << describe((probe).at((x), (y)))

// Probes sit 2 points inside each edge and 3 points outside it: for x 60..180, 62 and 178 are
// green, 57 and 183 black.
TEST_F(WidgetScreenshotTest, SpriteCoversExactlyItsRectangle)
{
    image("green.png", 4, 4, kGreen);
    // (0.25, 0.75, 0.25, 0.25): x 60..180, y 200..280.
    MISprite::create("green.png", Rect(0.25f, 0.75f, 0.25f, 0.25f), root, 0, true);
    engine_test::PixelProbe probe = capture();
    // A failed capture ends the test here, before any pixel is read.
    ASSERT_TRUE(probe.ok());
    EXPECT_COLOR(probe, 62, 202, kGreen);
    EXPECT_COLOR(probe, 178, 278, kGreen);
    EXPECT_COLOR(probe, 120, 240, kGreen);
    EXPECT_COLOR(probe, 57, 240, kBlack);
    EXPECT_COLOR(probe, 183, 240, kBlack);
    EXPECT_COLOR(probe, 120, 197, kBlack);
    EXPECT_COLOR(probe, 120, 283, kBlack);
}

TEST_F(WidgetScreenshotTest, RightAlignedAtlasDigitsStayFlushAndFillTheBoxHeight)
{
    // Ten white cells of 10 x 20 for "0".."9"; each digit drawn as a solid block.
    digitStrip("score_num.png", 10, 20, '0', kWhite);
    // Must come before create(), which is given no image name or cell size of its own.
    MILabelAtlas::initStatic("score_num.png", 10, 20, '0');
    // Box (0.5, 0.5, 0.5, 0.125): x 120..360, y 140..180; characters 20 x 40 on screen.
    MILabelAtlas* label =
        MILabelAtlas::create(7, Rect(0.5f, 0.5f, 0.5f, 0.125f), 0, root, MINumberToStringModeCount, 2, 1, true);
    // The box is twice as high as a cell, so the digit doubles to 20 x 40 and covers x 340..360:
    // 342 is just inside, 337 just outside.
    engine_test::PixelProbe one = capture();
    EXPECT_COLOR(one, 358, 160, kWhite);
    EXPECT_COLOR(one, 342, 160, kWhite);
    EXPECT_COLOR(one, 337, 160, kBlack);
    EXPECT_COLOR(one, 363, 160, kBlack);
    EXPECT_COLOR(one, 350, 142, kWhite);
    EXPECT_COLOR(one, 350, 178, kWhite);
    EXPECT_COLOR(one, 350, 137, kBlack);
    EXPECT_COLOR(one, 350, 183, kBlack);

    // Four digits take 80 points, x 280..360. The right edge holds still and the text grows to the
    // left, so 282 turns white while 277 stays black.
    label->setNum(1234);
    engine_test::PixelProbe four = capture();
    EXPECT_COLOR(four, 358, 160, kWhite);
    EXPECT_COLOR(four, 282, 160, kWhite);
    EXPECT_COLOR(four, 277, 160, kBlack);
    EXPECT_COLOR(four, 363, 160, kBlack);
    EXPECT_COLOR(four, 300, 142, kWhite);
    EXPECT_COLOR(four, 300, 178, kWhite);
    EXPECT_COLOR(four, 300, 183, kBlack);
}

TEST_F(WidgetScreenshotTest, TwoEndedBarShowsBothEndsOfItsImage)
{
    // Quarters red, green, yellow, blue from left to right.
    image("loading_progress_bar.png", 40, 10, kWhite, [](int x, int) {
        // Integer division picks the quarter: x 0..9 gives red, 39 / 10 = 3 gives blue. The index
        // stays in range only while the image is 40 wide.
        const Color4B quarters[] = {kRed, kGreen, kYellow, kBlue};
        return quarters[x / 10];
    });
    // Box 200 x 20: x 140..340, y 150..170.
    MIProgressTimerEx* bar = MIProgressTimerEx::create("loading_progress_bar.png",
                                                       Rect(0.5f, 0.5f, 200.f / kWidth, 20.f / kHeight), 0, root,
                                                       true, true);
    engine_test::PixelProbe empty = capture();
    EXPECT_COLOR(empty, 240, 160, kBlack);

    // Full: the left half of the image, then its right half: the image itself.
    bar->setPercentage(100.f);
    // The image is stretched from 40 to 200 points, so each quarter is 50 wide and the probes hit
    // the middles: 165 lies in 140..190.
    engine_test::PixelProbe full = capture();
    EXPECT_COLOR(full, 165, 160, kRed);
    EXPECT_COLOR(full, 215, 160, kGreen);
    EXPECT_COLOR(full, 265, 160, kYellow);
    EXPECT_COLOR(full, 315, 160, kBlue);

    // Half: the left half of the box, its first half the image's left end, then its right end.
    bar->setPercentage(50.f);
    // Each piece takes 10 image columns, so red fills 140..190 and blue 190..240; green and yellow
    // are left out.
    engine_test::PixelProbe half = capture();
    EXPECT_COLOR(half, 165, 160, kRed);
    EXPECT_COLOR(half, 215, 160, kBlue);
    EXPECT_COLOR(half, 245, 160, kBlack);
    EXPECT_COLOR(half, 315, 160, kBlack);
    EXPECT_COLOR(half, 137, 160, kBlack);

    // Going back to zero has to clear pieces already drawn, which the capture of the new bar could
    // not show.
    bar->setPercentage(0.f);
    engine_test::PixelProbe none = capture();
    EXPECT_COLOR(none, 165, 160, kBlack);
}

// One green button per cell, filling the cell but for 8 points on each side.
class ButtonTable : public MITableView {
public:
    static ButtonTable* create(engine::Node* parent, int count)
    {
        auto* table = new ButtonTable();
        engine::Array* data = engine::Array::create();
        // One entry per cell. The text is not used: initCell leaves its last parameter unnamed and
        // makes the same button each time.
        for (int i = 0; i < count; ++i) data->addObject(engine::String::create(std::to_string(i)));
        table->setDataArray(data, false);
        // 300 x 100 at (240, 160): x 90..390, y 110..210; three cells of 100.
        table->init(Rect(0.5f, 0.5f, 300.f / 480.f, 100.f / 320.f), 3, parent, 1, 1, 0,
                    engine::ScrollViewDirection::Horizontal, engine::TableViewFillOrder::TopDown);
        parent->addChild(table);
        return engine::autoreleased(table);
    }
    void initCell(engine::TableViewCell* cell, engine::Array* items, engine::Array*) override
    {
        // 0.84 of a 100-point cell is 84 points, which leaves the margins. The item goes into the
        // array because create() does not attach it to the cell.
        items->addObject(MIMenuItemImage::create("button.png", "", Rect(0.5f, 0.5f, 0.84f, 0.84f), cell, nullptr));
    }
};

TEST_F(WidgetScreenshotTest, TableCellsDrawWhereTheyAreAndAreClippedToTheView)
{
    image("button.png", 8, 8, kGreen);
    ButtonTable* table = ButtonTable::create(root, 10);
    engine_test::PixelProbe start = capture();
    // Cells span 90..190, 190..290 and 290..390, so these are their centres. At 190 two margins
    // meet, and y 114 lies below the button, which starts at 118.
    for (float x : {140.f, 240.f, 340.f}) EXPECT_COLOR(start, x, 160, kGreen);
    EXPECT_COLOR(start, 190, 160, kBlack) << "the gap between two buttons";
    EXPECT_COLOR(start, 240, 114, kBlack);

    // Half a cell along: cell 3 shows half, and nothing shows past the view's edge.
    table->setContentOffset(engine::Vec2(-50.f, 0.f));
    // Everything has moved 50 points left: cell 1 is centred at 190, a gap is at 240, and cell 3's
    // button spans 348..432. The view ends at 390, so 395 and 420 would be green without clipping.
    engine_test::PixelProbe moved = capture();
    EXPECT_COLOR(moved, 190, 160, kGreen);
    EXPECT_COLOR(moved, 240, 160, kBlack);
    EXPECT_COLOR(moved, 385, 160, kGreen);
    EXPECT_COLOR(moved, 395, 160, kBlack);
    EXPECT_COLOR(moved, 420, 160, kBlack);
}

}  // namespace
