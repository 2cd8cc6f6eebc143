/*
 * Lays out data objects in recycled cells and turns touches into selections and callbacks. The
 * engine asks for a cell through tableCellAtIndex, which builds it once with initCell and then has
 * updateCell tag and fill it for its index. onTouchBegan records the pressed cell and item, a
 * drag, a second finger or recycling drops them, and onTouchEnded completes them through
 * completePress. touchCallback decodes the tags that updateCell wrote, so the two must change
 * together. The scroll bars follow the content offset and are fitted again when the data is set.
 */
#include "mi/ui/MITableView.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "mi/ui/MIScrollBarSprite.h"
#include "mi/util/Utils.h"

namespace {

// Shown on screen as far as the cell is concerned: the node and its ancestors up to the cell.
bool shownInCell(const engine::Node* node, const engine::Node* cell)
{
    // The cell's own visibility is tested before the walk stops at it. A node whose ancestors
    // never include the cell is judged by its whole chain of parents.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == cell) return true;
    }
    return true;
}

}  // namespace

// --- MITableViewCell ------------------------------------------------------------------------

MITableViewCell* MITableViewCell::create()
{
    return engine::autoreleased(new MITableViewCell());
}

// Both arrays exist from construction on, so the table reads them without null checks, even for a
// cell that has no nodes.
MITableViewCell::MITableViewCell()
    : items_(engine::Array::create()), children_(engine::Array::create())
{
}

// --- MITableView ----------------------------------------------------------------------------

MITableView::MITableView() : checked_(engine::Array::create()) {}

// Defined here, where MIScrollBarSprite is a complete type; the header only declares it, and the
// bar members release their objects on destruction.
MITableView::~MITableView() = default;

bool MITableView::init(const engine::Rect& rect, int cellsPerView, engine::Node* parent, int selectionLimit,
                       int itemsPerCell, int childrenPerCell, engine::ScrollViewDirection direction,
                       engine::TableViewFillOrder fillOrder)
{
    // The result is used in box form: its size is the view's size and its origin is the centre,
    // which is why the anchor is set to the middle below. The layout fields must be filled in
    // before the reload at the end, because sizing and counting cells read them.
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
    if (!initWithViewSize(box.size)) return false;
    cellsPerView_ = cellsPerView;
    selectionLimit_ = selectionLimit;
    itemsPerCell_ = itemsPerCell;
    childrenPerCell_ = childrenPerCell;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(box.origin);
    setDataSource(this);
    setDelegate(this);
    setDirection(direction);
    setVerticalFillOrder(fillOrder);
    // The first layout shows the start of the list, so it waits for the data.
    if (data_) reloadData();
    return true;
}

void MITableView::registerWithTouchDispatcher()
{
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, TOUCH_PRIORITY, true);
}

std::int64_t MITableView::currentTimeMillis() const
{
    return Utils::currentTimeMillis();
}

// --- cells ----------------------------------------------------------------------------------

unsigned int MITableView::numberOfCellsInTableView(engine::TableView*)
{
    const unsigned int count = dataCount();
    // No data gives no cells, and the test on itemsPerCell_ also keeps the division below from
    // dividing by zero.
    if (count == 0 || itemsPerCell_ <= 0) return 0;
    const auto perCell = static_cast<unsigned int>(itemsPerCell_);
    // Rounds up so that a partly filled last cell is counted: 7 objects at 3 per cell give (7 + 2)
    // / 3 = 3 cells.
    return (count + perCell - 1) / perCell;
}

engine::Size MITableView::cellSizeForTable(engine::TableView*)
{
    const engine::Size box = boundingBox().size;
    // Without a positive cell count one cell fills the whole view. Otherwise the scrolling axis is
    // shared out: a horizontal table 400 wide with 4 cells per view has cells 100 wide and of full
    // height.
    if (cellsPerView_ <= 0) return box;
    const float share = static_cast<float>(cellsPerView_);
    if (getDirection() == engine::ScrollViewDirection::Horizontal) return engine::Size(box.width / share, box.height);
    return engine::Size(box.width, box.height / share);
}

engine::TableViewCell* MITableView::tableCellAtIndex(engine::TableView*, unsigned int index)
{
    // A recycled cell keeps the nodes it was built with, so initCell runs only when there is none
    // to reuse.
    auto* cell = dynamic_cast<MITableViewCell*>(dequeueCell());
    if (!cell) {
        cell = MITableViewCell::create();
        // Sized before initCell, so that the subclass can place its nodes by the cell's content
        // size.
        cell->setContentSize(cellSizeForTable(this));
        initCell(cell, cell->getItems(), cell->getChildren());
        for (engine::Array* nodes : {cell->getItems(), cell->getChildren()}) {
            if (nodes->empty()) continue;
            std::vector<engine::MenuItem*> items;
            items.reserve(nodes->count());
            for (engine::Ref* object : *nodes) {
                auto* item = dynamic_cast<engine::MenuItem*>(object);
                if (!item) {
                    // The object is left out of the menu but stays in the cell's array, so
                    // updateCell still counts it when it works out the tags.
                    engine::log("MITableView: a cell node that is not a menu item is ignored");
                    continue;
                }
                // A node that initCell has already put under another parent is detached first,
                // since the menu becomes its parent.
                if (item->getParent()) item->removeFromParentAndCleanup(false);
                items.push_back(item);
            }
            // The menus only draw the items: the table takes their touches.
            engine::Menu* menu = engine::Menu::createWithArray(items);
            // At the origin, the items' positions in the menu are also their positions in the
            // cell.
            menu->setPosition(0.f, 0.f);
            menu->setHandlerPriority(0);
            menu->setTouchEnabled(false);
            cell->addChild(menu, getZOrder());
        }
    }
    // The hooks may ask the cell for its index before the engine places it.
    cell->setIdx(index);
    updateCell(index, cell);
    return cell;
}

void MITableView::updateCell(unsigned int index, engine::TableViewCell* cell)
{
    auto* own = dynamic_cast<MITableViewCell*>(cell);
    if (!own) return;
    engine::Array* items = own->getItems();
    engine::Array* children = own->getChildren();
    // The tags are computed in long long and narrowed only when they are stored, so the products
    // cannot overflow an int on the way.
    const long long base = getTag();
    const auto idx = static_cast<long long>(index);
    const auto n = static_cast<long long>(items->count());
    const auto k = static_cast<long long>(children->count());
    auto tag = [](engine::Ref* object, long long value) {
        if (auto* node = dynamic_cast<engine::Node*>(object)) node->setTag(static_cast<int>(value));
    };

    // Here the cell itself stands for its data object and carries the data tag. With table tag 10,
    // cell 2 gets 2 + 10 + 1 = 13, which dataForTag turns back into 13 - 10 - 1 = 2.
    if (itemsPerCell_ == 1 && n == 0) {
        cell->setTag(static_cast<int>(idx + base + 1));
        // With table tag 10 and two child nodes, child 1 of cell 2 gets -10 - 1 - (2 * 3 + 1) =
        // -18. Counting from idx + 1 keeps the first child's tag from rising above a table tag of
        // -1, where it would be read as a data tag.
        for (long long i = 0; i < k; ++i) tag(children->objectAtIndex(i), -base - 1 - (k * (idx + 1) + i));
        engine::Ref* data = index < dataCount() ? data_->objectAtIndex(index) : nullptr;
        // A cell without data is hidden and not filled; menuItemFromPoint finds nothing in a
        // hidden cell.
        cell->setVisible(data != nullptr);
        if (data) updateCellSelf(cell, data, children);
        return;
    }
    for (long long i = 0; i < n; ++i) tag(items->objectAtIndex(i), idx * n + i + base + 1);
    // Child nodes get the same tags as in cells without item nodes, the form touchCallback decodes.
    for (long long i = 0; i < k; ++i) tag(children->objectAtIndex(i), -base - 1 - (k * (idx + 1) + i));
    // Slots follow the item nodes; a subclass that draws its slots without item nodes still gets
    // one data object per slot.
    const long long stride = n > 0 ? n : itemsPerCell_;
    // Slots past the end are still visited, with null data, so that a recycled cell can clear what
    // they showed. With 7 objects and 3 per cell, cell 2 gets object 6 and then null twice.
    for (int slot = 0; slot < itemsPerCell_; ++slot) {
        const long long at = idx * stride + slot;
        engine::Ref* data = at >= 0 && at < dataCount() ? data_->objectAtIndex(static_cast<std::size_t>(at)) : nullptr;
        updateCellChild(cell, data, slot, items, children);
    }
}

// Empty hooks, to be overridden as needed. With this initCell a cell has no item nodes, so at one
// object per cell the cell itself is what gets pressed.
void MITableView::initCell(engine::TableViewCell*, engine::Array*, engine::Array*) {}
void MITableView::updateCellChild(engine::TableViewCell*, engine::Ref*, int, engine::Array*, engine::Array*) {}
void MITableView::updateCellSelf(engine::TableViewCell*, engine::Ref*, engine::Array*) {}
void MITableView::touchFunCallback(engine::Ref*, int) {}
void MITableView::touchChildCallback(engine::Ref*, engine::Ref*) {}
void MITableView::doubleTouchChildCallback(engine::Ref*) {}
void MITableView::scrollViewDidZoom(engine::ScrollView*) {}

// --- presses --------------------------------------------------------------------------------

engine::MenuItem* MITableView::menuItemFromPoint(const engine::Vec2& worldPoint, engine::TableViewCell* cell) const
{
    auto* own = dynamic_cast<MITableViewCell*>(cell);
    if (!own || !own->isVisible()) return nullptr;
    // Data items are searched before the child buttons, and the first hit wins where nodes
    // overlap.
    for (engine::Array* nodes : {own->getItems(), own->getChildren()}) {
        for (engine::Ref* object : *nodes) {
            auto* item = dynamic_cast<engine::MenuItem*>(object);
            if (!item || !item->isEnabled() || !shownInCell(item, cell)) continue;
            // A node's bounding box is in its parent's space, so the point is converted to that
            // space and not to the item's own.
            const engine::Node* space = item->getParent();
            const engine::Vec2 local = space ? space->convertToNodeSpace(worldPoint) : worldPoint;
            if (item->boundingBox().containsPoint(local)) return item;
        }
    }
    return nullptr;
}

engine::Ref* MITableView::dataForTag(int tag) const
{
    // Undoes the data tag of updateCell. Tags outside the data, such as those of empty slots in
    // the last cell, give null.
    const long long index = static_cast<long long>(tag) - getTag() - 1;
    if (index < 0 || index >= dataCount()) return nullptr;
    return data_->objectAtIndex(static_cast<std::size_t>(index));
}

void MITableView::touchCallback(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const long long t = node->getTag();
    const long long base = getTag();
    if (t > base) {
        // Held for the whole branch, because the callback may replace the data or the selection
        // that keeps the object alive.
        engine::RefPtr<engine::Ref> data(dataForTag(node->getTag()));
        if (!data) return;
        // An object already selected is not added twice, yet its press is still reported below.
        // With a limit of 1 the old selection goes first.
        if (!checked_->containsObject(data.get())) {
            if (selectionLimit_ == 1) checked_->removeAllObjects();
            checked_->addObject(data.get());
        }
        touchChildCallback(sender, data.get());
        return;
    }
    if (childrenPerCell_ <= 0) return;
    // Undoes the child tag. For tag -18, table tag 10 and two children, u = 8 - 1 = 7, so the cell
    // is 7 / 2 - 1 = 2 and the child is 7 % 2 = 1. The divisor is childrenPerCell_, which must
    // equal the number of child nodes initCell makes.
    const long long u = -(t + base) - 1;
    const long long cellIndex = u / childrenPerCell_ - 1;
    if (cellIndex < 0 || cellIndex >= dataCount()) return;
    engine::RefPtr<engine::Ref> data(data_->objectAtIndex(static_cast<std::size_t>(cellIndex)));
    touchFunCallback(data.get(), static_cast<int>(u % childrenPerCell_));
}

void MITableView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell)
{
    // updateCell tags the cell itself only when it stands for one object; an untagged cell is
    // passed over, and its item nodes take the press.
    if (cell && cell->getTag() != engine::Node::kInvalidTag) touchCallback(cell);
}

void MITableView::cancelPress()
{
    if (touchedCell_) {
        // The member is cleared before the hook runs, so a nested cancelPress finds nothing left
        // to do, while the local reference keeps the cell alive.
        engine::RefPtr<engine::TableViewCell> cell = std::move(touchedCell_);
        touchedCell_ = nullptr;
        tableCellUnhighlight(this, cell.get());
    }
    if (pressedItem_) {
        engine::RefPtr<engine::MenuItem> item = std::move(pressedItem_);
        pressedItem_ = nullptr;
        item->unselected();
    }
}

bool MITableView::onTouchBegan(engine::Touch* touch)
{
    if (!isVisible()) return false;
    if (!engine::ScrollView::onTouchBegan(touch)) return false;
    if (getTouchCount() != 1) {
        // A second finger: no press.
        cancelPress();
        return true;
    }
    const unsigned int index = indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
    // A touch beyond the cells, or on an index with no cell at present, starts no press but is
    // still claimed for scrolling.
    engine::TableViewCell* cell = index == engine::TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(index);
    if (cell) {
        touchedCell_.reset(cell);
        tableCellHighlight(this, cell);
        pressedItem_.reset(menuItemFromPoint(touch->getLocation(), cell));
        if (pressedItem_) pressedItem_->selected();
    }
    return true;
}

void MITableView::onTouchMoved(engine::Touch* touch)
{
    // The scroll view handles the move first, so that isTouchMoved below takes this move into
    // account.
    engine::ScrollView::onTouchMoved(touch);
    // Dragging cancels the press.
    if (touchedCell_ && isTouchMoved()) cancelPress();
}

void MITableView::onTouchEnded(engine::Touch* touch)
{
    // The callbacks may drop the last other reference to this table.
    engine::RefPtr<MITableView> keepAlive(this);
    if (isVisible()) {
        completePress(touch);
    } else {
        // A table hidden during the press drops it without selecting anything.
        cancelPress();
    }
    // Goes to ScrollView and not to TableView: the press has been dealt with above, and only the
    // scrolling is left to finish.
    engine::ScrollView::onTouchEnded(touch);
}

void MITableView::onTouchCancelled(engine::Touch* touch)
{
    cancelPress();
    engine::ScrollView::onTouchCancelled(touch);
}

void MITableView::tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell)
{
    // A cell that leaves (scrolled away, or the data reloaded) takes its press with it.
    if (cell && cell == touchedCell_.get()) cancelPress();
}

void MITableView::completePress(engine::Touch* touch)
{
    const engine::Vec2 location = touch->getLocation();
    // Taken first: the callbacks below may reload the cells.
    engine::RefPtr<engine::TableViewCell> cell = std::move(touchedCell_);
    touchedCell_ = nullptr;
    engine::RefPtr<engine::MenuItem> item = std::move(pressedItem_);
    pressedItem_ = nullptr;
    if (cell) {
        // The box is in the parent's space, so its origin is moved to world space, where the touch
        // location is.
        engine::Rect box = boundingBox();
        if (getParent()) box.origin = getParent()->convertToWorldSpace(box.origin);
        if (box.containsPoint(location)) {
            tableCellUnhighlight(this, cell.get());
            // The cell's touch is delivered before the item's. Its callbacks may reload the table,
            // which is why both were moved into local references.
            tableCellTouched(this, cell.get());
        }
    }

    if (item) {
        item->unselected();
        const engine::Node* space = item->getParent();
        const engine::Vec2 local = space ? space->convertToNodeSpace(location) : location;
        // The finger must be lifted over the item it went down on; otherwise the press has no
        // effect and is not remembered for a double tap.
        if (item->boundingBox().containsPoint(local)) {
            const std::int64_t now = currentTimeMillis();
            bool allowed = true;
            // Child buttons skip this block, and so do all items when the limit is negative: no
            // limit is checked and no double tap is reported for them.
            if (item->getTag() > getTag() && selectionLimit_ >= 0) {
                engine::RefPtr<engine::Ref> data(dataForTag(item->getTag()));
                if (!data) {
                    allowed = false;
                } else {
                    const bool selected = checked_->containsObject(data.get());
                    const auto limit = static_cast<std::size_t>(selectionLimit_);
                    // With single selection a new press replaces the selection.
                    allowed = selected || selectionLimit_ == 1 || checked_->count() < limit;
                    // The double tap is reported before the ordinary press, and even when the
                    // limit refuses that press. Since each press restarts the interval, presses at
                    // 0, 200 and 400 ms report two double taps.
                    if (lastPressedItem_ == item && now - lastPressTime_ <= DOUBLE_TOUCH_INTERVAL_MS) {
                        doubleTouchChildCallback(data.get());
                    }
                }
            }
            if (allowed) {
                // The item's own action runs first, then the table's selection and callbacks.
                item->activate();
                touchCallback(item.get());
            }
            lastPressTime_ = now;
            lastPressedItem_ = item;
        }
    }
}

// --- data and scroll bars -------------------------------------------------------------------

void MITableView::setDataArray(engine::Array* data, bool reload)
{
    // Null is accepted and counts as no data. The selection is left alone, so objects from the old
    // array stay checked until it is replaced.
    data_.reset(data);
    if (reload) reloadData();
    refreshScrollBar();
}

void MITableView::setCheckedDataArray(engine::Array* checked, bool reload)
{
    // Copied first: the array given may be the selection itself.
    std::vector<engine::RefPtr<engine::Ref>> objects;
    if (checked) {
        objects.reserve(checked->count());
        for (engine::Ref* object : *checked) objects.emplace_back(object);
    }
    // The array is emptied and refilled, not exchanged, so pointers from getCheckedDataArray stay
    // good. Null clears the selection, and selectionLimit_ is not applied here.
    checked_->removeAllObjects();
    for (const auto& object : objects) checked_->addObject(object.get());
    if (reload) reloadData();
}

void MITableView::createScrollBar(const std::string& image, float thickness)
{
    engine::Node* parent = getParent();
    const engine::Size area = parent ? parent->getContentSize() : engine::Size();
    if (area.width <= 0.f || area.height <= 0.f) {
        engine::log("MITableView::createScrollBar: the table has no parent to put the bars in");
        return;
    }
    const engine::Rect box = boundingBox();
    const engine::Vec2 at = getPosition();
    const engine::Size content = getContainerSize();
    const engine::ScrollViewDirection direction = getDirection();
    // A table that scrolls both ways passes this test and the next one, and gets both bars. An
    // earlier bar is removed first, so calling again replaces it.
    if (direction != engine::ScrollViewDirection::Vertical) {
        if (horizontalBar_) horizontalBar_->removeFromParentAndCleanup(true);
        // Fractions of the parent, centred under the table. For a 1000 x 500 parent, a 400 x 200
        // table at (500, 250) and thickness 0.02, the bar is centred on (0.5, 0.5 - 0.2 - 0.01 =
        // 0.29) and is 0.95 * 0.4 = 0.38 wide.
        const engine::Rect rect(at.x / area.width, at.y / area.height - box.size.height / 2 / area.height - thickness / 2,
                                0.95f * box.size.width / area.width, thickness);
        horizontalBar_.reset(
            MIScrollBarSprite::create(image, rect, box.size.width, content.width, parent, true));
        horizontalBar_->setZOrder(getZOrder() + 1);
    }
    if (direction != engine::ScrollViewDirection::Horizontal) {
        if (verticalBar_) verticalBar_->removeFromParentAndCleanup(true);
        // The same on the right-hand edge: in that example the centre is (0.5 + 0.2 + 0.01 = 0.71,
        // 0.5) and the height is 0.95 * 0.4 = 0.38.
        const engine::Rect rect(at.x / area.width + box.size.width / 2 / area.width + thickness / 2, at.y / area.height,
                                thickness, 0.95f * box.size.height / area.height);
        verticalBar_.reset(MIScrollBarSprite::create(image, rect, box.size.height, content.height, parent, false));
        verticalBar_->setZOrder(getZOrder() + 1);
    }
    // New bars start at the table's present scroll position, not at the beginning.
    scrollBarsToOffset();
}

void MITableView::refreshScrollBar()
{
    const engine::Size box = boundingBox().size;
    const engine::Size content = getContainerSize();
    if (horizontalBar_) horizontalBar_->refresh(box.width, content.width);
    if (verticalBar_) verticalBar_->refresh(box.height, content.height);
    scrollBarsToOffset();
}

void MITableView::scrollViewDidScroll(engine::ScrollView*)
{
    scrollBarsToOffset();
}

void MITableView::scrollBarsToOffset()
{
    // With no cells there is no position to show, so the thumbs stay where they are.
    if (getNumberOfCells() == 0) return;
    // The content offset falls below zero as the content moves left or down, so it is negated to
    // give the distance scrolled.
    const engine::Vec2 offset = -getContentOffset();
    const engine::Size content = getContainerSize();
    const engine::Size view = getViewSize();
    const float spanX = content.width - view.width;
    const float spanY = content.height - view.height;
    // Each part is the share of the scrollable distance: content 1000 wide in a view of 400,
    // scrolled by 150, gives 150 / 600 = 0.25. Content exactly as large as the view gives 0 and
    // avoids dividing by zero.
    const engine::Vec2 position(spanX != 0.f ? offset.x / spanX : 0.f, spanY != 0.f ? offset.y / spanY : 0.f);
    for (MIScrollBarSprite* bar : {horizontalBar_.get(), verticalBar_.get()}) {
        if (bar && bar->isVisible()) bar->scroll(position);
    }
}
