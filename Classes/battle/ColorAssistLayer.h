#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class LabelTTF;
class LayerColor;
}  // namespace engine

class GameMainLayer;

// The colour assist's badges over a battle (see ColorAssist): one over each monster, coloured
// hostage and boss in view, following it every frame and gone with it, and one on the fire key.
// While the assist is off none of its badges is drawn.
class ColorAssistLayer : public engine::Node {
public:
    // Added to `battle` above its field and keys.
    static ColorAssistLayer* create(GameMainLayer* battle, int zOrder);

    // The badges follow the field as the frame is drawn, after everything on it has moved; in
    // frames that draw nothing (no renderer), every frame's update places them.
    void update(float dt) override;
    void visit(engine::Renderer& renderer) override;

    // For tests: the badges shown now, each with its text and place (battle points).
    struct ShownBadge {
        const engine::Node* over = nullptr;  // the actor, or the fire key
        std::string text;
        engine::Vec2 at;
    };
    std::vector<ShownBadge> shownBadges() const;

private:
    struct Badge {
        engine::LayerColor* box = nullptr;  // child
        engine::LabelTTF* label = nullptr;  // child of the box
        const engine::Node* over = nullptr;
        engine::Color3B colors[2];
        int colorCount = -1;
    };

    explicit ColorAssistLayer(GameMainLayer* battle) : battle_(battle) {}
    void refresh();
    Badge& badgeAt(std::size_t index);
    // Shows badge `index` with the recipes of `colors` over `actor`, or inside its lower half.
    void place(std::size_t index, const engine::Node* actor, const engine::Color3B* colors, int count, bool above);
    void placeOverActors(std::size_t& used);

    GameMainLayer* battle_;  // the parent
    std::vector<Badge> badges_;
    float fontPixels_ = 16.f;
};
