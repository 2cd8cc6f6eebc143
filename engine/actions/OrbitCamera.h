#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Swings a camera around the target on a sphere about its anchor: the angle about the vertical
// axis (z, from straight ahead) and the elevation (x) change linearly over the duration. The node
// and its children are drawn as a real 3D turn seen in perspective; 180 degrees about the
// vertical axis shows the node's back, mirrored. Angles in degrees; the radius is kept for
// callers that read it (the view is a pure turn about the anchor).
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;

    float getRadius() const { return radius_; }
    float getAngleZ() const { return angleZ_; }
    float getDeltaAngleZ() const { return deltaAngleZ_; }

protected:
    OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                float deltaAngleX);

private:
    float radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_;
};

}  // namespace engine
