#pragma once

#include "battle/ColorCellSprite.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Array;
}
class CellPosData;
class Color;

// The colour practice's palette: the 20 colours in two rows of ten slots, locked until the
// player has unlocked them. Selecting a cell brings a practice monster of its colour.
class ColorManagerSprite : public MINode {
public:
    static constexpr int kSlotCount = 20;
    // The colour index shown in each slot (top row 0-9, bottom row 10-19).
    static constexpr int kSlotColors[kSlotCount] = {0, 1, 2, 6, 7, 8, 12, 14, 15, 16,
                                                    3, 4, 5, 9, 10, 11, 13, 17, 18, 19};

    static ColorManagerSprite* create(const engine::Rect& bounds, engine::Node* parent, int zOrder);

    bool init() override;
    ~ColorManagerSprite() override;

    virtual engine::Array* getColorCellArray() const { return cells_.get(); }
    virtual void setColorCellArray(engine::Array* cells);
    virtual engine::Array* getColorArray() const { return colors_.get(); }
    virtual void setColorArray(engine::Array* colors);
    virtual engine::Array* getCellDataPosArray() const { return positions_.get(); }
    virtual void setCellDataPosArray(engine::Array* positions);
    virtual ColorCellSprite* getCurrentSelectedCell() const { return selectedCell_; }
    virtual void setCurrentSelectedCell(ColorCellSprite* cell) { selectedCell_ = cell; }
    virtual engine::Node* getPressGuideSprite() const { return pressGuide_; }
    virtual void setPressGuideSprite(engine::Node* guide) { pressGuide_ = guide; }
    virtual int getCurrentCellIndex() const { return currentCellIndex_; }
    virtual void setCurrentCellIndex(int slot) { currentCellIndex_ = slot; }

    // A touch at p (fractions of the palette) selects the unlocked cell under it.
    void showTouchCell(const engine::Vec2& p);
    // Selects the cell of a slot; a slot outside 0..19 or a locked cell changes nothing.
    void setTouchedCellByIndex(int slot);
    void createPressGuide(Color* color);
    // The position record showing colour index `index`, or null.
    CellPosData* getCellPosDataByIndex(int index) const;

    // The palette's cell of colour index `index`, or null.
    ColorCellSprite* cellOfColor(int index) const;

private:
    ColorManagerSprite() = default;
    void select(ColorCellSprite* cell, int slot);
    static int slotOfColor(int index);

    engine::RefPtr<engine::Array> cells_;
    engine::RefPtr<engine::Array> colors_;
    engine::RefPtr<engine::Array> positions_;
    ColorCellSprite* selectedCell_ = nullptr;  // one of the cells
    engine::Node* pressGuide_ = nullptr;       // child
    int currentCellIndex_ = 0;
    engine::Size pressGuideSize_{1.f, 0.37f};
};
