#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades the out-scene to a colour in the first half of the duration and from it to the in-scene
// in the second half. The overlay is a colour layer drawn over the shown scene.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());

    // Overlay opacity now: 0 at the start, 255 at the midpoint, 0 at the end.
    std::uint8_t getOverlayOpacity() const { return overlayOpacity_; }
    const Color3B& getOverlayColor() const { return color_; }
    LayerColor* getOverlay() const { return overlay_; }

    void onEnter() override;
    void update(float dt) override;

protected:
    TransitionFade() = default;
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

private:
    void applyOpacity();

    Color3B color_;
    LayerColor* overlay_ = nullptr;  // a child
    float elapsed_ = 0.f;
    std::uint8_t overlayOpacity_ = 0;
};

}  // namespace engine
