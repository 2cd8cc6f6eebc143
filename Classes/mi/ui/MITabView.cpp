/*
 * Runs a one-row table as a strip of tabs, with the table's checked array as the record of which
 * tab is selected. initCell keeps each cell's marker node in the cell's user data, and
 * updateCellSelf shows it while the cell's tab is in the checked array. A press reaches
 * touchChildCallback after the table has changed the selection; it refreshes the cells in use and
 * then reports the index.
 */
#include "mi/ui/MITabView.h"

#include "engine/base/Log.h"

bool MITabView::init(const engine::Rect& rect, engine::Node* parent, engine::Array* tabs, int itemsPerCell)
{
    // Set before the base init, which lays out the cells as soon as it finds data; no reload yet,
    // because the view has no size.
    setDataArray(tabs, false);
    const int count = tabs ? static_cast<int>(tabs->count()) : 0;
    if (!MITableView::init(rect, count, parent, 1, itemsPerCell, 0, engine::ScrollViewDirection::Horizontal,
                           engine::TableViewFillOrder::TopDown)) {
        return false;
    }
    setCancelSelection(false);
    setSelectedIndex(0);
    return true;
}

engine::Node* MITabView::initTab(engine::TableViewCell*)
{
    return nullptr;
}

void MITabView::selectedIndexChanged(int) {}

engine::Node* MITabView::markerOf(engine::TableViewCell* cell)
{
    return cell ? static_cast<engine::Node*>(cell->getUserData()) : nullptr;
}

void MITabView::initCell(engine::TableViewCell* cell, engine::Array*, engine::Array*)
{
    engine::Node* marker = initTab(cell);
    if (!marker) {
        engine::log("MITabView: initTab made no selection marker");
        return;
    }
    // The cell holds the marker, so the pointer kept in its user data lives as long as it does.
    if (!marker->getParent()) cell->addChild(marker);
    marker->setVisible(false);
    cell->setUserData(marker);
}

void MITabView::updateCellSelf(engine::TableViewCell* cell, engine::Ref* tab, engine::Array*)
{
    if (engine::Node* marker = markerOf(cell)) marker->setVisible(getCheckedDataArray()->containsObject(tab));
}

void MITabView::touchChildCallback(engine::Ref*, engine::Ref* tab)
{
    // The markers follow the new selection at once.
    for (engine::TableViewCell* cell : getUsedCells()) updateCell(cell->getIdx(), cell);
    // Pressing the tab that is already selected also gets here and is reported again.
    const std::size_t index = getDataArray() ? getDataArray()->indexOfObject(tab) : engine::Array::npos;
    if (index != engine::Array::npos) selectedIndexChanged(static_cast<int>(index));
}

int MITabView::getSelectedIndex() const
{
    engine::Array* data = getDataArray();
    engine::Array* checked = getCheckedDataArray();
    if (!data || checked->empty()) return -1;
    const std::size_t index = data->indexOfObject(checked->objectAtIndex(0));
    return index == engine::Array::npos ? -1 : static_cast<int>(index);
}

void MITabView::setSelectedIndex(int index)
{
    engine::Array* data = getDataArray();
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->count()) {
        engine::log("MITabView::setSelectedIndex: no tab %d", index);
        return;
    }
    // The one-object array replaces the whole selection. The reload brings the markers up to date;
    // selectedIndexChanged is not called.
    engine::Array* selection = engine::Array::create();
    selection->addObject(data->objectAtIndex(static_cast<std::size_t>(index)));
    setCheckedDataArray(selection, true);
}
