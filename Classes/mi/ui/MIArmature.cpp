/*
 * Looks up the animation by name before touching the parent, so a failed load is simply deleted,
 * and attaches the armature last, once bounds and depth are set.
 */
#include "mi/ui/MIArmature.h"

#include "mi/util/Utils.h"

MIArmature* MIArmature::create(const std::string& name, const engine::Vec2& point, engine::Node* parent, int z,
                               float scale, bool add)
{
    auto* armature = new MIArmature();
    if (!armature->initWithName(name)) {
        delete armature;
        return nullptr;
    }
    Utils::setArmatureBounds(point.x, point.y, scale, armature, parent);
    armature->setZOrder(z);
    if (add && parent) parent->addChild(armature, z);
    return engine::autoreleased(armature);
}
