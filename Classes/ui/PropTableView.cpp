/*
 * Fills two tables with one row per prop for a plane: the first shows how long each prop lasts,
 * the second what one more level adds. Both share the same path: create calls initWithPlane, which
 * sets up the base table and calls resetTableView; that asks timeFor for each prop and hands the
 * items to the base, and updateCellSelf has buildRow draw each one. RightPropTableView replaces
 * only timeFor and buildRow. The times are stored in the items, so resetTableView must be called
 * again after the plane's level changes.
 */
#include "ui/PropTableView.h"

#include <cstdio>
#include <string>

#include "data/Plane.h"
#include "data/Prop.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kBarBackground = "plane_energy_bar_bg.png";
constexpr const char* kBar = "plane_energy_bar.png";
constexpr const char* kGainCaption = "plane_details_right_frame_time_text.png";
constexpr const char* kDigits = "plane_num.png";
constexpr int kDigitWidth = 22;
constexpr int kDigitHeight = 21;
// A character's place in the strip is its code less 37: '+' (43) is cell 6, '.' (46) cell 9 and
// '0' (48) cell 11, which starts at 11 × 22 = 242 pixels.
constexpr int kFirstDigitChar = 37;  // '%': the strip holds "%&'()*+,-./0123456789", '&' drawn as "s"

// "<prefix><index + 1>.png": the props' pictures are numbered from 1.
std::string numbered(const char* prefix, int index)
{
    return prefix + std::to_string(index + 1) + ".png";
}

// Tenths of a second followed by the strip's seconds sign; the gain has a plus sign.
std::string timeText(float seconds, bool gain)
{
    char text[32];
    // 7.5 gives "7.5&", drawn as 7.5s; as a gain, 0.5 gives "+0.5&". Only characters within the
    // strip may be used here.
    std::snprintf(text, sizeof text, gain ? "+%.1f&" : "%.1f&", static_cast<double>(seconds));
    return text;
}

// Settles the ownership of a new table. On failure the creation reference is released, which frees
// it; on success the parent holds the table before that reference is handed to the pool. A
// template, so that the caller gets its own table type back.
template <typename Table>
Table* addOrDrop(Table* table, bool ok, int z, engine::Node* parent)
{
    if (!ok) {
        table->release();
        return nullptr;
    }
    parent->addChild(table, z);
    return engine::autoreleased(table);
}

}  // namespace

PropItemData* PropItemData::create(int type, float time)
{
    return engine::autoreleased(new PropItemData(type, time));
}

// --- PropTableView --------------------------------------------------------------------------

PropTableView* PropTableView::create(Plane* plane, const engine::Rect& bounds, int rows, int z, engine::Node* parent)
{
    if (!parent) return nullptr;
    auto* table = new PropTableView();
    const bool ok = table->initWithPlane(plane, bounds, rows, parent);
    return addOrDrop(table, ok, z, parent);
}

PropTableView::~PropTableView() = default;

bool PropTableView::initWithPlane(Plane* plane, const engine::Rect& bounds, int rows, engine::Node* parent)
{
    // Set before the rows are made, since timeFor reads it. A null plane is accepted and gives
    // times of 0.
    plane_.reset(plane);
    if (!MITableView::init(bounds, rows, parent, 1, 1, 0, engine::ScrollViewDirection::Vertical,
                           engine::TableViewFillOrder::TopDown))
        return false;
    resetTableView();
    return true;
}

float PropTableView::timeFor(int index) const
{
    const Prop* prop = Prop::getPropAt(index);
    return prop && plane_ ? prop->getDuationTimeByPlaneId(plane_->getId()) : 0.f;
}

// Builds every item afresh, with the prop's index as its type. It stops at the first missing prop,
// so the table may have fewer than kPropCount rows but no gaps.
void PropTableView::resetTableView()
{
    engine::Array* items = engine::Array::createWithCapacity(kPropCount);
    for (int index = 0; index < kPropCount; ++index) {
        if (!Prop::getPropAt(index)) {
            engine::log("PropTableView: the prop table has only %d of its %d props", index, kPropCount);
            break;
        }
        items->addObject(PropItemData::create(index, timeFor(index)));
    }
    setDataArray(items, true);
}

// Searches by type and returns null for a prop that has no row. The static cast relies on
// resetTableView putting nothing but PropItemData in the array.
PropItemData* PropTableView::itemAt(int type) const
{
    engine::Array* items = getDataArray();
    if (!items) return nullptr;
    for (engine::Ref* object : *items) {
        auto* item = static_cast<PropItemData*>(object);
        if (item->getType() == type) return item;
    }
    return nullptr;
}

void PropTableView::updateCellSelf(engine::TableViewCell* cell, engine::Ref* data, engine::Array*)
{
    auto* item = dynamic_cast<PropItemData*>(data);
    if (!cell || !item) return;
    // A cell can come back with the children of the row it showed before; without this the new row
    // would be drawn over them.
    cell->removeAllChildrenWithCleanup(true);
    buildRow(cell, *item);
}

void PropTableView::buildRow(engine::TableViewCell* cell, const PropItemData& item)
{
    using engine::Rect;
    const std::string icon = numbered("prop_", item.getType());
    const std::string caption = numbered("prop_time_text_", item.getType());
    const float a = Utils::getRatioWidth(icon, 0.95f, cell);
    const float c = Utils::getRatioHeight(caption, 0.4f, cell);
    // The icon sits flush left, and the bar starts 0.05 after it: with a = 0.2 the bar is centred
    // at 0.6 and runs from 0.25 to 0.95.
    MISprite::create(icon, Rect(a / 2.f, 0.5f, a, 0.95f), cell, 0, true);
    MISprite::create(kBarBackground, Rect(a + 0.4f, 0.83f, 0.7f, 0.2f), cell, 0, true);
    MISprite::create(kBar, Rect(a + 0.4f, 0.83f, 0.7f, 0.2f), cell, 1, true);
    // The caption's bottom edge stays at 0.07 whatever its height; the time shares its centre line
    // at 0.6 of that height.
    MISprite::create(caption, Rect(0.52f, 0.07f + c / 2.f, 0.4f, c), cell, 0, true);
    // Sets the digit strip that the following create draws with, so it has to come first.
    MILabelAtlas::initStatic(kDigits, kDigitWidth, kDigitHeight, kFirstDigitChar);
    MILabelAtlas* time = MILabelAtlas::create(timeText(item.getTime(), false),
                                              Rect(0.9f, 0.07f + c / 2.f, 0.2f, 0.6f * c), 1, cell, 2, 1, true);
    // Clear of the caption beside it, however many digits the time has.
    if (time) time->setShrinkToBoxWidth(true);
}

// --- RightPropTableView ---------------------------------------------------------------------

RightPropTableView* RightPropTableView::create(Plane* plane, const engine::Rect& bounds, int rows, int z,
                                               engine::Node* parent)
{
    if (!parent) return nullptr;
    auto* table = new RightPropTableView();
    const bool ok = table->initWithPlane(plane, bounds, rows, parent);
    return addOrDrop(table, ok, z, parent);
}

float RightPropTableView::timeFor(int) const
{
    // What the next level adds, one step: the times grow by the same amount with every level.
    return getPlane() ? Prop::kSecondsPerPlaneLevel : 0.f;
}

void RightPropTableView::buildRow(engine::TableViewCell* cell, const PropItemData& item)
{
    using engine::Rect;
    const std::string icon = numbered("prop_", item.getType());
    const float w = Utils::getRatioWidth(icon, 0.7f, cell);
    const float c = Utils::getRatioHeight(kGainCaption, 0.25f, cell);
    // The icon's left edge is fixed at 0.1: with w = 0.3 its centre is at 0.25.
    MISprite::create(icon, Rect(w / 2.f + 0.1f, 0.5f, w, 0.7f), cell, 0, true);
    MISprite::create(kGainCaption, Rect(0.5f, 0.5f, 0.25f, c), cell, 0, true);
    MILabelAtlas::initStatic(kDigits, kDigitWidth, kDigitHeight, kFirstDigitChar);
    MILabelAtlas::create(timeText(item.getTime(), true), Rect(0.85f, 0.5f, 0.3f, 0.6f * c), 1, cell, 1, 1, true);
}
