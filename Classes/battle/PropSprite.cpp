/*
 * Shows a prop's icon and ties its stay to the battle layer above it. The first entry into the
 * scene adds the sprite to the layer's list and starts a one-shot timer. When the timer fires, the
 * sprite leaves both list and layer, unless it was selected or used by then.
 */
#include "battle/PropSprite.h"

#include "battle/BattleNodes.h"
#include "battle/GameMainLayer.h"
#include "data/Prop.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "mi/ui/MISprite.h"

PropSprite* PropSprite::create(Prop* prop, const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    return battle::finishCreate(new PropSprite(prop), bounds, parent, zOrder,
                                [](PropSprite& sprite) { return sprite.init(); });
}

bool PropSprite::init()
{
    if (!MINode::init() || !prop_) return false;
    icon_ = MISprite::create(prop_->getIconName(), engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, 0, true);
    return true;
}

void PropSprite::onEnter()
{
    MINode::onEnter();
    // Entering again (a scene coming back) neither counts it twice nor restarts its time.
    if (hasEntered_) return;
    hasEntered_ = true;
    auto* battle = dynamic_cast<GameMainLayer*>(getParent());
    if (!battle || !prop_) return;
    battle->getPropsInViewArray()->addObject(this);
    scheduleOnce(&PropSprite::propOnShowingSchedule, prop_->getDuationTime());
}

void PropSprite::propOnShowingSchedule(float)
{
    if (isSelected_ || isUsed_) return;
    engine::log("RemoveBySelf:%d", prop_ ? prop_->getType() : 0);
    // Leaving the list and the parent can drop the last references, so this one keeps the sprite
    // alive until the function returns.
    const engine::RefPtr<PropSprite> hold(this);
    if (auto* battle = dynamic_cast<GameMainLayer*>(getParent())) battle->getPropsInViewArray()->removeObject(this);
    removeFromParentAndCleanup(true);
}
