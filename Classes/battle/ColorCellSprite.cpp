/*
 * Builds and draws one palette cell from stacked images, and tests touches against it. The setters
 * only store values; updateDataToUI turns the locked, selected and learned flags into sprite
 * visibility, so call it after changing any of them. A cell starts locked, so the drawing done by
 * init shows the lock until the owner unlocks the cell and updates it again.
 */
#include "battle/ColorCellSprite.h"

#include "battle/BattleNodes.h"
#include "data/Color.h"
#include "data/Profile.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Random.h"
#include "mi/util/Utils.h"

namespace {

constexpr int kSpinTag = 1;

}  // namespace

ColorCellSprite::ColorCellSprite(const engine::Vec2& pos, Color* color, const engine::Rect& bounds)
    : bounds_(bounds), pos_(pos), color_(color)
{
    // A null colour gives id -1, which fails the range check below, so the array is not read and
    // the cell counts as not yet learned.
    const int id = color ? color->getId() : -1;
    isToturialed_ = id >= 0 && id < Profile::kColorCount && Profile::s_toturialColorState[id] == 1;
}

ColorCellSprite::~ColorCellSprite() = default;

ColorCellSprite* ColorCellSprite::create(const engine::Vec2& pos, Color* color, const engine::Rect& bounds,
                                         engine::Node* parent, int zOrder)
{
    auto* cell = new ColorCellSprite(pos, color, bounds);
    cell->setZOrder(zOrder);
    // init reads the z order and sizes its children against this node, so both are set before it
    // runs.
    battle::placeInBox(cell, bounds, parent);
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    engine::autoreleased(cell);
    if (parent) parent->addChild(cell, zOrder);
    return cell;
}

bool ColorCellSprite::init()
{
    if (!MINode::init()) return false;
    const int z = getZOrder();
    const engine::Color3B tint = color_ ? color_->getColor() : engine::Color3B::black();
    const engine::Rect whole(0.5f, 0.5f, 1.f, 1.f);
    normal_ = MISprite::create("color_cell_normal.png", whole, this, z, true);
    if (normal_) normal_->setColor(tint);
    selected_ = MISprite::create("color_cell_selected.png", whole, this, z, true);
    if (selected_) selected_->setColor(tint);
    locked_ = MISprite::create("color_cell_locked.png", whole, this, z, true);
    const float h = Utils::getRatioHeight("rot_icon.png", 0.3f, this);
    rotIcon_ = MISprite::create("rot_icon.png", engine::Rect(0.85f, 1.f - h / 2.f, 0.3f, h), this, z, true);
    // A random start angle keeps the marks of neighbouring cells from turning in step.
    if (rotIcon_) rotIcon_->setRotation(static_cast<float>(Random::uniform() * 360.0));
    updateDataToUI();
    return true;
}

void ColorCellSprite::updateDataToUI()
{
    auto show = [](engine::Sprite* sprite, bool visible) {
        if (sprite) sprite->setVisible(visible);
    };
    // The lock overrides the other flags: a selected or unlearned cell still shows just the lock.
    if (isLocked_) {
        show(normal_, false);
        show(selected_, false);
        show(locked_, true);
        show(rotIcon_, false);
        return;
    }
    show(selected_, isSelected_);
    show(normal_, !isSelected_);
    show(locked_, false);
    if (!rotIcon_) return;
    if (isToturialed_) {
        rotIcon_->stopActionByTag(kSpinTag);
        rotIcon_->setVisible(false);
        return;
    }
    rotIcon_->setVisible(true);
    // Updates can come many times, so a spin is started only when none with this tag exists;
    // otherwise the rotations would add up. One turn takes 2 seconds (90 degrees per 0.5).
    if (!rotIcon_->getActionByTag(kSpinTag)) {
        engine::Action* spin = engine::RepeatForever::create(engine::RotateBy::create(0.5f, 90.f));
        spin->setTag(kSpinTag);
        rotIcon_->runAction(spin);
    }
}

bool ColorCellSprite::isTouched(const engine::Vec2& p) const
{
    if (isLocked_) return false;
    // The origin of bounds_ is the cell's centre: with x 0.06 and width 0.08, touches between 0.02
    // and 0.10 count, edges excluded.
    const float halfW = bounds_.size.width / 2.f;
    const float halfH = bounds_.size.height / 2.f;
    return p.x > bounds_.origin.x - halfW && p.x < bounds_.origin.x + halfW && p.y > bounds_.origin.y - halfH &&
           p.y < bounds_.origin.y + halfH;
}

void ColorCellSprite::setColorObj(Color* color)
{
    color_.reset(color);
}
