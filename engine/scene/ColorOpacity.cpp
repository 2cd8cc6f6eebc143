/*
 * Works out the colour and opacity a node is shown with and passes them down the tree. A setter
 * stores the node's own value, fetches the parent's displayed value if that parent cascades, and
 * calls the node's virtual update, which for LayerRGBA leads back to the update methods here.
 * Those recurse through the children while cascading is on.
 */
#include "engine/scene/ColorOpacity.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Rounds down, with 255 as the neutral factor: 128 scaled by 128 is 16384 / 255, giving 64.
std::uint8_t scaleChannel(std::uint8_t value, std::uint8_t by)
{
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * by / 255u);
}

// The parent's displayed colour/opacity when the parent cascades, else neutral.
const ColorOpacity* cascadingParent(const Node& self)
{
    // Null without a parent or when it takes no colour; callers check the cascade flag themselves.
    return dynamic_cast<const ColorOpacity*>(self.getParent());
}

}  // namespace

void CascadingColorState::setColor(Node& self, const Color3B& color)
{
    realColor = color;
    Color3B parentColor = Color3B::white();
    const ColorOpacity* parent = cascadingParent(self);
    if (parent && parent->isCascadeColorEnabled()) parentColor = parent->getDisplayedColor();
    // Through the virtual so that subclasses refresh what they draw.
    if (auto* me = dynamic_cast<ColorOpacity*>(&self)) {
        me->updateDisplayedColor(parentColor);
    } else {
        updateDisplayedColor(self, parentColor);
    }
}

void CascadingColorState::setOpacity(Node& self, std::uint8_t opacity)
{
    realOpacity = opacity;
    std::uint8_t parentOpacity = 255;
    const ColorOpacity* parent = cascadingParent(self);
    if (parent && parent->isCascadeOpacityEnabled()) parentOpacity = parent->getDisplayedOpacity();
    if (auto* me = dynamic_cast<ColorOpacity*>(&self)) {
        me->updateDisplayedOpacity(parentOpacity);
    } else {
        updateDisplayedOpacity(self, parentOpacity);
    }
}

void CascadingColorState::updateDisplayedColor(Node& self, const Color3B& parentColor)
{
    displayedColor = {scaleChannel(realColor.r, parentColor.r), scaleChannel(realColor.g, parentColor.g),
                      scaleChannel(realColor.b, parentColor.b)};
    // The node's own displayed value is already updated; without cascading, the children keep
    // theirs.
    if (!cascadeColor) return;
    for (Node* child : self.getChildren())
        if (auto* c = dynamic_cast<ColorOpacity*>(child)) c->updateDisplayedColor(displayedColor);
}

void CascadingColorState::updateDisplayedOpacity(Node& self, std::uint8_t parentOpacity)
{
    displayedOpacity = scaleChannel(realOpacity, parentOpacity);
    if (!cascadeOpacity) return;
    for (Node* child : self.getChildren())
        if (auto* c = dynamic_cast<ColorOpacity*>(child)) c->updateDisplayedOpacity(displayedOpacity);
}

void CascadingColorState::setCascadeColorEnabled(Node& self, bool enabled)
{
    if (cascadeColor == enabled) return;
    cascadeColor = enabled;
    // Children show either our colour or their own from now on.
    Color3B passed = enabled ? displayedColor : Color3B::white();
    for (Node* child : self.getChildren())
        if (auto* c = dynamic_cast<ColorOpacity*>(child)) c->updateDisplayedColor(passed);
}

void CascadingColorState::setCascadeOpacityEnabled(Node& self, bool enabled)
{
    if (cascadeOpacity == enabled) return;
    cascadeOpacity = enabled;
    // As with colour, 255 gives the children back their own opacity.
    std::uint8_t passed = enabled ? displayedOpacity : 255;
    for (Node* child : self.getChildren())
        if (auto* c = dynamic_cast<ColorOpacity*>(child)) c->updateDisplayedOpacity(passed);
}

}  // namespace engine
