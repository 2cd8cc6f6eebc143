#pragma once

#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/Geometry.h"

// A skeletal animation of loaded animation data, placed at a point given in fractions of the
// parent's content size and scaled uniformly.
class MIArmature : public engine::Armature {
public:
    // Null when no animation data of that name is loaded.
    static MIArmature* create(const std::string& name, const engine::Vec2& point, engine::Node* parent, int z,
                              float scale, bool add);

protected:
    MIArmature() = default;
};
