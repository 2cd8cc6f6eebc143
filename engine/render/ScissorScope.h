#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Clipping for one visit: switched on (when `enabled`) with a rectangle in world points before a
// node and its children draw, and off again when the scope ends.
class ScissorScope {
public:
    ScissorScope(Renderer& renderer, const Rect& points, bool enabled = true) : renderer_(renderer), on_(enabled)
    {
        if (on_) renderer_.pushScissor(points);
    }
    ~ScissorScope()
    {
        if (on_) renderer_.popScissor();
    }
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

private:
    Renderer& renderer_;
    bool on_;
};

}  // namespace engine
