/*
 * Places a node in a box and fills it with a looping, tinted armature scaled to the height of that
 * box. create sets the colour and content size before calling build, which reads both. If the
 * armature cannot be created, create still returns the node, with nothing drawn in it.
 */
#include "ui/LoadingMonster.h"

#include "mi/ui/MIArmature.h"
#include "mi/util/Utils.h"

namespace {

// The bones that take the monster's colour, and its shadow.
constexpr const char* kColouredBones[] = {"Layer81", "Layer66", "Layer33", "Layer32",
                                          "Layer52", "Layer73", "Layer58", "Layer40"};
constexpr const char* kShadowBone = "Layer1";

}  // namespace

LoadingMonster* LoadingMonster::create(const engine::Color3B& colour, const engine::Rect& bounds,
                                       engine::Node* parent, int z)
{
    auto* monster = new LoadingMonster();
    monster->colour_ = colour;
    // Without a parent there is nothing to take fractions of, so the rectangle is used directly as
    // position and size.
    const engine::Rect box = parent ? Utils::Bounds2Rect(bounds, parent) : bounds;
    monster->setZOrder(z);
    monster->setContentSize(box.size);
    monster->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    monster->setPosition(box.origin.x, box.origin.y);
    monster->build();
    if (parent) parent->addChild(monster, z);
    return engine::autoreleased(monster);
}

bool LoadingMonster::build()
{
    armature_ = MIArmature::create(ARMATURE, engine::Vec2(0.61674f, 0.593939f), this, getZOrder(), 1.f, true);
    if (!armature_) return false;
    const engine::Size box = getContentSize();
    armature_->getAnimation()->playByIndex(0);
    armature_->getAnimation()->setSpeedScale(WALK_SPEED_SCALE);
    const float height = armature_->boundingBox().size.height;
    // One factor scales the whole figure: a box 60 high and an armature 240 high give 0.25. A
    // height of zero would mean a division by zero, so the scale is then left alone.
    if (height > 0.f) armature_->setScale(box.height / height);
    for (const char* name : kColouredBones)
        if (engine::Bone* bone = armature_->getBone(name)) bone->setColor(colour_);
    if (engine::Bone* shadow = armature_->getBone(kShadowBone)) shadow->setOpacity(0);
    return true;
}
