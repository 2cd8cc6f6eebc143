/*
 * Provides a widget base that hands its opacity to its children and can clip its drawing.
 * clipContent stores a world-space rectangle, and visit applies it around the normal node drawing.
 */
#include "mi/MINode.h"

#include "engine/render/ScissorScope.h"

namespace {
const engine::Color3B kWhite = engine::Color3B::white();
}

MINode* MINode::create()
{
    auto* node = new MINode();
    node->init();
    return engine::autoreleased(node);
}

void MINode::setColor(const engine::Color3B&) {}

const engine::Color3B& MINode::getColor() const
{
    return kWhite;
}

const engine::Color3B& MINode::getDisplayedColor() const
{
    return kWhite;
}

// Goes one level down and includes hidden children, unlike MILayer. A child that is a MINode
// passes the value on to its own children.
void MINode::setOpacity(std::uint8_t opacity)
{
    const auto& children = getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (auto* colored = dynamic_cast<engine::ColorOpacity*>(children[i])) colored->setOpacity(opacity);
    }
    opacity_ = opacity;
}

void MINode::setOpacityModifyRGB(bool) {}
void MINode::setCascadeColorEnabled(bool) {}
void MINode::setCascadeOpacityEnabled(bool) {}
void MINode::updateDisplayedColor(const engine::Color3B&) {}
void MINode::updateDisplayedOpacity(std::uint8_t) {}

void MINode::clipContent(const engine::Rect& rect, bool enable)
{
    if (enable) {
        const engine::Size& content = getContentSize();
        const engine::Size size(rect.size.width * content.width, rect.size.height * content.height);
        engine::Node* parent = getParent();
        const engine::Vec2 centre = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
        // The node's position is the middle of the clip, so half the size is taken off each axis.
        // With content 200 x 100, fractions (0.5, 0.5) and a centre at (300, 200), the size is 100
        // x 50 and the origin (250, 175).
        clipRect_ = engine::Rect(engine::Vec2(centre.x - size.width / 2, centre.y - size.height / 2), size);
    }
    // Switching off leaves the old rectangle stored but unused.
    clipping_ = enable;
}

void MINode::visit(engine::Renderer& renderer)
{
    if (!isVisible()) return;
    // One point wider than the clip, as the widgets have always drawn it.
    const engine::Rect scissor(clipRect_.origin, engine::Size(clipRect_.size.width + 1.f, clipRect_.size.height));
    engine::ScissorScope clip(renderer, scissor, clipping_);
    engine::Node::visit(renderer);
}
