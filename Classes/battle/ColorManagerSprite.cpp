/*
 * Lays out the practice palette and keeps one cell selected at a time. init first records a
 * position for each slot, then creates the cells by colour index and looks up each one's position.
 * Touches and slot numbers both end in select, which updates the cells, asks the battle layer for
 * a monster and replaces the press guide. Slot numbers and colour indices differ, and kSlotColors
 * maps the first to the second.
 */
#include "battle/ColorManagerSprite.h"

#include "battle/BattleNodes.h"
#include "battle/CellPosData.h"
#include "battle/GameMainLayer.h"
#include "data/Color.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "mi/ui/MIScale9Sprite.h"
#include "ui/PressGuideSprite.h"

constexpr int ColorManagerSprite::kSlotColors[kSlotCount];

ColorManagerSprite::~ColorManagerSprite() = default;

ColorManagerSprite* ColorManagerSprite::create(const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    auto* palette = new ColorManagerSprite();
    palette->setZOrder(zOrder);
    battle::placeInBox(palette, bounds, parent);
    if (!palette->init()) {
        delete palette;
        return nullptr;
    }
    engine::autoreleased(palette);
    if (parent) parent->addChild(palette, zOrder);
    return palette;
}

void ColorManagerSprite::setColorCellArray(engine::Array* cells)
{
    // Null is replaced by an empty array, because the loops over these lists dereference them
    // without a check.
    cells_.reset(cells ? cells : engine::Array::create());
}

void ColorManagerSprite::setColorArray(engine::Array* colors)
{
    colors_.reset(colors ? colors : engine::Array::create());
}

void ColorManagerSprite::setCellDataPosArray(engine::Array* positions)
{
    positions_.reset(positions ? positions : engine::Array::create());
}

bool ColorManagerSprite::init()
{
    if (!MINode::init()) return false;
    cells_.reset(engine::Array::create());
    colors_.reset(engine::Array::create());
    positions_.reset(engine::Array::create());
    if (Color::s_pColorArray)
        for (engine::Ref* color : *Color::s_pColorArray) colors_->addObject(color);

    const int z = getZOrder();
    MIScale9Sprite::create("toturial_level_bg.png", engine::Rect(0.5f, 0.315f, 1.f, 0.63f),
                           engine::Rect(17.f, 17.f, 24.f, 2.f), this, z, true);

    const engine::Size size = getContentSize();
    // The cell height that makes a cell square on screen, since bounds are fractions of each side.
    // In a 1000 by 500 palette c is 0.16, so a cell is 80 by 80. The height test avoids dividing
    // by zero.
    const float c = size.height > 0.f ? 0.08f * (size.width / size.height) : 0.f;
    // The top row is lowered by 0.37, the height of the press guide that sits above it.
    const float topY = 0.93f - c / 2.f - 0.37f;
    const float bottomY = 0.07f + c / 2.f;
    for (int j = 0; j < 10; ++j) {
        // Centres run from 0.06 to 0.94 in steps of about 0.0978, leaving a margin of 0.02 at both
        // sides.
        const float x = 0.06f + static_cast<float>(j) * (0.08f + 0.0177778f);
        positions_->addObject(CellPosData::create(engine::Vec2(x, topY), kSlotColors[j]));
    }
    for (int j = 0; j < 10; ++j) {
        const float x = 0.06f + static_cast<float>(j) * (0.08f + 0.0177778f);
        positions_->addObject(CellPosData::create(engine::Vec2(x, bottomY), kSlotColors[10 + j]));
    }

    const Profile* profile = Profile::sharedProfile();
    const int unlocked = profile ? profile->getDeblockingColorNum() : 0;
    // Here i is a colour index, not a slot: colour 3 takes the position of slot 10, the first of
    // the bottom row.
    for (int i = 0; i < kSlotCount; ++i) {
        CellPosData* place = getCellPosDataByIndex(i);
        Color* color = Color::colorAt(i);
        if (!place || !color) continue;
        const engine::Vec2 pos = place->getPos();
        ColorCellSprite* cell = ColorCellSprite::create(pos, color, engine::Rect(pos.x, pos.y, 0.08f, c), this, z);
        if (!cell) continue;
        // Colours unlock in index order: with 5 unlocked, 0 to 4 are open. Without a profile the
        // count is 0 and every cell stays locked.
        cell->setIsLocked(i >= unlocked);
        // create has already drawn the cell as locked, so the new state needs another update.
        cell->updateDataToUI();
        cells_->addObject(cell);
    }
    return true;
}

CellPosData* ColorManagerSprite::getCellPosDataByIndex(int index) const
{
    for (engine::Ref* item : *positions_) {
        auto* place = static_cast<CellPosData*>(item);
        if (place->getIndex() == index) return place;
    }
    return nullptr;
}

ColorCellSprite* ColorManagerSprite::cellOfColor(int index) const
{
    for (engine::Ref* item : *cells_) {
        auto* cell = static_cast<ColorCellSprite*>(item);
        if (cell->getColorObj() && cell->getColorObj()->getId() == index) return cell;
    }
    return nullptr;
}

int ColorManagerSprite::slotOfColor(int index)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (kSlotColors[slot] == index) return slot;
    // An index found in no slot falls back to slot 0.
    return 0;
}

// Does not check the lock itself; both callers pass only unlocked cells. Selecting the current
// cell again still requests a monster and rebuilds the guide.
void ColorManagerSprite::select(ColorCellSprite* cell, int slot)
{
    cell->setIsSelected(true);
    cell->updateDataToUI();
    selectedCell_ = cell;
    // The monster is requested only when the direct parent is the battle layer; under another
    // parent the selection works without it.
    if (auto* battle = dynamic_cast<GameMainLayer*>(getParent())) battle->createTutorialMonster(cell->getColorObj(), false);
    createPressGuide(cell->getColorObj());
    for (engine::Ref* item : *cells_) {
        auto* other = static_cast<ColorCellSprite*>(item);
        if (other == cell) continue;
        other->setIsSelected(false);
        other->updateDataToUI();
    }
    currentCellIndex_ = slot;
}

void ColorManagerSprite::showTouchCell(const engine::Vec2& p)
{
    for (engine::Ref* item : *cells_) {
        auto* cell = static_cast<ColorCellSprite*>(item);
        if (!cell->isTouched(p)) continue;
        // The touch gives a cell, so its slot is looked up from the colour: colour 6 gives slot 3.
        select(cell, slotOfColor(cell->getColorObj() ? cell->getColorObj()->getId() : 0));
        return;
    }
}

void ColorManagerSprite::setTouchedCellByIndex(int slot)
{
    if (slot < 0 || slot >= kSlotCount) return;
    ColorCellSprite* cell = cellOfColor(kSlotColors[slot]);
    if (!cell || cell->getIsLocked()) return;
    select(cell, slot);
}

void ColorManagerSprite::createPressGuide(Color* color)
{
    // The old guide is removed first so that guides don't pile up. With a null colour none
    // replaces it, and the pointer stays null.
    if (pressGuide_) pressGuide_->removeFromParentAndCleanup(true);
    pressGuide_ = nullptr;
    if (!color) return;
    pressGuide_ = PressGuideSprite::create(color, engine::Rect(0.5f, 1.f - pressGuideSize_.height / 2.f,
                                                               pressGuideSize_.width, pressGuideSize_.height),
                                           this, getZOrder());
}
