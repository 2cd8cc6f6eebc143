/*
 * Forwards every colour and opacity call to one state object, which holds both the values set on
 * the node and the displayed ones. The setters for values and cascading hand the node itself to
 * the state with each call, while the getters just read its fields. Values from a parent arrive
 * through updateDisplayedColor and updateDisplayedOpacity.
 */
#pragma once

#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

namespace engine {

// A node with colour and opacity that cascade to its children when enabled (off by default).
class NodeRGBA : public Node, public ColorOpacity {
public:
    static NodeRGBA* create();

    void setColor(const Color3B& color) override { state_.setColor(*this, color); }
    // The colour as set on this node; drawing code reads the displayed colour instead.
    const Color3B& getColor() const override { return state_.realColor; }
    const Color3B& getDisplayedColor() const override { return state_.displayedColor; }
    std::uint8_t getOpacity() const override { return state_.realOpacity; }
    void setOpacity(std::uint8_t opacity) override { state_.setOpacity(*this, opacity); }
    std::uint8_t getDisplayedOpacity() const override { return state_.displayedOpacity; }
    // Stores the flag and nothing more: no displayed value is recomputed. Sprite::getColoredQuad
    // reads it each time it builds a quad.
    void setOpacityModifyRGB(bool modify) override { state_.opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return state_.opacityModifyRGB; }
    bool isCascadeColorEnabled() const override { return state_.cascadeColor; }
    void setCascadeColorEnabled(bool enabled) override { state_.setCascadeColorEnabled(*this, enabled); }
    bool isCascadeOpacityEnabled() const override { return state_.cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled) override { state_.setCascadeOpacityEnabled(*this, enabled); }
    void updateDisplayedColor(const Color3B& parentColor) override { state_.updateDisplayedColor(*this, parentColor); }
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override
    {
        state_.updateDisplayedOpacity(*this, parentOpacity);
    }

protected:
    NodeRGBA() = default;

private:
    CascadingColorState state_;
};

}  // namespace engine
