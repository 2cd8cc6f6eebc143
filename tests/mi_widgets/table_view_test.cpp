// The data-driven table and the tab strip, driven by touches through the engine's dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/scene/Layer.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MIScale9Sprite.h"
#include "mi/ui/MIScrollBarSprite.h"
#include "mi/ui/MISprite.h"
#include "mi/ui/MITabView.h"
#include "mi/ui/MITableView.h"

namespace {

using engine::Rect;
using engine::Vec2;
using mi_widgets_test::WidgetTest;

// Sizes and positions come from float fractions of the screen, so they are compared to within a
// thousandth of a point.
constexpr float kTolerance = 1e-3f;

// A null pointer and an object that is not a String both give "null", so a slot without data can
// be told apart in the recorded lists.
std::string nameOf(engine::Ref* data)
{
    auto* text = dynamic_cast<engine::String*>(data);
    return text ? text->getString() : std::string("null");
}

// Object i is named "d" plus i, so the names in the expected lists are also data indexes.
engine::Array* dataObjects(int count)
{
    engine::Array* data = engine::Array::create();
    for (int i = 0; i < count; ++i) data->addObject(engine::String::create("d" + std::to_string(i)));
    return data;
}

// With the ten objects that the fixture passes by default, a cell is 288 / 3 = 96 points wide and
// the content 960, so the table can scroll by 672 points.
struct TableSetup {
    Rect rect{0.5f, 0.5f, 0.6f, 0.25f};  // 288 x 80 points at (240, 160): x 96..384, y 120..200
    int cellsPerView = 3;
    int selectionLimit = 1;
    int itemsPerCell = 1;
    int childrenPerCell = 0;
    engine::ScrollViewDirection direction = engine::ScrollViewDirection::Horizontal;
    engine::TableViewFillOrder fillOrder = engine::TableViewFillOrder::TopDown;
    // Base of the tags on touchable nodes. With one item per cell, the item in cell 1 gets 5000 +
    // 1 + 1 = 5002, and a child node gets a negative tag.
    int tag = 5000;
    bool itemNodes = true;  // one image button per slot
    bool childNode = false; // and a small button at the cell's right
};

// A table that records what the framework asks of it and tells it.
class RecordingTable : public MITableView {
public:
    // Tag and data are set before init because the cells derive their tags and count from them.
    // The false keeps setDataArray from reloading a table that has no size yet.
    static RecordingTable* create(const TableSetup& setup, engine::Node* parent, engine::Array* data)
    {
        auto* table = new RecordingTable(setup);
        table->setTag(setup.tag);
        table->setDataArray(data, false);
        table->init(setup.rect, setup.cellsPerView, parent, setup.selectionLimit, setup.itemsPerCell,
                    setup.childrenPerCell, setup.direction, setup.fillOrder);
        parent->addChild(table, 2);
        return engine::autoreleased(table);
    }

    // Runs when a cell is made, not when it is reused for another index, so it may not depend on
    // data. Nodes put into the two arrays are what the table later tags and treats as touchable.
    void initCell(engine::TableViewCell* cell, engine::Array* items, engine::Array* children) override
    {
        ++cellsMade;
        if (setup_.itemNodes) {
            // Each slot gets an equal part of the cell's width. With three slots the share is 1/3,
            // so the centres lie at 0.133, 0.467 and 0.8 of the cell and each button is 0.2 wide.
            const float share = 1.f / static_cast<float>(setup_.itemsPerCell);
            for (int slot = 0; slot < setup_.itemsPerCell; ++slot) {
                // x from 0.1 to 0.7 of the cell (of its slot).
                const Rect rect((static_cast<float>(slot) + 0.4f) * share, 0.5f, 0.6f * share, 0.8f);
                // The callback holds a bare this, so a button must not fire once the table is
                // gone.
                items->addObject(MIMenuItemImage::create("cell.png", "cell_pressed.png", rect, cell,
                                                         [this](engine::Ref* sender) { activated(sender); }));
            }
        }
        // The button covers 0.75 to 0.95 of the cell and so stays clear of a single item, which
        // ends at 0.7.
        if (setup_.childNode) {
            children->addObject(MIMenuItemImage::create("cell.png", "", Rect(0.85f, 0.5f, 0.2f, 0.4f), cell,
                                                        [this](engine::Ref* sender) { activated(sender); }));
        }
    }
    void updateCellSelf(engine::TableViewCell*, engine::Ref* data, engine::Array*) override
    {
        selfUpdates.push_back(nameOf(data));
    }
    // Records "cell:slot:object", for example "2:1:null" for a slot past the end of the data.
    void updateCellChild(engine::TableViewCell* cell, engine::Ref* data, int slot, engine::Array*,
                         engine::Array*) override
    {
        childUpdates.push_back(std::to_string(cell->getIdx()) + ":" + std::to_string(slot) + ":" + nameOf(data));
    }
    // Records the table's own report of a press, apart from the button callback that fills
    // activations. A table without item nodes fills this list but not the other.
    void touchChildCallback(engine::Ref*, engine::Ref* data) override
    {
        pressed.push_back(nameOf(data));
        // As the level strip does: redraw every card for the new selection, keeping the offset.
        if (reloadOnPress) {
            const Vec2 offset = getContentOffset();
            reloadData();
            setContentOffset(offset);
        }
    }
    // Records the object of the cell and the index of the child node within it, as in "d1/0".
    void touchFunCallback(engine::Ref* data, int childIndex) override
    {
        childPresses.push_back(nameOf(data) + "/" + std::to_string(childIndex));
    }
    void doubleTouchChildCallback(engine::Ref* data) override { doubleTaps.push_back(nameOf(data)); }

    // Copies the names in the order of the checked array, which the tests expect to be the order
    // of the presses.
    std::vector<std::string> selection() const
    {
        std::vector<std::string> names;
        for (engine::Ref* object : *getCheckedDataArray()) names.push_back(nameOf(object));
        return names;
    }
    // The world centre of a cell's slot item (or child node).
    Vec2 centreOf(unsigned int index, bool child = false, int slot = 0) const
    {
        auto* cell = dynamic_cast<MITableViewCell*>(cellAtIndex(index));
        // A cell that is scrolled out of view is not in use and gives null. The point returned
        // lies far off the screen, so a tap on it hits nothing.
        if (!cell) return Vec2(-1000, -1000);
        engine::Array* nodes = child ? cell->getChildren() : cell->getItems();
        auto* item = dynamic_cast<engine::Node*>(nodes->objectAtIndex(static_cast<std::size_t>(child ? 0 : slot)));
        // Without an item node the whole cell is the target, so its own centre is used. Tables
        // with itemNodes off rely on this.
        if (!item) return cell->convertToWorldSpace(Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2));
        const Rect box = item->boundingBox();
        // A bounding box is in the coordinates of the node's parent, so the parent does the
        // conversion and not the item.
        return item->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    }
    // Gives null for a cell that is not in use, so a test must ask for an index that is in view.
    engine::MenuItem* itemOf(unsigned int index, bool child = false) const
    {
        auto* cell = dynamic_cast<MITableViewCell*>(cellAtIndex(index));
        if (!cell) return nullptr;
        return dynamic_cast<engine::MenuItem*>((child ? cell->getChildren() : cell->getItems())->objectAtIndex(0));
    }

    // Clock in milliseconds, read by the table through currentTimeMillis. It stands still unless a
    // test moves it, so time between taps does not depend on the speed of the machine.
    std::int64_t now = 1000;
    bool reloadOnPress = false;
    int cellsMade = 0;
    std::vector<std::string> selfUpdates;
    std::vector<std::string> childUpdates;
    std::vector<std::string> pressed;
    std::vector<std::string> childPresses;
    std::vector<std::string> doubleTaps;
    std::vector<int> activations;  // tags of the activated items

protected:
    std::int64_t currentTimeMillis() const override { return now; }

private:
    explicit RecordingTable(const TableSetup& setup) : setup_(setup) {}
    // Called by the buttons themselves. Storing the tag shows which node fired and that its tag
    // fits the cell's present index.
    void activated(engine::Ref* sender)
    {
        if (auto* node = dynamic_cast<engine::Node*>(sender)) activations.push_back(node->getTag());
    }

    // Filled by the constructor, before init can ask for cells, since initCell reads it. It is a
    // copy, so create may be given a temporary.
    TableSetup setup_;
};

// What reaches the screen below every table: a multi-touch layer.
class GroundLayer : public engine::Layer {
public:
    static GroundLayer* create()
    {
        auto* layer = new GroundLayer();
        layer->init();
        layer->setTouchEnabled(true);
        return engine::autoreleased(layer);
    }
    // Counts fingers, not events. A touch that a table swallows does not arrive here, so the count
    // shows what the tables let through.
    void onTouchesBegan(const engine::TouchList& list) override { touches += static_cast<int>(list.size()); }
    int touches = 0;
};

// Gives the table tests their images, the layer that catches unclaimed touches, and a short way to
// make a table.
class TableViewTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        image("cell.png", 16, 16);
        image("cell_pressed.png", 8, 8);
        image("scroll.png", 160, 8);
        image("vscroll.png", 14, 192);
        ground = GroundLayer::create();
        // Order -1 puts the layer behind the tables, so they get the first chance at a touch.
        scene->addChild(ground, -1);
    }

    // May be called more than once in a test; the tables then share root and the default tag 5000,
    // and the test has to place them apart.
    RecordingTable* table(const TableSetup& setup = TableSetup(), int count = 10)
    {
        return RecordingTable::create(setup, root, dataObjects(count));
    }
    void tapAt(Vec2 p) { tap(p.x, p.y); }

    GroundLayer* ground = nullptr;
};

// --- geometry and cells ---------------------------------------------------------------------

TEST_F(TableViewTest, TheViewIsTheRectangleAndCellsShareItEvenly)
{
    RecordingTable* list = table();
    // 0.6 * 480 = 288 and 0.25 * 320 = 80. The position is the centre of the rectangle, hence the
    // anchor in the middle.
    EXPECT_EQ(list->getViewSize(), engine::Size(288, 80));
    EXPECT_EQ(list->getPosition(), Vec2(240, 160));
    EXPECT_EQ(list->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(list->boundingBox(), Rect(96, 120, 288, 80));
    EXPECT_EQ(list->cellSizeForTable(list), engine::Size(96, 80));
    EXPECT_EQ(list->getNumberOfCells(), 10u);
    // The table answers its own data and touch questions, so a subclass supplies just the hooks
    // for cells.
    EXPECT_EQ(list->getDataSource(), list);
    EXPECT_EQ(list->getDelegate(), list);
    // Cells 0, 1 and 2 fill the view.
    ASSERT_EQ(list->getUsedCells().size(), 3u);
    EXPECT_EQ(list->cellAtIndex(1)->getPosition(), Vec2(96, 0));

    // A vertical table divides the height instead of the width: 160 / 4 = 40, with each row as
    // wide as the view.
    TableSetup vertical;
    vertical.rect = Rect(0.5f, 0.5f, 0.25f, 0.5f);  // 120 x 160
    vertical.cellsPerView = 4;
    vertical.direction = engine::ScrollViewDirection::Vertical;
    RecordingTable* column = table(vertical);
    EXPECT_EQ(column->cellSizeForTable(column), engine::Size(120, 40));
}

TEST_F(TableViewTest, CellCountRoundsUpAndTheLastSlotsGetNoData)
{
    TableSetup setup;
    setup.itemsPerCell = 3;
    // Seven objects in cells of three need 7 / 3, rounded up, which is 3 cells and 9 slots. The
    // update hook also runs for the two slots without data, so it has to accept null.
    RecordingTable* grid = table(setup, 7);
    EXPECT_EQ(grid->getNumberOfCells(), 3u);
    ASSERT_EQ(grid->childUpdates.size(), 9u);
    EXPECT_EQ(grid->childUpdates[6], "2:0:d6");
    EXPECT_EQ(grid->childUpdates[7], "2:1:null");
    EXPECT_EQ(grid->childUpdates[8], "2:2:null");
    EXPECT_EQ(grid->itemOf(2)->getTag(), 5000 + 2 * 3 + 0 + 1);

    // No array and an empty array both count as no cells.
    grid->setDataArray(nullptr, true);
    EXPECT_EQ(grid->getNumberOfCells(), 0u);
    grid->setDataArray(engine::Array::create(), true);
    EXPECT_EQ(grid->getNumberOfCells(), 0u);
    TableSetup none;
    // Zero items per cell must give an empty table and not a division by zero.
    none.itemsPerCell = 0;
    EXPECT_EQ(table(none)->getNumberOfCells(), 0u);
}

TEST_F(TableViewTest, TouchableNodesCarryTheirIdentityInTheirTags)
{
    TableSetup items;
    items.childNode = true;
    items.childrenPerCell = 1;
    RecordingTable* list = table(items);
    // Items count upwards from the table's tag and child nodes downwards from its negative, here
    // 5002 and -5003. The sign alone tells the two kinds apart.
    EXPECT_EQ(list->itemOf(1)->getTag(), 1 + 5000 + 1);
    EXPECT_EQ(list->itemOf(1, true)->getTag(), -5000 - 1 - (1 * (1 + 1) + 0));
    EXPECT_EQ(list->cellAtIndex(1)->getTag(), engine::Node::kInvalidTag) << "a cell with item nodes has no tag";

    // Without item nodes the cell itself is the touchable node and carries the tag an item would
    // have had, 5003 for cell 2.
    TableSetup cells;
    cells.itemNodes = false;
    cells.childNode = true;
    cells.childrenPerCell = 1;
    RecordingTable* cardList = table(cells);
    EXPECT_EQ(cardList->cellAtIndex(2)->getTag(), 2 + 5000 + 1);
    EXPECT_EQ(cardList->itemOf(2, true)->getTag(), -5000 - 1 - (1 * (2 + 1) + 0));
    EXPECT_EQ(cardList->selfUpdates, (std::vector<std::string>{"d0", "d1", "d2"}));
}

TEST_F(TableViewTest, ScrollingRecyclesCellsWithNewTagsAndData)
{
    RecordingTable* list = table();
    // The smallest offset is 288 - 960 = -672, which is seven cells of 96 points, so cell 7 stands
    // at the left edge.
    list->setContentOffset(list->minContainerOffset());  // the end: cells 7, 8, 9
    EXPECT_NE(list->cellAtIndex(9), nullptr);
    EXPECT_EQ(list->cellAtIndex(0), nullptr);
    // Three cells filled the first view; the bound leaves room for three more before old ones have
    // to be reused.
    EXPECT_LE(list->cellsMade, 6) << "cells are reused, not made per index";
    EXPECT_EQ(list->itemOf(7)->getTag(), 7 + 5000 + 1);
    // The tap proves that a reused cell leads to its new object and not to the one it held before.
    tapAt(list->centreOf(7));
    EXPECT_EQ(list->pressed, (std::vector<std::string>{"d7"}));
}

// --- presses --------------------------------------------------------------------------------

TEST_F(TableViewTest, APressActivatesTheItemAndSelectsItsObject)
{
    RecordingTable* list = table();
    tapAt(list->centreOf(1));
    // One press is seen twice: by the button's own callback with its tag 5002, and by the table's
    // callback with the object.
    EXPECT_EQ(list->activations, (std::vector<int>{5002}));
    EXPECT_EQ(list->pressed, (std::vector<std::string>{"d1"}));
    EXPECT_EQ(list->selection(), (std::vector<std::string>{"d1"}));
    EXPECT_EQ(ground->touches, 0) << "the table swallows what it takes";

    // Single selection: the next press replaces it.
    tapAt(list->centreOf(2));
    EXPECT_EQ(list->selection(), (std::vector<std::string>{"d2"}));
    EXPECT_EQ(list->pressed, (std::vector<std::string>{"d1", "d2"}));

    // Outside the view the table takes nothing.
    tap(50, 160);
    EXPECT_EQ(ground->touches, 1);
}

TEST_F(TableViewTest, TheSelectionLimitStopsNewObjectsButNotSelectedOnes)
{
    TableSetup setup;
    setup.selectionLimit = 3;
    // Five cells keep every target of this test in view, so no scrolling is needed to reach the
    // fourth object.
    setup.cellsPerView = 5;
    RecordingTable* list = table(setup);
    for (unsigned int i = 0; i < 3; ++i) tapAt(list->centreOf(i));
    EXPECT_EQ(list->selection(), (std::vector<std::string>{"d0", "d1", "d2"}));

    // The limit is checked before the button fires: not even its own callback runs for the refused
    // object.
    tapAt(list->centreOf(3));
    EXPECT_EQ(list->selection(), (std::vector<std::string>{"d0", "d1", "d2"}));
    EXPECT_EQ(list->activations.size(), 3u) << "a fourth object does nothing at all";
    EXPECT_EQ(list->pressed.size(), 3u);

    // Pressing a selected object again does not take it out of the selection, which stays at
    // three.
    tapAt(list->centreOf(1));
    EXPECT_EQ(list->activations.size(), 4u) << "a selected object still works";
    EXPECT_EQ(list->pressed.back(), "d1");
    EXPECT_EQ(list->selection().size(), 3u);
}

TEST_F(TableViewTest, ANegativeLimitNeverStopsAPress)
{
    TableSetup setup;
    // Any limit below the number of presses would stop them; a negative one stands for no limit,
    // so all five are selected.
    setup.selectionLimit = -1;
    setup.cellsPerView = 5;
    RecordingTable* list = table(setup);
    for (unsigned int i = 0; i < 5; ++i) tapAt(list->centreOf(i));
    EXPECT_EQ(list->activations.size(), 5u);
    EXPECT_EQ(list->selection().size(), 5u);
}

TEST_F(TableViewTest, DraggingScrollsAndPressesNothing)
{
    RecordingTable* list = table();
    const Vec2 start = list->centreOf(1);
    touchDown(0, start.x, start.y);
    // The item is taken and highlighted on touch down, before it is known whether the touch will
    // become a drag.
    ASSERT_NE(list->getPressedItem(), nullptr);
    EXPECT_TRUE(list->getPressedItem()->isSelected());
    // Kept because the table forgets its pressed item once the drag starts, and the highlight
    // still has to be checked afterwards.
    engine::MenuItem* item = list->getPressedItem();
    // The finger moves 40 points to the left in steps of 5. The offset is checked loosely, since
    // part of the way may be used up in passing the drag threshold.
    for (int step = 1; step <= 8; ++step) touchMove(0, start.x - 5.f * static_cast<float>(step), start.y);
    EXPECT_EQ(list->getPressedItem(), nullptr);
    EXPECT_FALSE(item->isSelected());
    EXPECT_LT(list->getContentOffset().x, -20.f);
    touchUp(0);
    EXPECT_TRUE(list->activations.empty());
    EXPECT_TRUE(list->pressed.empty());
    EXPECT_TRUE(list->selection().empty());
}

TEST_F(TableViewTest, AWobbleWithinTheThresholdIsStillAPress)
{
    RecordingTable* list = table();
    const Vec2 start = list->centreOf(1);
    touchDown(0, start.x, start.y);
    // The move is about 5.8 points long, under the drag threshold, so the content stays where it
    // was and the release still counts.
    touchMove(0, start.x + 5.f, start.y + 3.f);
    touchUp(0);
    EXPECT_EQ(list->pressed, (std::vector<std::string>{"d1"}));
    EXPECT_EQ(list->getContentOffset(), Vec2(0, 0));
}

TEST_F(TableViewTest, ReleasingOffTheItemOrASecondFingerOrACancelPressesNothing)
{
    RecordingTable* list = table();
    const Vec2 item = list->centreOf(1);
    // Pressed at the item's right edge (x 0.7 of the cell), released 6 points further: off the
    // item, though not far enough to be a drag.
    const float edge = 96.f + 96.f + 0.7f * 96.f - 2.f;
    // The finger goes down at x 257.2, just inside the item's right edge at 259.2, and comes up at
    // 263.2.
    touchDown(0, edge, item.y);
    EXPECT_NE(list->getPressedItem(), nullptr);
    touchMove(0, edge + 6.f, item.y);
    touchUp(0);
    EXPECT_TRUE(list->activations.empty());
    EXPECT_FALSE(list->itemOf(1)->isSelected());
    EXPECT_EQ(list->getContentOffset(), Vec2(0, 0));

    // An ordinary tap first shows that the item does work. The count of 1 is then the mark that
    // the following cases must not raise.
    tapAt(item);
    ASSERT_EQ(list->activations.size(), 1u);

    touchDown(0, item.x, item.y);
    // The second finger lands on the next cell. It drops the first press and starts none of its
    // own, so neither release activates anything.
    touchDown(1, item.x + 96.f, item.y);
    EXPECT_EQ(list->getPressedItem(), nullptr);
    touchUp(1);
    touchUp(0);
    EXPECT_EQ(list->activations.size(), 1u);

    touchDown(0, item.x, item.y);
    touchCancel(0);
    EXPECT_EQ(list->activations.size(), 1u);
    EXPECT_FALSE(list->itemOf(1)->isSelected());

    // The cells are made anew while the finger is down: the press goes with them.
    touchDown(0, item.x, item.y);
    // Passing true reloads the table, and the pressed item belongs to the old cells. Keeping it
    // would leave a stale pointer for the release to use.
    list->setDataArray(dataObjects(10), true);
    EXPECT_EQ(list->getPressedItem(), nullptr);
    touchUp(0);
    EXPECT_EQ(list->activations.size(), 1u);
}

TEST_F(TableViewTest, TwoPressesWithin300MillisecondsAreADoubleTap)
{
    RecordingTable* list = table();
    const Vec2 item = list->centreOf(1);
    struct Step {
        std::int64_t at;
        Vec2 where;
        std::size_t doubleTaps;
    };
    // The last number is the running total of double taps. A gap of exactly 300 ms still counts
    // and 301 does not. The tap at 1750 comes 50 ms after the one before, but that one was on
    // another cell.
    const Step steps[] = {
        {1000, item, 0},
        {1300, item, 1},          // 300 ms after the last press
        {1601, item, 1},          // 301 ms
        {1700, list->centreOf(2), 1},  // another item
        {1750, item, 1},          // the last press was on the other item
    };
    for (const Step& step : steps) {
        // The clock has to be set before the tap, as the table reads it while handling the touch.
        list->now = step.at;
        tapAt(step.where);
        EXPECT_EQ(list->doubleTaps.size(), step.doubleTaps) << step.at;
    }
    EXPECT_EQ(list->doubleTaps, (std::vector<std::string>{"d1"}));
    EXPECT_EQ(list->activations.size(), 5u) << "a double tap is still a press";
}

TEST_F(TableViewTest, HiddenTablesAndHiddenOrDisabledItemsTakeNoPress)
{
    RecordingTable* list = table();
    list->setVisible(false);
    // A hidden table keeps its cells, so the point is still found; the touch passes through to the
    // layer behind.
    tapAt(list->centreOf(1));
    EXPECT_EQ(ground->touches, 1) << "a hidden table does not claim touches";
    EXPECT_TRUE(list->activations.empty());

    list->setVisible(true);
    // Back in view, the table must refuse a hidden item and a disabled one separately, each with
    // neither a callback nor a selection.
    list->itemOf(0)->setVisible(false);
    list->itemOf(1)->setEnabled(false);
    tapAt(list->centreOf(0));
    tapAt(list->centreOf(1));
    EXPECT_TRUE(list->activations.empty());
    EXPECT_TRUE(list->selection().empty());
}

TEST_F(TableViewTest, ChildNodesReportTheirCellsObjectAndIndex)
{
    TableSetup setup;
    setup.childNode = true;
    setup.childrenPerCell = 1;
    RecordingTable* list = table(setup);
    // The button in cell 1 carries the tag -5003, from which the table finds the cell's object and
    // the child index 0.
    tapAt(list->centreOf(1, true));
    EXPECT_EQ(list->activations, (std::vector<int>{-5000 - 1 - 2}));
    EXPECT_EQ(list->childPresses, (std::vector<std::string>{"d1/0"}));
    EXPECT_TRUE(list->selection().empty()) << "a child node selects nothing";

    // Cells without item nodes: touching the card selects its object; its child button reports too.
    TableSetup cards;
    cards.itemNodes = false;
    cards.childNode = true;
    cards.childrenPerCell = 1;
    // Centred at y 64, this table covers y 24 to 104 and stays clear of the first one, which
    // starts at y 120.
    cards.rect = Rect(0.5f, 0.2f, 0.6f, 0.25f);
    RecordingTable* cardList = table(cards);
    const Vec2 card = cardList->centreOf(2);
    // The point lies 18 points into a card of 96, while the child button covers 72 to 91.2, so the
    // card itself is touched.
    tapAt(Vec2(card.x - 30.f, card.y));
    EXPECT_EQ(cardList->pressed, (std::vector<std::string>{"d2"}));
    EXPECT_EQ(cardList->selection(), (std::vector<std::string>{"d2"}));
    tapAt(cardList->centreOf(0, true));
    EXPECT_EQ(cardList->childPresses, (std::vector<std::string>{"d0/0"}));
}

TEST_F(TableViewTest, ATableMayReloadItselfFromAPress)
{
    TableSetup cards;
    cards.itemNodes = false;
    RecordingTable* strip = table(cards);
    // From here on the press callback reloads the table, replacing the very cell whose touch is
    // being handled.
    strip->reloadOnPress = true;
    strip->setContentOffset(Vec2(-96.f, 0.f));  // cards 1, 2, 3 in view
    const Vec2 card = strip->centreOf(3);
    // Taken after scrolling, which has already drawn card 3, so the difference below counts the
    // redraw alone.
    const std::size_t drawn = strip->selfUpdates.size();
    tapAt(card);
    EXPECT_EQ(strip->selection(), (std::vector<std::string>{"d3"}));
    EXPECT_EQ(strip->getContentOffset(), Vec2(-96.f, 0.f));
    // Exactly three: the reload draws cards 1, 2 and 3 where they are, and setting the same offset
    // again draws none.
    EXPECT_EQ(strip->selfUpdates.size(), drawn + 3) << "the cards in view were drawn again";
    // A second tap shows that the cells made during the first press have their touches and objects
    // in order.
    tapAt(strip->centreOf(1));
    EXPECT_EQ(strip->pressed, (std::vector<std::string>{"d3", "d1"}));
    EXPECT_EQ(strip->selection(), (std::vector<std::string>{"d1"}));
}

// --- scroll bars ----------------------------------------------------------------------------

TEST_F(TableViewTest, HorizontalScrollBarSitsUnderTheTableAndFollowsIt)
{
    RecordingTable* list = table();
    // The second argument is the thickness as a fraction of the parent, of its height for a
    // horizontal bar: 0.02 * 320 = 6.4 points.
    list->createScrollBar("scroll.png", 0.02f);
    MIScrollBarSprite* bar = list->getHorizontalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(list->getVerticalScrollBar(), nullptr);
    EXPECT_EQ(bar->getParent(), root);
    EXPECT_EQ(bar->getZOrder(), list->getZOrder() + 1);
    // Centred under the table (y 120 - 0.01 of 320), 95 % of its width, 0.02 of the parent high.
    const Rect box = bar->boundingBox();
    EXPECT_NEAR(box.getMidX(), 240.f, kTolerance);
    EXPECT_NEAR(box.getMidY(), 120.f - 3.2f, kTolerance);
    EXPECT_NEAR(box.size.width, 0.95f * 288.f, kTolerance);
    EXPECT_NEAR(box.size.height, 6.4f, kTolerance);
    // The view shows 288 of 960 points.
    const float length = 0.3f * box.size.width;
    EXPECT_NEAR(bar->getThumb()->getContentSize().width, length, kTolerance);
    EXPECT_NEAR(bar->getThumb()->boundingBox().getMinX(), 0.f, kTolerance) << "at the start of the list";

    // Half of the 672 points the content can move, so the thumb must stand in the middle of its
    // track.
    list->setContentOffset(Vec2(-336.f, 0.f));  // half-way
    EXPECT_NEAR(bar->getThumb()->boundingBox().getMidX(), box.size.width / 2, kTolerance);
    list->setContentOffset(list->minContainerOffset());
    EXPECT_NEAR(bar->getThumb()->boundingBox().getMaxX(), box.size.width, kTolerance);

    // A drag moves it too.
    list->setContentOffset(Vec2(0, 0));
    // Asked for after the offset is back at zero, since the world position of a cell moves with
    // the content.
    const Vec2 start = list->centreOf(1);
    touchDown(0, start.x, start.y);
    for (int step = 1; step <= 10; ++step) touchMove(0, start.x - 10.f * static_cast<float>(step), start.y);
    touchUp(0);
    // The thumb has about 191.5 points of travel for 672 of content, so a drag of 100 moves it by
    // some 28. The bound of 10 leaves room for the drag threshold.
    EXPECT_GT(bar->getThumb()->boundingBox().getMinX(), 10.f);

    // Content that fits the view needs no bar.
    TableSetup small;
    small.rect = Rect(0.5f, 0.8f, 0.6f, 0.25f);
    // Two cells take 192 of the 288 points. The bar is still made, but hidden.
    RecordingTable* shortList = table(small, 2);
    shortList->createScrollBar("scroll.png", 0.02f);
    EXPECT_FALSE(shortList->getHorizontalScrollBar()->isVisible());
    // Six cells take 576 points and no longer fit, so the reload has to show the existing bar
    // again.
    shortList->setDataArray(dataObjects(6), true);
    EXPECT_TRUE(shortList->getHorizontalScrollBar()->isVisible());
}

TEST_F(TableViewTest, VerticalListStartsAtTheTopWithItsBarBesideIt)
{
    TableSetup setup;
    setup.rect = Rect(0.5f, 0.5f, 0.25f, 0.5f);  // 120 x 160: x 180..300, y 80..240
    setup.cellsPerView = 4;
    setup.direction = engine::ScrollViewDirection::Vertical;
    setup.itemNodes = false;
    RecordingTable* column = table(setup);
    column->createScrollBar("vscroll.png", 0.02f);
    EXPECT_EQ(column->getHorizontalScrollBar(), nullptr);
    MIScrollBarSprite* bar = column->getVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    const Rect box = bar->boundingBox();
    // For a vertical bar the thickness is a fraction of the width, 0.02 * 480 = 9.6, and the bar's
    // centre stands half of that outside the table's right edge at x 300.
    EXPECT_NEAR(box.getMidX(), 300.f + 0.01f * 480.f, kTolerance);
    EXPECT_NEAR(box.getMidY(), 160.f, kTolerance);
    EXPECT_NEAR(box.size.width, 9.6f, kTolerance);
    EXPECT_NEAR(box.size.height, 0.95f * 160.f, kTolerance);
    // 160 of 400 points in view; the list starts at its top, and so does the thumb.
    EXPECT_NEAR(bar->getThumb()->getContentSize().height, 0.4f * box.size.height, kTolerance);
    EXPECT_NEAR(bar->getThumb()->boundingBox().getMaxY(), box.size.height, kTolerance);

    // The top row covers y 200 to 240. With the TopDown order it must hold the first object.
    tap(240, 230);  // the top cell
    EXPECT_EQ(column->selection(), (std::vector<std::string>{"d0"}));
    // The offset is that of the content's lower left corner, so zero shows the end of a vertical
    // list; its top is at 160 - 400 = -240.
    column->setContentOffset(Vec2(0, 0));  // scrolled to the bottom
    EXPECT_NEAR(bar->getThumb()->boundingBox().getMinY(), 0.f, kTolerance);
    tap(240, 90);
    EXPECT_EQ(column->selection(), (std::vector<std::string>{"d9"}));
}

// --- tab strip ------------------------------------------------------------------------------

class RecordingTabs : public MITabView {
public:
    // Follows the same order as the table above: tag first, then init with the data, then the
    // parent, so the tabs are built with the strip's tag.
    static RecordingTabs* create(engine::Node* parent, engine::Array* tabs)
    {
        auto* strip = new RecordingTabs();
        strip->setTag(700);
        strip->init(Rect(0.5f, 0.875f, 0.6f, 0.125f), parent, tabs, 1);
        parent->addChild(strip);
        return engine::autoreleased(strip);
    }
    // The returned node is the marker of this tab. The strip shows it for the selected tab and
    // hides it for the others.
    engine::Node* initTab(engine::TableViewCell* cell) override
    {
        return MISprite::create("cell.png", Rect(0.5f, 0.1f, 0.8f, 0.1f), cell, 0, true);
    }
    void selectedIndexChanged(int index) override { changes.push_back(index); }
    // The marker is read from the cell's user data and cast without a check, so nothing else may
    // be stored there. A tab that has no cell in use counts as not marked.
    bool markerShown(unsigned int index) const
    {
        engine::TableViewCell* cell = cellAtIndex(index);
        auto* marker = cell ? static_cast<engine::Node*>(cell->getUserData()) : nullptr;
        return marker && marker->isVisible();
    }
    std::vector<int> changes;
};

TEST_F(TableViewTest, TabStripShowsEveryTabAndMarksTheSelectedOne)
{
    // 288 x 40 at (240, 280): three tabs of 96 points from x 96.
    RecordingTabs* tabs = RecordingTabs::create(root, dataObjects(3));
    // The first tab is selected from the start without a report: after the tap below, changes
    // holds just the 2.
    EXPECT_EQ(tabs->getSelectedIndex(), 0);
    EXPECT_FALSE(tabs->getCancelSelection());
    EXPECT_EQ(tabs->getUsedCells().size(), 3u);
    EXPECT_TRUE(tabs->markerShown(0));
    EXPECT_FALSE(tabs->markerShown(1));

    // x 336 is the middle of the third tab, which covers 288 to 384.
    tap(96.f + 96.f * 2.5f, 280.f);
    EXPECT_EQ(tabs->getSelectedIndex(), 2);
    EXPECT_EQ(tabs->changes, (std::vector<int>{2}));
    EXPECT_FALSE(tabs->markerShown(0));
    EXPECT_TRUE(tabs->markerShown(2));

    // Selecting from code must move the marker just as a tap does: shown on the new tab and gone
    // from the old one.
    tabs->setSelectedIndex(1);
    EXPECT_EQ(tabs->getSelectedIndex(), 1);
    EXPECT_TRUE(tabs->markerShown(1));
    EXPECT_FALSE(tabs->markerShown(2));
    engine::ScopedLogCapture log;
    // Three tabs have the indexes 0 to 2. An index outside them is logged and leaves the selection
    // as it was.
    tabs->setSelectedIndex(3);
    EXPECT_EQ(tabs->getSelectedIndex(), 1) << "no such tab";
    EXPECT_TRUE(log.contains("no tab 3"));
}

}  // namespace
