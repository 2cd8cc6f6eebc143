#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// A node seen by a camera orbiting its anchor: the node turns about its own axes and is drawn
// with the perspective of the design-space view (eye on the screen's centre line, 60 degree
// field of view, the z = 0 plane shown at scale 1).
struct OrbitView {
    AffineTransform nodeToWorld;  // the turning node's world transform
    Vec2 pivot;                   // its anchor, in its own points
    float angleZ = 0;             // radians about the vertical axis (the camera's azimuth)
    float angleX = 0;             // radians of the camera's elevation
};

class OrbitProjection {
public:
    OrbitProjection() = default;
    OrbitProjection(const OrbitView& view, Size designSize);

    // A world point drawn by the turning node (or a descendant) to where it shows on screen.
    Vec2 project(Vec2 world) const;

private:
    AffineTransform toWorld_;
    AffineTransform toNode_;
    Vec2 pivot_;
    float sx_ = 1, sy_ = 0, sz_ = 0;  // camera right axis
    float ux_ = 0, uy_ = 1, uz_ = 0;  // camera up axis
    float ex_ = 0, ey_ = 0, ez_ = 1;  // towards the eye
    float depthScale_ = 1;
    Vec2 centre_;
    float eyeDistance_ = 1;
};

}  // namespace engine
