#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs: as big as the design size, positioned by its corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace engine
