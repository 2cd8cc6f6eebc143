/*
 * Changes two angles linearly over time, keeping them in degrees and handing them to the node in
 * radians. The start call sets the opening view, and each update works from the stored start and
 * delta, so nothing accumulates. The radius values take no part in this.
 */
#include "engine/actions/OrbitCamera.h"

#include "engine/scene/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX)
{
    return autoreleased(new OrbitCamera(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX));
}

OrbitCamera::OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                         float angleX, float deltaAngleX)
    : ActionInterval(duration), radius_(radius), deltaRadius_(deltaRadius), angleZ_(angleZ),
      deltaAngleZ_(deltaAngleZ), angleX_(angleX), deltaAngleX_(deltaAngleX)
{
}

void OrbitCamera::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The node takes the start angles at once, whatever angles it had before.
    if (target) target->setOrbitAngles(degreesToRadians(angleZ_), degreesToRadians(angleX_));
}

void OrbitCamera::update(float t)
{
    Node* target = getTarget();
    if (!target) return;
    target->setOrbitAngles(degreesToRadians(angleZ_ + deltaAngleZ_ * t), degreesToRadians(angleX_ + deltaAngleX_ * t));
}

OrbitCamera* OrbitCamera::clone() const
{
    return create(getDuration(), radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

OrbitCamera* OrbitCamera::reverse() const
{
    // Begins where this action ends: angle 0 with delta 90 becomes angle 90 with delta -90, which
    // ends at 0.
    return create(getDuration(), radius_ + deltaRadius_, -deltaRadius_, angleZ_ + deltaAngleZ_, -deltaAngleZ_,
                  angleX_ + deltaAngleX_, -deltaAngleX_);
}

}  // namespace engine
