#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

// The base of the framework's composite widgets: a node whose opacity is handed to its direct
// children, with optional clipping to a rectangle centred on it.
class MINode : public engine::Node, public engine::ColorOpacity {
public:
    static MINode* create();

    // Colour does not apply (white); colour counts as cascading, opacity does not.
    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override;
    const engine::Color3B& getDisplayedColor() const override;
    std::uint8_t getOpacity() const override { return opacity_; }
    // Sets the opacity on each direct child that takes it, then stores it.
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getDisplayedOpacity() const override { return opacity_; }
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return false; }
    bool isCascadeColorEnabled() const override { return true; }
    void setCascadeColorEnabled(bool enabled) override;
    bool isCascadeOpacityEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool enabled) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;

    void visit(engine::Renderer& renderer) override;

    // With `enable`, clips to a rectangle of rect's size (fractions of the content size) centred
    // on the node's position in world space at the time of the call.
    void clipContent(const engine::Rect& rect, bool enable);
    bool isClipping() const { return clipping_; }
    // Centred on the node, in world points.
    const engine::Rect& getClipRect() const { return clipRect_; }

protected:
    MINode() = default;

private:
    engine::Rect clipRect_;
    bool clipping_ = false;
    std::uint8_t opacity_ = 255;
};
