/*
 * Shows a row or column of cells while keeping only those that meet the view in the container.
 * reloadData stores the cell sizes as running sums; layoutCells finds the visible index range by
 * binary search over them, recycles the cells outside it and asks the data source for the missing
 * ones. Scrolling reaches layoutCells through didScroll, so a reload ends by setting the offset.
 * Between reloads, placeCell and recycleCell keep usedCells_ and indexInUse_ in step. The touch
 * handlers add one highlighted cell to the scroll view's drag tracking.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {

namespace {

// Cells that only touch the view's edge (float sums of cell sizes) do not count as visible.
constexpr float kEdgeEpsilon = 1e-3f;
// The free list never holds more than this: a data source that makes new cells instead of
// dequeuing would otherwise grow it with every scroll.
constexpr std::size_t kMaxFreeCells = 32;

}  // namespace

TableView::TableView() = default;

TableView::~TableView()
{
    // Gives back the reference placeCell took for each used cell; the free and dequeued ones are
    // held by RefPtr.
    for (TableViewCell* cell : usedCells_) cell->release();
}

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize)
{
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize)) {
        delete table;
        return nullptr;
    }
    table->setDataSource(dataSource);
    // setDataSource does not load anything by itself, so a table created with null stays empty
    // until its owner sets a source and calls reloadData.
    if (dataSource) table->reloadData();
    return autoreleased(table);
}

bool TableView::initWithViewSize(Size viewSize)
{
    if (!ScrollView::initWithViewSize(viewSize, nullptr)) return false;
    setDirection(ScrollViewDirection::Vertical);
    usedCells_.reserve(16);
    freeCells_.reserve(kMaxFreeCells + 1);
    return true;
}

// Keeps a second, typed pointer for the cell events. Change or clear the delegate through this
// method, since the base setter would leave tableDelegate_ as it was.
void TableView::setDelegate(TableViewDelegate* delegate)
{
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order)
{
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // Before the first load there is nothing to move. Later, every cell position changes with the
    // order, but the offset is only clamped, not sent to the new start.
    if (laidOut_) reloadData();
}

void TableView::reloadData()
{
    // Runs while the used cells still have their indices, so the delegate's callbacks can read
    // them.
    forgetTouchedCell(true);
    while (!usedCells_.empty()) recycleCell(usedCells_.size() - 1);

    cellCount_ = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    // Sizes 100, 50 and 80 give 0, 100, 150, 230: cell i spans entry i up to entry i + 1. The
    // extra entry is the total, so back() is valid for an empty table too.
    cellStarts_.assign(static_cast<std::size_t>(cellCount_) + 1, 0.f);
    for (unsigned int i = 0; i < cellCount_; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        // A negative size counts as 0, because the binary searches need starts that never
        // decrease.
        float length = std::max(0.f, isVertical() ? size.height : size.width);
        cellStarts_[i + 1] = cellStarts_[i] + length;
    }
    indexInUse_.assign(cellCount_, 0);
    // Must come before the offset is chosen: the bounds depend on the container's size.
    updateContentSize();

    Vec2 offset;
    if (laidOut_) {
        offset = clampedOffset(getContentOffset());
    } else if (isVertical() && fillOrder_ == TableViewFillOrder::TopDown) {
        // Cell 0 is at the container's top, which the lowest offset shows: content 230 high in a
        // view of 100 starts at y = -130.
        offset = clampedOffset(Vec2(0, minContainerOffset().y));
    } else {
        offset = clampedOffset(Vec2());
    }
    laidOut_ = true;
    setContentOffset(offset, false);  // lays the cells out
}

void TableView::updateContentSize()
{
    const float total = cellStarts_.back();
    Size view = getViewSize();
    setContainerSize(isVertical() ? Size(view.width, total) : Size(total, view.height));
}

float TableView::distanceAlongAxis(Vec2 point) const
{
    if (!isVertical()) return point.x;
    if (fillOrder_ == TableViewFillOrder::BottomUp) return point.y;
    // Container y grows upwards while top-down distance grows downwards: with height 230, y = 200
    // is 30 from the start.
    return getContainerSize().height - point.y;
}

unsigned int TableView::indexForDistance(float distance) const
{
    if (cellCount_ == 0) return TableViewCell::kInvalidIndex;
    auto begin = cellStarts_.begin();
    auto end = begin + cellCount_;  // the starts of the cells, without the total
    // With starts 0, 100, 150, distance 120 finds the 150 and steps back to cell 1; exactly 100
    // also gives cell 1. A distance before the first start gives -1, which the clamp turns into 0.
    long index = static_cast<long>(std::upper_bound(begin, end, distance) - begin) - 1;
    return static_cast<unsigned int>(std::clamp(index, 0L, static_cast<long>(cellCount_) - 1));
}

unsigned int TableView::indexFromOffset(Vec2 offset) const
{
    float d = distanceAlongAxis(offset);
    // indexForDistance clamps, so points outside the cells have to be turned away here. The far
    // end is exclusive: 230 of a total of 230 is outside.
    if (cellCount_ == 0 || d < 0 || d >= cellStarts_.back()) return TableViewCell::kInvalidIndex;
    return indexForDistance(d);
}

Vec2 TableView::offsetFromIndex(unsigned int idx) const
{
    if (idx >= cellCount_) return Vec2();
    if (!isVertical()) return {cellStarts_[idx], 0.f};
    if (fillOrder_ == TableViewFillOrder::BottomUp) return {0.f, cellStarts_[idx]};
    // The bottom edge of a top-down cell is where the next one starts: cell 1 spanning 100 to 150
    // in a height of 230 sits at y = 80.
    return {0.f, getContainerSize().height - cellStarts_[idx + 1]};
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const
{
    // Relies on usedCells_ being sorted by index.
    auto it = std::lower_bound(usedCells_.begin(), usedCells_.end(), idx,
                               [](const TableViewCell* cell, unsigned int i) { return cell->getIdx() < i; });
    return (it != usedCells_.end() && (*it)->getIdx() == idx) ? *it : nullptr;
}

TableViewCell* TableView::dequeueCell()
{
    if (freeCells_.empty()) return nullptr;
    if (dequeued_) freeCells_.push_back(std::move(dequeued_));  // asked twice: keep the first
    // Once popped, the cell is owned by dequeued_ until placeCell takes its own reference or the
    // layout puts it back in the list.
    dequeued_ = std::move(freeCells_.back());
    freeCells_.pop_back();
    return dequeued_.get();
}

void TableView::recycleCell(std::size_t usedIndex)
{
    TableViewCell* cell = usedCells_[usedIndex];
    if (cell == touchedCell_) forgetTouchedCell(true);
    // The delegate is told before reset() so that the cell still reports its index; the flag below
    // needs that index as well.
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    if (cell->getIdx() < indexInUse_.size()) indexInUse_[cell->getIdx()] = 0;
    cell->reset();
    if (freeCells_.size() >= kMaxFreeCells) freeCells_.erase(freeCells_.begin());
    // The list takes its reference before the container and usedCells_ drop theirs, which keeps
    // the cell alive throughout.
    freeCells_.emplace_back(cell);
    usedCells_.erase(usedCells_.begin() + static_cast<long>(usedIndex));
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
    cell->release();
}

void TableView::placeCell(unsigned int idx, TableViewCell* cell)
{
    // A data source that hands back a cell shown elsewhere moves it.
    auto shown = std::find(usedCells_.begin(), usedCells_.end(), cell);
    if (shown != usedCells_.end()) {
        // The old index becomes free, so a later layout asks for a cell there again.
        if (cell->getIdx() < indexInUse_.size()) indexInUse_[cell->getIdx()] = 0;
        usedCells_.erase(shown);
        cell->release();
    }
    // This reference belongs to usedCells_; recycleCell or the destructor releases it.
    cell->retain();
    cell->setIdx(idx);
    cell->setIgnoreAnchorPointForPosition(false);
    // With the anchor in the corner, the position is the bottom-left point that offsetFromIndex
    // returns.
    cell->setAnchorPoint(Vec2());
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    auto at = std::lower_bound(usedCells_.begin(), usedCells_.end(), idx,
                               [](const TableViewCell* c, unsigned int i) { return c->getIdx() < i; });
    usedCells_.insert(at, cell);
    indexInUse_[idx] = 1;
    // Otherwise the caller's final step would put a cell that is on show into the free list.
    if (dequeued_ == cell) dequeued_ = nullptr;
}

// Uses the sizes from the last reload. An index out of view gets a cell too, which the next
// layoutCells recycles.
void TableView::updateCellAtIndex(unsigned int idx)
{
    if (!dataSource_ || idx >= cellCount_) return;
    for (std::size_t i = 0; i < usedCells_.size(); ++i) {
        if (usedCells_[i]->getIdx() == idx) {
            recycleCell(i);
            break;
        }
    }
    if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx)) placeCell(idx, cell);
    if (dequeued_) freeCells_.push_back(std::move(dequeued_));
}

void TableView::layoutCells()
{
    if (!dataSource_ || cellCount_ == 0) return;
    // The container's position is the offset, so the visible part starts at its negative: y = -130
    // with a view of 100 shows 130 to 230, which is 0 to 100 from the top of a height of 230.
    const Vec2 low = -getContentOffset();
    const Size view = getViewSize();
    const Vec2 high = low + Vec2(view.width, view.height);
    float from = 0;
    float to = 0;
    if (!isVertical()) {
        from = low.x;
        to = high.x;
    } else if (fillOrder_ == TableViewFillOrder::BottomUp) {
        from = low.y;
        to = high.y;
    } else {
        const float height = getContainerSize().height;
        from = height - high.y;
        to = height - low.y;
    }
    // For a view over 100 to 150 and starts 0, 100, 150, both ends give cell 1; the neighbours
    // that only touch the edges stay out.
    const unsigned int first = indexForDistance(from + kEdgeEpsilon);
    // The last cell that starts before the view's far edge.
    auto begin = cellStarts_.begin();
    long lastStarting = static_cast<long>(std::lower_bound(begin, begin + cellCount_, to - kEdgeEpsilon) - begin) - 1;
    // Never below first, so content pulled past an end still keeps one cell.
    const auto last = static_cast<unsigned int>(
        std::clamp(lastStarting, static_cast<long>(first), static_cast<long>(cellCount_) - 1));

    // Backwards, because recycleCell erases from usedCells_. Recycling comes before creating so
    // that cells leaving the view can serve the indices entering it.
    for (std::size_t i = usedCells_.size(); i-- > 0;) {
        unsigned int idx = usedCells_[i]->getIdx();
        if (idx < first || idx > last) recycleCell(i);
    }
    for (unsigned int idx = first; idx <= last; ++idx) {
        if (indexInUse_[idx]) continue;
        // A null cell leaves the index unmarked, and the next layout asks for it again.
        if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx)) placeCell(idx, cell);
    }
    if (dequeued_) freeCells_.push_back(std::move(dequeued_));  // dequeued but not used
}

void TableView::didScroll()
{
    // Cells are laid out first, so a delegate reacting to the scroll finds those of the new
    // offset.
    layoutCells();
    ScrollView::didScroll();
}

void TableView::forgetTouchedCell(bool unhighlight)
{
    if (!touchedCell_) return;
    TableViewCell* cell = touchedCell_;
    // Cleared before the callback, so a nested call finds nothing and the unhighlight is sent
    // once.
    touchedCell_ = nullptr;
    if (unhighlight && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(Touch* touch)
{
    if (!isVisible()) return false;
    if (!ScrollView::onTouchBegan(touch)) return false;
    // The base class has counted this touch already: 1 means it is the only finger down. A second
    // finger gives up the press.
    if (getTouchCount() == 1) {
        unsigned int idx = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
        TableViewCell* cell = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
        if (cell) {
            touchedCell_ = cell;
            if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
        }
    } else {
        forgetTouchedCell(true);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch)
{
    // The base class goes first because it decides isTouchMoved().
    ScrollView::onTouchMoved(touch);
    if (touchedCell_ && isTouchMoved()) forgetTouchedCell(true);
}

void TableView::onTouchEnded(Touch* touch)
{
    if (touchedCell_) {
        TableViewCell* cell = touchedCell_;
        forgetTouchedCell(true);
        // The press is judged before the base class handles the release. A touch that scrolled or
        // ended outside the view only unhighlights.
        if (isVisible() && !isTouchMoved() && getViewRect().containsPoint(touch->getLocation()) && tableDelegate_) {
            tableDelegate_->tableCellTouched(this, cell);
        }
    }
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch)
{
    ScrollView::onTouchCancelled(touch);
    forgetTouchedCell(true);
}

}  // namespace engine
