#pragma once

#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

class MIScrollBarSprite;

// A cell of an MITableView: it keeps the touchable nodes its table made for it, for its whole
// life (recycled cells only get new tags and data).
class MITableViewCell : public engine::TableViewCell {
public:
    static MITableViewCell* create();

    // The nodes that stand for the cell's data objects, and its further buttons (menu items).
    engine::Array* getItems() const { return items_.get(); }
    engine::Array* getChildren() const { return children_.get(); }

protected:
    MITableViewCell();

private:
    engine::RefPtr<engine::Array> items_;
    engine::RefPtr<engine::Array> children_;
};

// The framework's data-driven list: its own data source and delegate. A subclass builds the nodes
// of one cell (initCell) and fills them from data objects (updateCellSelf, updateCellChild); the
// table sizes the cells so that `cellsPerView` fill the view, recycles them while scrolling, and
// dispatches presses itself so that a drag never presses anything.
//
// Touchable nodes are menu items put into the cell's arrays by initCell; they are drawn in menus
// of the cell, but the table alone takes their touches. Their identity is in their tags
// (T = the table's tag, index = the cell's index, n = the number of item nodes of a cell; a
// press of a child node reports child i of cell index when `childrenPerCell` is k):
//   cell (one data object per cell, no item nodes): index + T + 1
//   item node i:                                    index * n + i + T + 1
//   child node i:                                   -T - 1 - (k * (index + 1) + i), k = child nodes
// so a tag above T names the data object tag - T - 1, any other tag a child node.
//
// Selection: pressing a data item (or a cell) selects its object, up to `selectionLimit` objects
// (1: a new selection replaces the old one; negative: presses are never limited); an object is
// never deselected by a press. Two completed presses of one item within 300 ms are a double tap.
class MITableView : public engine::TableView,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate {
public:
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr std::int64_t DOUBLE_TOUCH_INTERVAL_MS = 300;

    // --- the engine's delegate and data source ---------------------------------------------
    // Moves the scroll bars with the content (the cells themselves follow in the engine).
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // `rect` in fractions of `parent` (box form: the view's size, centred on (x, y)); the table is
    // not added to the parent. `direction` and `fillOrder` take the engine's values.
    virtual bool init(const engine::Rect& rect, int cellsPerView, engine::Node* parent, int selectionLimit,
                      int itemsPerCell, int childrenPerCell, engine::ScrollViewDirection direction,
                      engine::TableViewFillOrder fillOrder);
    // Creates the nodes of a new cell and appends its touchable ones to the two arrays.
    virtual void initCell(engine::TableViewCell* cell, engine::Array* items, engine::Array* children);
    // One data slot of a cell with several objects; `data` is null past the end of the data.
    virtual void updateCellChild(engine::TableViewCell* cell, engine::Ref* data, int slot, engine::Array* items,
                                 engine::Array* children);
    // A cell showing one data object.
    virtual void updateCellSelf(engine::TableViewCell* cell, engine::Ref* data, engine::Array* children);
    // A child node was pressed: the cell's data object and the child's index in its cell.
    virtual void touchFunCallback(engine::Ref* data, int childIndex);
    // A data object was pressed (and is now selected).
    virtual void touchChildCallback(engine::Ref* sender, engine::Ref* data);
    virtual void doubleTouchChildCallback(engine::Ref* data);
    // Tags the cell's nodes for that index and fills them.
    virtual void updateCell(unsigned int index, engine::TableViewCell* cell);
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    // What a press of `sender` (a cell or a touchable node) means, decoded from its tag.
    virtual void touchCallback(engine::Ref* sender);
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
    // Stored only; nothing depends on it.
    virtual bool getCancelSelection() const { return cancelSelection_; }
    virtual void setCancelSelection(bool cancel) { cancelSelection_ = cancel; }

    // --- touches ------------------------------------------------------------------------------
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // One targeted handler at TOUCH_PRIORITY that swallows what it claims.
    void registerWithTouchDispatcher() override;

    // --- data, selection, scroll bars --------------------------------------------------------
    // Bars of `image` beside the table (in its parent, one z-level above it): under it for
    // horizontal scrolling, right of it for vertical; `thickness` is a fraction of the parent's
    // height (horizontal bar) or width (vertical bar).
    void createScrollBar(const std::string& image, float thickness);
    // Fits the bars to the current content and scroll position.
    void refreshScrollBar();
    // Retained; reloads the cells when asked, then fits the scroll bars.
    void setDataArray(engine::Array* data, bool reload);
    engine::Array* getDataArray() const { return data_.get(); }
    // The selection becomes the array's objects.
    void setCheckedDataArray(engine::Array* checked, bool reload);
    engine::Array* getCheckedDataArray() const { return checked_.get(); }
    // The first visible, enabled item node, then child node, of the cell under a point in world
    // space; null if none.
    engine::MenuItem* menuItemFromPoint(const engine::Vec2& worldPoint, engine::TableViewCell* cell) const;

    int getCellsPerView() const { return cellsPerView_; }
    int getItemsPerCell() const { return itemsPerCell_; }
    int getChildrenPerCell() const { return childrenPerCell_; }
    int getSelectionLimit() const { return selectionLimit_; }
    void setSelectionLimit(int limit) { selectionLimit_ = limit; }
    MIScrollBarSprite* getHorizontalScrollBar() const { return horizontalBar_.get(); }
    MIScrollBarSprite* getVerticalScrollBar() const { return verticalBar_.get(); }
    // The item under the finger, while a press is going on.
    engine::MenuItem* getPressedItem() const { return pressedItem_.get(); }

    using engine::ScrollView::init;

    ~MITableView() override;

protected:
    MITableView();

    // The clock of double-tap detection (wall-clock milliseconds).
    virtual std::int64_t currentTimeMillis() const;

private:
    // Ends the current press without completing it.
    void cancelPress();
    void completePress(engine::Touch* touch);
    // The data object of a data tag, or null.
    engine::Ref* dataForTag(int tag) const;
    // Moves the bars' thumbs to the current offset.
    void scrollBarsToOffset();
    unsigned int dataCount() const { return data_ ? static_cast<unsigned int>(data_->count()) : 0; }

    engine::RefPtr<MIScrollBarSprite> horizontalBar_;  // children of the table's parent
    engine::RefPtr<MIScrollBarSprite> verticalBar_;
    int cellsPerView_ = 1;
    int itemsPerCell_ = 1;
    int childrenPerCell_ = 0;
    int selectionLimit_ = 1;
    engine::RefPtr<engine::MenuItem> pressedItem_;
    engine::RefPtr<engine::MenuItem> lastPressedItem_;
    std::int64_t lastPressTime_ = 0;
    bool cancelSelection_ = true;
    engine::RefPtr<engine::Array> data_;
    engine::RefPtr<engine::Array> checked_;
    engine::RefPtr<engine::TableViewCell> touchedCell_;
};
