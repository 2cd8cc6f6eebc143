#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

// Vertical tables: top-down puts cell 0 at the top, bottom-up at the bottom.
enum class TableViewFillOrder { TopDown = 0, BottomUp = 1 };

// A scroll view of cells in one row (horizontal) or one column (vertical; Both counts as
// vertical). Only the cells whose range along the scrolling axis meets the view exist; a cell
// that leaves it is recycled into the free list, and the data source takes cells from there
// (dequeueCell) for the indices that come into view.
//
// Cell geometry: cell i starts at the sum of the sizes of cells 0..i-1 along the axis, measured
// from the content's left (horizontal), top (top-down) or bottom (bottom-up).
class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, Size viewSize);
    bool initWithViewSize(Size viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll view's delegate. Not retained.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the cell count and sizes; every cell goes to the free
    // list and the visible ones are made anew. The offset is kept within the new bounds (the
    // first reload shows the start: left, top or bottom by fill order).
    void reloadData();
    // A free cell, or null; the caller refills it and returns it from tableCellAtIndex.
    TableViewCell* dequeueCell();
    // The cell shown for that index, or null.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    // Asks the data source for that index's cell again (when it exists).
    void updateCellAtIndex(unsigned int idx);

    // The index of the cell at a point of the container, or kInvalidIndex outside the cells.
    unsigned int indexFromOffset(Vec2 offset) const;
    // The bottom-left corner of cell idx in the container.
    Vec2 offsetFromIndex(unsigned int idx) const;
    unsigned int getNumberOfCells() const { return cellCount_; }
    // The cells that exist, ordered by index; and those waiting for reuse.
    const std::vector<TableViewCell*>& getUsedCells() const { return usedCells_; }
    std::size_t getFreeCellCount() const { return freeCells_.size(); }
    // Recycles and creates cells for the current offset (done on every scroll).
    void layoutCells();

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    ~TableView() override;

protected:
    TableView();
    void didScroll() override;

private:
    bool isVertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    // Distance of a container point from where cell 0 starts, along the axis.
    float distanceAlongAxis(Vec2 point) const;
    // The cell whose range holds `distance` (clamped to the cells).
    unsigned int indexForDistance(float distance) const;
    void updateContentSize();
    void placeCell(unsigned int idx, TableViewCell* cell);
    void recycleCell(std::size_t usedIndex);
    void forgetTouchedCell(bool unhighlight);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::TopDown;

    unsigned int cellCount_ = 0;
    std::vector<float> cellStarts_;       // cellCount_ + 1 entries
    std::vector<TableViewCell*> usedCells_;  // retained, sorted by index
    std::vector<char> indexInUse_;
    std::vector<RefPtr<TableViewCell>> freeCells_;
    RefPtr<TableViewCell> dequeued_;  // holds a dequeued cell until it is placed
    TableViewCell* touchedCell_ = nullptr;
    bool laidOut_ = false;
};

}  // namespace engine
