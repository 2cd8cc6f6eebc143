#pragma once

#include <climits>

#include "engine/scene/Node.h"

namespace engine {

// One cell of a table view. Cells are recycled: a cell scrolled out of sight is reset and handed
// out again by TableView::dequeueCell for another index.
class TableViewCell : public Node {
public:
    static constexpr unsigned int kInvalidIndex = UINT_MAX;

    static TableViewCell* create();

    unsigned int getIdx() const { return idx_; }
    void setIdx(unsigned int idx) { idx_ = idx; }
    // Forgets the index (the cell is in the free list).
    virtual void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    unsigned int idx_ = kInvalidIndex;
};

}  // namespace engine
