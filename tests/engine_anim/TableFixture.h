/*
 * Supplies a table view with cells and touches and records what it does with them. CountingCells
 * is both data source and delegate: the table asks it for sizes and cells and reports back to it,
 * and tests read the public counters. Finger drives input through the shared director's
 * dispatcher, where move and up act on the touch made by the latest down, so each contact has to
 * start with down.
 */
#pragma once

#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/ui/TableView.h"
#include "engine_render/SceneFixture.h"

namespace engine_test {

// 45 cells of 100 x 100 points; counts how cells are made and what the table reports.
class CountingCells : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return cellSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override
    {
        // A recycled cell is preferred, and a new one is made only when the table has none to
        // give. Only new cells are given cellSize, so changing it later does not resize recycled
        // ones here.
        engine::TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = engine::TableViewCell::create();
            cell->setContentSize(cellSize);
            ++created;
        }
        // Runs for new and recycled cells alike, so a hook can refill a cell that last stood for
        // another index.
        if (onCell) onCell(cell, idx);
        return cell;
    }
    unsigned int numberOfCellsInTableView(engine::TableView*) override { return count; }
    // Indices are kept in the order touched, repeats included.
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(engine::TableView*, engine::TableViewCell*) override { ++highlights; }
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell*) override { ++unhighlights; }
    void scrollViewDidScroll(engine::ScrollView*) override { ++scrolls; }

    unsigned int count = 45;
    engine::Size cellSize{100, 100};
    int created = 0;
    int reused = 0;
    int highlights = 0;
    int unhighlights = 0;
    int scrolls = 0;
    std::vector<unsigned int> touched;
    std::function<void(engine::TableViewCell*, unsigned int)> onCell;
};

// One finger, fed to the director's touch dispatcher as the platform would.
class Finger {
public:
    // Creating a touch here keeps location() usable before the first down.
    explicit Finger(int id = 0) : touch_(engine::Touch::create()), id_(id) {}
    void down(float x, float y)
    {
        touch_.reset(engine::Touch::create());  // a new touch object per contact, as the platform does
        touch_->setTouchInfo(id_, x, y);
        engine::Director::shared().getTouchDispatcher()->touchesBegan({touch_.get()});
    }
    void move(float x, float y)
    {
        touch_->setTouchInfo(id_, x, y);
        engine::Director::shared().getTouchDispatcher()->touchesMoved({touch_.get()});
    }
    // Takes no position: the contact ends wherever the last down or move left it.
    void up()
    {
        engine::Director::shared().getTouchDispatcher()->touchesEnded({touch_.get()});
    }
    engine::Vec2 location() const { return touch_->getLocation(); }

private:
    engine::RefPtr<engine::Touch> touch_;
    int id_;
};

}  // namespace engine_test
