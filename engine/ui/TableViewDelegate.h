#pragma once

#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;
class TableViewCell;

// What a table view reports: the scroll view's events and its cells being touched.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A press: the touch ended on the cell without having scrolled.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // The cell leaves the view and goes to the free list.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

}  // namespace engine
