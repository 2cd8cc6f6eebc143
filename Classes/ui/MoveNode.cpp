/*
 * Scrolls two copies of an image past each other, one strip width apart. create sizes and places
 * the strip before it adds the copies, because they are laid out in fractions of it. update moves
 * both copies first and then lets wrap send back the one that has run out.
 */
#include "ui/MoveNode.h"

#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

MoveNode* MoveNode::create(float speed, const std::string& image, const engine::Rect& rect, engine::Node* parent,
                           int z)
{
    if (!parent) return nullptr;
    auto* strip = new MoveNode(speed);
    strip->setZOrder(z);
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
    strip->setContentSize(box.size);
    strip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    strip->setPosition(box.origin);
    strip->initWidthImage(image);
    parent->addChild(strip, z);
    return engine::autoreleased(strip);
}

void MoveNode::initWidthImage(const std::string& image)
{
    const int z = getZOrder();
    first_ = MISprite::create(image, engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, z, true);
    // The second copy starts just outside the right edge.
    second_ = MISprite::create(image, engine::Rect(1.5f, 0.5f, 1.f, 1.f), this, z, true);
}

void MoveNode::wrap(MISprite* copy, float stripX, float stripWidth) const
{
    const float x = copy->getPositionX();
    if (speed_ > 0.f) {
        // In a strip 400 wide standing at x 200, a copy moving right is put back to -200 once it
        // reaches 600; one moving left goes from -200 to 600.
        if (x - stripX >= stripWidth) copy->setPositionX(-0.5f * stripWidth);
    } else if (stripX - x >= stripWidth) {
        copy->setPositionX(1.5f * stripWidth);
    }
}

void MoveNode::update(float /*dt*/)
{
    if (!first_ || !second_) return;
    first_->setPositionX(first_->getPositionX() + speed_);
    second_->setPositionX(second_->getPositionX() + speed_);
    const float stripX = getPositionX();
    const float stripWidth = boundingBox().size.width;
    wrap(first_, stripX, stripWidth);
    wrap(second_, stripX, stripWidth);
}
