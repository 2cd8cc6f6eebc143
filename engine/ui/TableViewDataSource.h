#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class TableView;
class TableViewCell;

// What a table view shows. Neither interface is retained by the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every cell, unless tableCellSizeForIndex says otherwise.
    virtual Size cellSizeForTable(TableView*) { return Size(); }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int) { return cellSizeForTable(table); }
    // A cell for the index, usually table->dequeueCell() refilled, else a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
