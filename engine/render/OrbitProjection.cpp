#include "engine/render/OrbitProjection.h"

#include <algorithm>
#include <cmath>

namespace engine {

OrbitProjection::OrbitProjection(const OrbitView& view, Size designSize)
    : toWorld_(view.nodeToWorld), toNode_(view.nodeToWorld.inverse()), pivot_(view.pivot)
{
    // Eye direction on the unit sphere; the camera looks from there at the pivot, y up.
    ex_ = std::sin(view.angleZ) * std::cos(view.angleX);
    ey_ = std::sin(view.angleZ) * std::sin(view.angleX);
    ez_ = std::cos(view.angleZ);
    // right = forward x up, with forward = -eye and up = (0, 1, 0)
    float rx = ez_, ry = 0, rz = -ex_;
    float length = std::sqrt(rx * rx + ry * ry + rz * rz);
    if (length < 1e-6f) {
        rx = 1;
        rz = 0;
        length = 1;
    }
    sx_ = rx / length;
    sy_ = ry / length;
    sz_ = rz / length;
    // up = right x forward = eye x right
    ux_ = ey_ * sz_ - ez_ * sy_;
    uy_ = ez_ * sx_ - ex_ * sz_;
    uz_ = ex_ * sy_ - ey_ * sx_;
    // Depth is measured in world points, so a scaled node turns as deep as it is wide.
    depthScale_ = std::sqrt(view.nodeToWorld.a * view.nodeToWorld.a + view.nodeToWorld.b * view.nodeToWorld.b);
    centre_ = Vec2(designSize.width / 2, designSize.height / 2);
    eyeDistance_ = std::max(1.f, designSize.height / 1.1566f);
}

Vec2 OrbitProjection::project(Vec2 world) const
{
    Vec2 local = toNode_.apply(world) - pivot_;
    float x = sx_ * local.x + sy_ * local.y;
    float y = ux_ * local.x + uy_ * local.y;
    float z = (ex_ * local.x + ey_ * local.y) * depthScale_;
    Vec2 flat = toWorld_.apply(Vec2(x, y) + pivot_);
    // Points closer than the eye would flip over; keep them just in front of it.
    float distance = std::max(eyeDistance_ - z, eyeDistance_ * 0.05f);
    float factor = eyeDistance_ / distance;
    return centre_ + (flat - centre_) * factor;
}

}  // namespace engine
