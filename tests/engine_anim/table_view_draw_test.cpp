// The table view's viewport clips its cells, read back from headless frames.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using engine_test::describe;
using engine_test::near;
using engine_test::PixelProbe;

namespace {

const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};

class TableViewDrawTest : public engine_test::SceneTest {};

}  // namespace

TEST_F(TableViewDrawTest, CellsShowOnlyInsideTheViewport)
{
    engine_test::CountingCells cells;
    // Even cells red, odd cells blue; a reused cell is painted for its new index.
    cells.onCell = [](TableViewCell* cell, unsigned int idx) {
        if (cell->getChildrenCount() == 0) cell->addChild(LayerColor::create(kRed, 100, 100), 0, 1);
        static_cast<LayerColor*>(cell->getChildByTag(1))->setColor(idx % 2 ? kBlue.rgb() : kRed.rgb());
    };
    TableView* table = TableView::create(&cells, {200, 100});
    table->setDirection(ScrollViewDirection::Horizontal);
    table->setDelegate(&cells);
    table->reloadData();
    table->setPosition(10, 50);  // the view covers x 10..210, y 50..150
    scene->addChild(table);
    table->setContentOffset(Vec2(-50, 0));  // cell 0 at -40..60, cell 1 at 60..160, cell 2 at 160..260
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(30, 100), kRed)) << describe(shot.at(30, 100));
    EXPECT_TRUE(near(shot.at(100, 100), kBlue)) << describe(shot.at(100, 100));
    EXPECT_TRUE(near(shot.at(200, 100), kRed)) << describe(shot.at(200, 100));
    EXPECT_TRUE(near(shot.at(5, 100), kBlack)) << describe(shot.at(5, 100));      // left of the view
    EXPECT_TRUE(near(shot.at(230, 100), kBlack)) << describe(shot.at(230, 100));  // right of the view
    EXPECT_TRUE(near(shot.at(100, 155), kBlack)) << describe(shot.at(100, 155));  // above it
}
