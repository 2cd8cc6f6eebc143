/*
 * Tests each new touch against a list of registered nodes and reports the outcome through
 * onNodeTouch, which is empty here.
 */
#include "mi/MIBlockLayer.h"

#include "engine/base/Array.h"
#include "engine/input/Touch.h"

MIBlockLayer::MIBlockLayer() : touchNodes_(engine::Array::create()) {}

MIBlockLayer* MIBlockLayer::create(MILayer*)
{
    auto* layer = new MIBlockLayer();
    if (!layer->initAsSubLayer(nullptr)) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

void MIBlockLayer::onNodeTouch(engine::Node*) {}

bool MIBlockLayer::onTouchBegan(engine::Touch* touch)
{
    // With no nodes, or with removeOnTouch_ set, any touch is reported as null without testing
    // positions.
    if (touchNodes_->empty() || removeOnTouch_) {
        onNodeTouch(nullptr);
        return false;
    }
    const engine::Vec2 location = touch->getLocation();
    // Nodes are tried in the order they were added, so the earlier of two overlapping ones gets
    // the touch.
    for (engine::Ref* item : *touchNodes_) {
        auto* node = static_cast<engine::Node*>(item);
        engine::Node* parent = node->getParent();
        // A bounding box is given in the parent's coordinates, so the touch is converted to that
        // space first.
        const engine::Vec2 local = parent ? parent->convertToNodeSpace(location) : location;
        if (node->boundingBox().containsPoint(local)) {
            onNodeTouch(node);
            return false;
        }
    }
    return true;
}

void MIBlockLayer::addTouchNode(engine::Node* node)
{
    if (node) touchNodes_->addObject(node);
}

void MIBlockLayer::clearTouchNode()
{
    touchNodes_->removeAllObjects();
}
