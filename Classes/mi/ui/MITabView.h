#pragma once

#include "mi/ui/MITableView.h"

// A one-row table used as a tab strip: every tab in view at once, exactly one selected (index 0
// at first). A subclass makes each tab's selection marker (initTab); the marker is shown on the
// selected tab only, and selectedIndexChanged reports a new choice.
class MITabView : public MITableView {
public:
    // `tabs` are the data objects, one per tab.
    virtual bool init(const engine::Rect& rect, engine::Node* parent, engine::Array* tabs, int itemsPerCell);
    // The node that marks `cell`'s tab as the selected one (a child of the cell, or added to it);
    // the base makes none.
    virtual engine::Node* initTab(engine::TableViewCell* cell);
    virtual void selectedIndexChanged(int index);

    void initCell(engine::TableViewCell* cell, engine::Array* items, engine::Array* children) override;
    void updateCellSelf(engine::TableViewCell* cell, engine::Ref* tab, engine::Array* children) override;
    void touchChildCallback(engine::Ref* sender, engine::Ref* tab) override;

    // -1 when nothing is selected.
    int getSelectedIndex() const;
    // Selects exactly that tab and lays the strip out again; an index outside the tabs is ignored.
    void setSelectedIndex(int index);

    using MITableView::init;

protected:
    MITabView() = default;

private:
    static engine::Node* markerOf(engine::TableViewCell* cell);
};
