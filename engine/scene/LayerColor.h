/*
 * Gives layers a colour and an opacity, and adds a plain rectangle built on them. LayerRGBA
 * answers the ColorOpacity interface from a CascadingColorState, passing itself along so that the
 * state can reach its parent and children. The state calls back through the virtual update
 * methods, so a subclass that overrides them sees changes from its own setters and from a
 * cascading parent alike.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Layer.h"

namespace engine {

// A layer with colour and opacity that cascade to its children when enabled (off by default).
class LayerRGBA : public Layer, public ColorOpacity {
public:
    static LayerRGBA* create();

    void setColor(const Color3B& color) override { state_.setColor(*this, color); }
    const Color3B& getColor() const override { return state_.realColor; }
    const Color3B& getDisplayedColor() const override { return state_.displayedColor; }
    std::uint8_t getOpacity() const override { return state_.realOpacity; }
    void setOpacity(std::uint8_t opacity) override { state_.setOpacity(*this, opacity); }
    std::uint8_t getDisplayedOpacity() const override { return state_.displayedOpacity; }
    // Just stored; the displayed values are not worked out again.
    void setOpacityModifyRGB(bool modify) override { state_.opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return state_.opacityModifyRGB; }
    bool isCascadeColorEnabled() const override { return state_.cascadeColor; }
    void setCascadeColorEnabled(bool enabled) override { state_.setCascadeColorEnabled(*this, enabled); }
    bool isCascadeOpacityEnabled() const override { return state_.cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled) override { state_.setCascadeOpacityEnabled(*this, enabled); }
    // Takes the factor as given and does not check whether the parent cascades; a caller with
    // nothing to pass on gives white.
    void updateDisplayedColor(const Color3B& parentColor) override { state_.updateDisplayedColor(*this, parentColor); }
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override
    {
        state_.updateDisplayedOpacity(*this, parentOpacity);
    }

protected:
    LayerRGBA() = default;

private:
    // Holds no pointer to its node, which is why the calls that walk the tree hand over *this.
    CascadingColorState state_;
};

// A rectangle of one colour and opacity covering its content size.
class LayerColor : public LayerRGBA {
public:
    static LayerColor* create();
    // Covers the design size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    // The other side is read back from the current size: a 100 by 50 layer given changeWidth(30)
    // becomes 30 by 50.
    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer& renderer) override;

protected:
    LayerColor() = default;

private:
    // Matches initWithColor, which stores the colour channels without multiplying them by alpha.
    BlendFunc blendFunc_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
