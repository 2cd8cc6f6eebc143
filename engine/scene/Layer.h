#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen node positioned by its corner; the base of every screen and popup.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

}  // namespace engine
