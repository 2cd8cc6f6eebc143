// Scroll and table views driven by simulated touches through the director's dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TableFixture.h"
#include "engine/base/Ref.h"

using namespace engine;
using engine_test::CountingCells;
using engine_test::Finger;

namespace {

// The table sits at (10, 50) in a 320 x 200 scene: 300 x 100 points, three cells per view.
class TableViewTest : public engine_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        frames(1);
    }
    // The table is created without a data source and gets direction, fill order and source before
    // reloadData(), which lays the cells out from them. With the default view, three cells of 100
    // points fit exactly.
    TableView* addTable(ScrollViewDirection direction, Size view = {300, 100},
                        TableViewFillOrder order = TableViewFillOrder::TopDown)
    {
        TableView* table = TableView::create(nullptr, view);
        table->setDirection(direction);
        table->setVerticalFillOrder(order);
        table->setDataSource(&cells);
        table->setDelegate(&cells);
        table->setPosition(10, 50);
        scene->addChild(table);
        table->reloadData();
        frames(1);  // running: its touch handler is registered
        return table;
    }
    // Returns the indices in the table's own order, unsorted, so that comparisons also check that
    // order.
    std::vector<unsigned int> usedIndices(const TableView* table) const
    {
        std::vector<unsigned int> out;
        for (const TableViewCell* cell : table->getUsedCells()) out.push_back(cell->getIdx());
        return out;
    }
    // Exactly the cells that meet the view exist, give or take one on either side.
    void expectOnlyVisibleCells(const TableView* table)
    {
        // Scrolling forward makes the offset negative, so its negation is the content position at
        // the view's left edge.
        const float start = -table->getContentOffset().x;
        const float cell = cells.cellSize.width;
        const int count = static_cast<int>(cells.count);
        // Dragged past an end, the raw result falls outside the table: at offset 80 start is -80
        // and floor gives -1, which is clamped to cell 0.
        int firstVisible = std::clamp(static_cast<int>(std::floor(start / cell)), 0, count - 1);
        // ceil - 1 leaves out a cell that merely touches the right edge: start 0 gives 3 - 1 = 2,
        // while start 50 gives 4 - 1 = 3. The 300 is the default view width, so this helper suits
        // horizontal tables of that size.
        int lastVisible = std::clamp(static_cast<int>(std::ceil((start + 300) / cell)) - 1, 0, count - 1);
        std::vector<unsigned int> used = usedIndices(table);
        ASSERT_FALSE(used.empty());
        EXPECT_TRUE(std::is_sorted(used.begin(), used.end()));
        EXPECT_GE(static_cast<int>(used.front()), firstVisible - 1) << "offset " << start;
        EXPECT_LE(static_cast<int>(used.back()), lastVisible + 1) << "offset " << start;
        for (int i = firstVisible; i <= lastVisible; ++i) {
            EXPECT_NE(table->cellAtIndex(static_cast<unsigned int>(i)), nullptr) << "cell " << i << " offset " << start;
        }
        // Cells waiting for reuse must have left the container; otherwise it would hold more
        // children than there are used cells.
        EXPECT_EQ(table->getContainer()->getChildrenCount(), used.size());
    }

    // Data source and delegate for the tables of a test. Its counters run on across tables, so
    // tests compare against a value taken earlier or use a single table.
    CountingCells cells;
};

}  // namespace

TEST_F(TableViewTest, DraggingAcrossFortyFiveCellsKeepsOnlyTheVisibleOnesAndReusesThem)
{
    TableView* table = addTable(ScrollViewDirection::Horizontal);
    EXPECT_EQ(usedIndices(table), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(table->getContainerSize(), Size(4500, 100));

    Finger finger;
    // A drag starts counting at 290 and ends at 52, which makes 238 points. Twenty of them are
    // 4760, more than the 4200 (4500 - 300) that the table can scroll.
    for (int drag = 0; drag < 20; ++drag) {
        finger.down(300, 100);
        for (float x = 290; x >= 50; x -= 17) {
            finger.move(x, 100);
            // Checked after each move and not just at the end, because cells are exchanged while
            // the finger is still down.
            expectOnlyVisibleCells(table);
        }
        finger.up();
        frames(3);
        expectOnlyVisibleCells(table);
    }
    frames(240);  // glides out, settles at the far end
    expectOnlyVisibleCells(table);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    EXPECT_EQ(usedIndices(table), (std::vector<unsigned int>{42, 43, 44}));
    // Three or four cells are visible at a time, so a handful must serve all 45; the reuse count
    // shows that they were handed out again.
    EXPECT_LE(cells.created, 6);
    EXPECT_GT(cells.reused, 40);
    // None of the twenty drags may count as a press on a cell.
    EXPECT_TRUE(cells.touched.empty());
}

TEST_F(TableViewTest, APressSelectsItsCellButAMoveBeyondTheThresholdScrollsInstead)
{
    TableView* table = addTable(ScrollViewDirection::Horizontal);
    Finger finger;
    finger.down(160, 100);  // cell 1 (x 110..210)
    finger.move(163, 102);  // within the threshold: still a press
    finger.up();
    EXPECT_EQ(cells.touched, std::vector<unsigned int>{1});
    EXPECT_EQ(table->getContentOffset(), Vec2());

    finger.down(160, 100);
    finger.move(150, 100);  // past the threshold: a drag from here
    finger.move(120, 100);
    EXPECT_TRUE(table->isTouchMoved());
    finger.up();
    EXPECT_EQ(cells.touched, std::vector<unsigned int>{1});
    // The move to 150 only turns the press into a drag; the content then follows from there, 120 -
    // 150 = -30.
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -30.f);
    // Each highlighted cell must be released again, whether its touch ended as a selection or
    // turned into a drag.
    EXPECT_EQ(cells.highlights, cells.unhighlights);
}

TEST_F(TableViewTest, DraggedPastAnEndTheOffsetBouncesBackAfterRelease)
{
    TableView* table = addTable(ScrollViewDirection::Horizontal);
    Finger finger;
    finger.down(50, 100);
    finger.move(70, 100);
    finger.move(150, 100);  // 80 points past the start
    // The first move starts the drag at 70, so the content has followed from there: 150 - 70 = 80.
    EXPECT_FLOAT_EQ(table->getContentOffset().x, 80.f);
    expectOnlyVisibleCells(table);
    finger.up();
    frames(60);
    EXPECT_EQ(table->getContentOffset(), Vec2());

    table->setContentOffset(table->minContainerOffset(), false);
    finger.down(250, 100);
    finger.move(230, 100);
    finger.move(150, 100);  // past the far end
    // Offsets run from 0 down to the minimum, so a value below the minimum lies past the far end.
    EXPECT_LT(table->getContentOffset().x, table->minContainerOffset().x);
    finger.up();
    frames(60);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    EXPECT_TRUE(table->isInBounds(table->getContentOffset()));
}

TEST_F(TableViewTest, AFlingKeepsScrollingAndSlowsDown)
{
    TableView* table = addTable(ScrollViewDirection::Horizontal);
    Finger finger;
    finger.down(300, 100);
    finger.move(290, 100);
    // The speed at release comes from this last move, so its length decides the glide measured
    // below.
    finger.move(260, 100);  // the last move: 30 points
    finger.up();
    float released = table->getContentOffset().x;
    frames(1);
    float first = table->getContentOffset().x - released;
    frames(1);
    float second = table->getContentOffset().x - released - first;
    EXPECT_LT(first, -20.f);
    EXPECT_LT(second, 0.f);
    // Both steps are negative, so the greater one is the shorter one.
    EXPECT_GT(second, first);  // slower
    frames(200);
    EXPECT_FALSE(table->isDecelerating());
    float rest = table->getContentOffset().x;
    EXPECT_LT(rest, -300.f);  // 30 points a frame, 5 % less every frame: about 600 in all
    frames(10);
    // Exact equality on purpose: a table that has stopped must not creep by fractions of a point.
    EXPECT_EQ(table->getContentOffset().x, rest);
    expectOnlyVisibleCells(table);
}

TEST_F(TableViewTest, ContentOffsetCanBeSetAtOnceOrAnimated)
{
    TableView* table = addTable(ScrollViewDirection::Horizontal);
    // Setting the table up may already have reported scrolling, so the check counts from here.
    int before = cells.scrolls;
    table->setContentOffset(Vec2(-1000, 0));
    EXPECT_EQ(cells.scrolls, before + 1);
    EXPECT_EQ(usedIndices(table), (std::vector<unsigned int>{10, 11, 12}));

    table->setContentOffset(Vec2(-2050, 0), true);
    // The animated call only arms the movement: the offset is unchanged until the next frame runs.
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -1000.f);
    EXPECT_TRUE(table->isAnimatingOffset());
    frames(4);
    float midway = table->getContentOffset().x;
    EXPECT_LT(midway, -1000.f);
    EXPECT_GT(midway, -2050.f);
    expectOnlyVisibleCells(table);
    frames(6);  // 0.15 s in all
    EXPECT_FALSE(table->isAnimatingOffset());
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -2050.f);
    // The view now covers 2050 to 2350 and cuts a cell at both ends, so four cells are in use
    // instead of three.
    EXPECT_EQ(usedIndices(table), (std::vector<unsigned int>{20, 21, 22, 23}));

    table->setBounceable(false);
    table->setContentOffset(Vec2(500, 0));  // kept inside without bounce
    EXPECT_EQ(table->getContentOffset(), Vec2());
}

TEST_F(TableViewTest, OffsetToIndexArithmeticFollowsDirectionAndFillOrder)
{
    // Points are in content space with y pointing up. A cell owns its lower edge but not its upper
    // one: x = 100 belongs to cell 1 and x = 4500 to none. Top-down tables count from the top of
    // the 4500-point content, so y = 4499 is cell 0 and y = 1 is cell 44.
    struct Case {
        ScrollViewDirection direction;
        TableViewFillOrder order;
        Vec2 point;
        unsigned int expected;
    };
    const unsigned int none = TableViewCell::kInvalidIndex;
    const ScrollViewDirection h = ScrollViewDirection::Horizontal;
    const ScrollViewDirection v = ScrollViewDirection::Vertical;
    const TableViewFillOrder down = TableViewFillOrder::TopDown;
    const TableViewFillOrder up = TableViewFillOrder::BottomUp;
    const Case cases[] = {
        {h, down, {0, 50}, 0},     {h, down, {99.9f, 50}, 0}, {h, down, {100, 50}, 1}, {h, down, {4499, 50}, 44},
        {h, down, {4500, 50}, none}, {h, down, {-1, 50}, none},
        {v, down, {50, 4499}, 0},  {v, down, {50, 4400.5f}, 0}, {v, down, {50, 4399}, 1}, {v, down, {50, 1}, 44},
        {v, up, {50, 0}, 0},       {v, up, {50, 150}, 1},      {v, up, {50, 4500}, none},
    };
    for (const Case& c : cases) {
        Size view = c.direction == h ? Size(300, 100) : Size(100, 300);
        TableView* table = addTable(c.direction, view, c.order);
        EXPECT_EQ(table->indexFromOffset(c.point), c.expected) << c.point.x << "," << c.point.y;
        if (c.expected != none) {
            // Checks the inverse as well: the rectangle built from the index has to contain the
            // point that led to it.
            Rect cell(table->offsetFromIndex(c.expected), cells.cellSize);
            EXPECT_TRUE(cell.containsPoint(c.point));
        }
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, VerticalTablesShowCellZeroAtTheTopOrTheBottomByFillOrder)
{
    TableView* topDown = addTable(ScrollViewDirection::Vertical, {100, 300}, TableViewFillOrder::TopDown);
    EXPECT_EQ(usedIndices(topDown), (std::vector<unsigned int>{0, 1, 2}));
    TableViewCell* first = topDown->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    // This is the cell's lower edge: with a height of 100 it reaches up to 350, the top of the
    // view.
    EXPECT_FLOAT_EQ(first->convertToWorldSpace(Vec2()).y, 250.f);  // the top of the view (50..350)
    Finger finger;
    finger.down(50, 200);
    finger.move(50, 210);
    finger.move(50, 260);  // dragging up shows the cells below
    // No frame runs after the release, so the indices below reflect the 50 points dragged, not a
    // glide: cell 0 is half out and cell 3 half in.
    finger.up();
    EXPECT_EQ(usedIndices(topDown).front(), 0u);
    EXPECT_EQ(usedIndices(topDown).back(), 3u);
    topDown->removeFromParent();

    TableView* bottomUp = addTable(ScrollViewDirection::Vertical, {100, 300}, TableViewFillOrder::BottomUp);
    EXPECT_EQ(usedIndices(bottomUp), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(bottomUp->cellAtIndex(0)->convertToWorldSpace(Vec2()).y, 50.f);
}

TEST_F(TableViewTest, ReloadDataAsksAgainAndKeepsTheOffsetInsideTheNewBounds)
{
    TableView* table = addTable(ScrollViewDirection::Horizontal);
    table->setContentOffset(Vec2(-3000, 0));
    // The table learns of the new count through reloadData(), not from this assignment.
    cells.count = 10;
    table->reloadData();
    EXPECT_EQ(table->getContainerSize(), Size(1000, 100));
    // Ten cells are 1000 points wide, so the lowest offset is 300 - 1000 = -700, and the old -3000
    // is brought up to it.
    EXPECT_EQ(table->getContentOffset(), Vec2(-700, 0));
    EXPECT_EQ(usedIndices(table), (std::vector<unsigned int>{7, 8, 9}));
    // An empty source must also clear the cells left over from the previous load.
    cells.count = 0;
    table->reloadData();
    EXPECT_TRUE(table->getUsedCells().empty());
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, TouchesOnTheTableAreSwallowedAtPriorityMinus128)
{
    // Stands in for whatever lies behind the table. It claims any touch it is offered, so `began`
    // counts the touches the table let through.
    struct Below : Ref, TargetedTouchDelegate {
        bool onTouchBegan(Touch*) override
        {
            ++began;
            return true;
        }
        int began = 0;
    };
    auto below = makeRef<Below>();
    // Lower priorities are asked first, so -127 comes directly after the table's -128. It is added
    // before the table, which shows that priority decides and not the order of registration.
    Director::shared().getTouchDispatcher()->addTargetedDelegate(below.get(), -127, true);
    TableView* table = addTable(ScrollViewDirection::Horizontal);
    Finger finger;
    finger.down(100, 100);  // on the table
    finger.up();
    EXPECT_EQ(below->began, 0);
    finger.down(100, 20);  // below the table
    finger.up();
    EXPECT_EQ(below->began, 1);
    table->setVisible(false);  // a hidden table takes nothing
    finger.down(100, 100);
    finger.up();
    EXPECT_EQ(below->began, 2);
    // The dispatcher is shared between tests, so a delegate left in it would go on claiming
    // touches in later ones.
    Director::shared().getTouchDispatcher()->removeDelegate(below.get());
}
