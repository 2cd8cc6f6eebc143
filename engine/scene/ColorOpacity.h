#pragma once

#include <cstdint>

#include "engine/base/Color.h"

namespace engine {

class Node;

// Colour and opacity of a node, with the values it is displayed with after its ancestors'
// colour and opacity have been applied (when they cascade).
class ColorOpacity {
public:
    virtual ~ColorOpacity() = default;

    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    virtual const Color3B& getDisplayedColor() const = 0;
    virtual std::uint8_t getOpacity() const = 0;
    virtual void setOpacity(std::uint8_t opacity) = 0;
    virtual std::uint8_t getDisplayedOpacity() const = 0;
    virtual void setOpacityModifyRGB(bool modify) = 0;
    virtual bool isOpacityModifyRGB() const = 0;
    virtual bool isCascadeColorEnabled() const = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual bool isCascadeOpacityEnabled() const = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    virtual void updateDisplayedColor(const Color3B& parentColor) = 0;
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity) = 0;
};

// The usual cascading behaviour, shared by NodeRGBA and LayerRGBA: displayed = own × parent's
// displayed / 255, passed on to children that take colour too when cascading is on.
class CascadingColorState {
public:
    Color3B realColor = Color3B::white();
    Color3B displayedColor = Color3B::white();
    std::uint8_t realOpacity = 255;
    std::uint8_t displayedOpacity = 255;
    bool cascadeColor = false;
    bool cascadeOpacity = false;
    bool opacityModifyRGB = false;

    // `self` is the node owning this state.
    void setColor(Node& self, const Color3B& color);
    void setOpacity(Node& self, std::uint8_t opacity);
    void updateDisplayedColor(Node& self, const Color3B& parentColor);
    void updateDisplayedOpacity(Node& self, std::uint8_t parentOpacity);
    void setCascadeColorEnabled(Node& self, bool enabled);
    void setCascadeOpacityEnabled(Node& self, bool enabled);
};

}  // namespace engine
