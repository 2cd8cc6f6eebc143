#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "mi/MINode.h"

namespace engine {
class Armature;
}

// The monster that walks along the loading screen's progress bar: the "monster" armature in its
// walk, tinted with one colour, without its shadow, filling the height of its box the way a
// battle monster does. Decoration only: it does not move by itself (the loading screen moves it
// with the progress).
class LoadingMonster : public MINode {
public:
    static constexpr const char* ARMATURE = "monster";
    // The walk's pace of a monster of speed 0.004 (speed / 0.001 × 0.5).
    static constexpr float WALK_SPEED_SCALE = 2.0f;

    // Box form: content size and position from the screen-fraction rectangle of `parent`; added
    // to it at `z`.
    static LoadingMonster* create(const engine::Color3B& colour, const engine::Rect& bounds, engine::Node* parent,
                                  int z);

    const engine::Color3B& getMonsterColor() const { return colour_; }
    // Null when the armature data is not loaded (the monster then shows nothing).
    engine::Armature* getArmature() const { return armature_; }

protected:
    LoadingMonster() = default;

private:
    bool build();

    engine::Color3B colour_ = engine::Color3B::white();
    engine::Armature* armature_ = nullptr;  // a child
};
