// Props: dropped by kills, lying on the field, picked up and used, and their effects with their
// durations (vines, the three colour crystals, the snow storm).
#include <algorithm>

#include "battle/BattleNodes.h"
#include "battle/BattleSound.h"
#include "battle/BossSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropRules.h"
#include "battle/PropSprite.h"
#include "data/Level.h"
#include "data/Prop.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Random.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kStormSound = "strom_sound.wav";
constexpr const char* kCrystalSound = "diamond_attacted.wav";
constexpr const char* kCrystalFrame = "prop_effect_2_0.png";
// Each running crystal strikes at this pace, five times a second, hitting at most one monster and
// one hostage per strike.
constexpr float kCrystalInterval = 0.2f;
// This is life taken from a monster. At five strikes a second one crystal deals up to 250 a
// second, while a struck hostage dies at once whatever this value is.
constexpr int kCrystalDamage = 50;
// Where a picked-up prop waits, in fractions of the field.
constexpr float kPickedUpX = 0.5f;
constexpr float kPickedUpY = 0.15f;

// The cast is unchecked, so the list must hold only props and the index must be below its count.
// Callers test the count first.
PropSprite* propAt(const engine::Array* list, std::size_t index)
{
    return static_cast<PropSprite*>(list->objectAtIndex(index));
}

}  // namespace

// --- dropping --------------------------------------------------------------------------------

void GameMainLayer::createProps(MonsterSprite* monster)
{
    if (!monster || !level_) return;
    const double r = Random::uniform() * 100.0;
    // The chances come from the level, so the mix of dropped kinds can differ from one level to
    // the next.
    const int index = battle::propKindIndex(r, level_->getPropOnePro(), level_->getPropTwoPro(),
                                            level_->getPropThreePro(), level_->getPropFourPro());
    Prop* prop = Prop::getPropAt(index);
    // Without a record the kill simply drops nothing and the battle goes on.
    if (!prop) {
        engine::log("battle: no prop record %d to drop", index);
        return;
    }
    const float h = Utils::getRatioHeight("prop_1.png", 0.12f, this);
    PropSprite* sprite = PropSprite::create(prop, engine::Rect(0.f, 0.f, 0.12f, h), this, getZOrder() + kZHud);
    if (!sprite) return;
    const engine::Vec2 at = monster->getPosition();
    sprite->setPosition(at);
    if (prop->getType() == battle::kPropStorm) sprite->setRotation(60.f);

    const engine::Size box = monster->boundingBox().size;
    // The prop lands one monster width to the right, or to the left when the monster is in the
    // last quarter of the field, which keeps it off the right edge. On a field 1000 wide with a
    // box 100 wide, a monster at 600 drops to 700, and one at 800 also drops to 700.
    const float x = at.x > 0.75f * getContentSize().width ? at.x - box.width : at.x + box.width;
    const engine::Vec2 target(x, at.y - box.height / 3.f);
    // The monster's animation time is split in two: the prop stays hidden for the first half and
    // jumps to its landing place in the second. With a time of 1 second it appears after 0.5 and
    // lands at 1.
    const float half = monster->getAramtureTime() / 2.f;
    sprite->setVisible(false);
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(half), engine::Show::create(),
                                               engine::JumpTo::create(half, target, box.height, 1)));
}

// --- picking up and using ----------------------------------------------------------------------

bool GameMainLayer::touchProps(const engine::Vec2& point)
{
    // The waiting prop is tested before those on the field, so where they overlap a touch uses it
    // instead of picking up another. Use does not take it out of this list, hence the tests for a
    // used prop and for one that has already left the layer.
    if (propHaveSelectedArray_->count() == 1) {
        PropSprite* picked = propAt(propHaveSelectedArray_.get(), 0);
        if (picked && !picked->getIsUsed() && picked->getParent() == this && picked->boundingBox().containsPoint(point)) {
            usePickedUpProp(picked);
            return true;
        }
    }
    for (engine::Ref* item : *propsInViewArray_) {
        auto* prop = static_cast<PropSprite*>(item);
        if (prop->boundingBox().containsPoint(point)) {
            pickUpProp(prop);
            // Returning at once is required: pickUpProp has just removed an item from the array
            // this loop is walking.
            return true;
        }
    }
    return false;
}

// The key has no position to go by, so it takes the first prop in the list. Pressed again before
// use, it swaps the waiting prop for the next one, and the earlier one is lost.
void GameMainLayer::selectProp()
{
    // Like touches, the host's prop keys wait while a dialog or the pause screen is shown.
    if (isShowingDiaOrPause_) return;
    engine::log("m_pPropsInViewArray->count() is %d", static_cast<int>(propsInViewArray_->count()));
    if (propsInViewArray_->empty()) return;
    pickUpProp(propAt(propsInViewArray_.get(), 0));
}

// A used prop can still occupy the picked-up list, so after one use this does nothing until
// another prop is picked up.
void GameMainLayer::useProp()
{
    if (isShowingDiaOrPause_ || propHaveSelectedArray_->count() != 1) return;
    PropSprite* picked = propAt(propHaveSelectedArray_.get(), 0);
    if (picked && !picked->getIsUsed()) usePickedUpProp(picked);
}

// There is a single slot for a picked-up prop. A new one empties the slot first, then moves from
// the field list into it and goes to the waiting place.
void GameMainLayer::pickUpProp(PropSprite* prop)
{
    if (!prop) return;
    // The list changes below and the removal from the layer may each drop a reference. This one
    // keeps the prop alive to the end, even if it is the same prop that already fills the slot.
    const engine::RefPtr<PropSprite> hold(prop);
    if (!propHaveSelectedArray_->empty()) {
        if (propHaveSelectedArray_->count() != 1) {
            engine::log("The prop's num that have selected is wrong.");
            return;
        }
        PropSprite* previous = propAt(propHaveSelectedArray_.get(), 0);
        // An unused prop is discarded along with its icon. A used one only leaves the list,
        // because its icon is still showing the running effect and removes itself later.
        if (previous && !previous->getIsUsed()) previous->removeFromParentAndCleanup(true);
        propHaveSelectedArray_->removeAllObjects();
    }
    propHaveSelectedArray_->addObject(prop);
    propsInViewArray_->removeObject(prop);
    prop->setIsSelected(true);
    // The drop sequence may still be running, and its jump would carry the prop away from the
    // waiting place set below.
    prop->stopAllActions();
    // Picked up while still hidden at the start of its drop: it must be seen waiting.
    prop->setVisible(true);
    const engine::Size size = getContentSize();
    prop->setPosition(kPickedUpX * size.width, kPickedUpY * size.height);
}

void GameMainLayer::usePickedUpProp(PropSprite* prop)
{
    if (!prop || prop->getIsUsed()) return;
    // The flag is set before the effect starts, so a second touch or key press cannot trigger the
    // same prop twice.
    prop->setIsUsed(true);
    propsInViewArray_->removeObject(prop);
    Prop* record = prop->getProp();
    showPropsEffect(record);

    // The icon waits at the top while the effect runs and flickers during its last second.
    const engine::Size size = getContentSize();
    // A prop without a record has no effect, but its icon still plays through and goes, with type
    // 0 and no waiting time.
    const int type = record ? record->getType() : 0;
    const float duration = record ? record->getDuationTime() : 0.f;
    const engine::Vec2 top(battle::propFlyToX(type) * size.width, 0.9f * size.height);
    // One pass takes 0.2 + 0.1 + 0.2 = 0.5 seconds, and it is repeated twice below to fill one
    // second.
    auto* flicker = engine::Sequence::create(engine::FadeTo::create(0.2f, 30), engine::DelayTime::create(0.1f),
                                             engine::FadeTo::create(0.2f, 100));
    // For a duration of 5 seconds the steps are 0.2 blinking, 0.2 flying up while shrinking to a
    // third, 4 waiting and 1 flickering. The max stops a duration under one second from giving a
    // negative wait. The last step takes the icon off the layer.
    prop->runAction(engine::Sequence::create(
        engine::Blink::create(0.2f, 2),
        engine::Spawn::create(engine::MoveTo::create(0.2f, top), engine::ScaleTo::create(0.2f, prop->getScale() / 3.f)),
        engine::DelayTime::create(std::max(0.f, duration - 1.f)), engine::Repeat::create(flicker, 2),
        engine::RemoveSelf::create(true)));
}

// --- effects -----------------------------------------------------------------------------------

void GameMainLayer::showPropsEffect(Prop* prop)
{
    if (!prop) return;
    // A boss on the field shows a hit; it loses nothing.
    if (auto* boss = dynamic_cast<BossSprite*>(getChildByTag(kTagBoss))) boss->attackedByType(BossSprite::kByProp);
    const int type = prop->getType();
    switch (type) {
        case battle::kPropVines: showThorns(); break;
        case battle::kPropStorm:
            // A second storm takes over the first one's loop instead of starting a second.
            battle::stopLoop(stormSoundId_);
            stormSoundId_ = battle::playLoop(kStormSound);
            schedule(&GameMainLayer::showSnowStromSchedule);
            break;
        case battle::kPropRedCrystal:
            schedule(&GameMainLayer::showCrystalAttackRedMonsterSchedule, kCrystalInterval);
            break;
        case battle::kPropGreenCrystal:
            schedule(&GameMainLayer::showCrystalAttackGreenMonsterSchedule, kCrystalInterval);
            break;
        case battle::kPropBlueCrystal:
            schedule(&GameMainLayer::showCrystalAttackBlueMonsterSchedule, kCrystalInterval);
            break;
        // An unknown type leaves here, so it is neither recorded as active nor given an end.
        default: return;
    }
    // A type is recorded once however many props of it are used, so a single removal ends it. The
    // end is rescheduled each time: vines of 5 seconds used again after 3 run until second 8.
    if (!isPropsUsed(type)) activePropTypes_.push_back(type);
    schedulePropEnd(type, prop->getDuationTime());
}

void GameMainLayer::schedulePropEnd(int type, float duration)
{
    // Scheduling a pending end again would keep its old time: cancel it first, so that a second
    // prop of a running type gives the full duration from now.
    using End = void (GameMainLayer::*)(float);
    // Each type has its own end method, so effects of different types run side by side and end
    // independently.
    End end = nullptr;
    switch (type) {
        case battle::kPropVines: end = &GameMainLayer::propThornsEndSchedule; break;
        case battle::kPropRedCrystal: end = &GameMainLayer::propColorRedEndSchedule; break;
        case battle::kPropGreenCrystal: end = &GameMainLayer::propColorGreenEndSchedule; break;
        case battle::kPropBlueCrystal: end = &GameMainLayer::propColorBlueEndSchedule; break;
        case battle::kPropStorm: end = &GameMainLayer::propSnowEndSchedule; break;
        default: return;
    }
    unschedule(end);
    scheduleOnce(end, duration);
}

void GameMainLayer::showThorns()
{
    // This runs once per use, so it reaches the monsters in view at that moment. The storm, by
    // contrast, is applied again and again by its schedule.
    for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->stop();
}

bool GameMainLayer::isPropsUsed(int type) const
{
    return std::find(activePropTypes_.begin(), activePropTypes_.end(), type) != activePropTypes_.end();
}

// Removing a type that is not active changes nothing, which lets endCrystal be called for crystals
// that are not running.
void GameMainLayer::removedPropsType(int type)
{
    activePropTypes_.erase(std::remove(activePropTypes_.begin(), activePropTypes_.end(), type),
                           activePropTypes_.end());
}

void GameMainLayer::showSnowStromSchedule(float)
{
    // Each monster's own flag makes this once per monster; late arrivals are slowed as they come.
    for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->speedCut();
    for (engine::Ref* item : *discolorHostagesArray_) static_cast<HostageSprite*>(item)->speedCut();
    for (engine::Ref* item : *primaryHostageArray_) static_cast<HostageSprite*>(item)->speedCut();
}

void GameMainLayer::propThornsEndSchedule(float)
{
    // The method is also called directly by stopPropsAndPlaneSkills, before its time. Cancelling
    // the pending end here keeps it from firing a second time later.
    unschedule(&GameMainLayer::propThornsEndSchedule);
    removedPropsType(battle::kPropVines);
    for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->continueMove();
    for (engine::Ref* item : *discolorHostagesArray_) static_cast<HostageSprite*>(item)->continueMove();
    for (engine::Ref* item : *primaryHostageArray_) static_cast<HostageSprite*>(item)->continueMove();
}

void GameMainLayer::propSnowEndSchedule(float)
{
    unschedule(&GameMainLayer::propSnowEndSchedule);
    removedPropsType(battle::kPropStorm);
    battle::stopLoop(stormSoundId_);
    // The repeated slowing must stop along with the effect, or its next run would slow everyone
    // again after the speedUp calls below.
    unschedule(&GameMainLayer::showSnowStromSchedule);
    // Every monster spawned, not only those in view: one the wind has blown off the screen is
    // still under the snow.
    for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->speedUp();
    for (engine::Ref* item : *monstersNotInViewArray_) static_cast<MonsterSprite*>(item)->speedUp();
    for (engine::Ref* item : *discolorHostagesArray_) static_cast<HostageSprite*>(item)->speedUp();
    for (engine::Ref* item : *primaryHostageArray_) static_cast<HostageSprite*>(item)->speedUp();
}

// Each colour has its own scheduled method, so the three crystals can run at once and one can be
// stopped without touching the others.
void GameMainLayer::showCrystalAttackRedMonsterSchedule(float)
{
    showCrystalAttackByColor(battle::crystalColor(battle::kPropRedCrystal));
}

void GameMainLayer::showCrystalAttackGreenMonsterSchedule(float)
{
    showCrystalAttackByColor(battle::crystalColor(battle::kPropGreenCrystal));
}

void GameMainLayer::showCrystalAttackBlueMonsterSchedule(float)
{
    showCrystalAttackByColor(battle::crystalColor(battle::kPropBlueCrystal));
}

void GameMainLayer::propColorRedEndSchedule(float)
{
    endCrystal(battle::kPropRedCrystal);
}

void GameMainLayer::propColorGreenEndSchedule(float)
{
    endCrystal(battle::kPropGreenCrystal);
}

void GameMainLayer::propColorBlueEndSchedule(float)
{
    endCrystal(battle::kPropBlueCrystal);
}

// Stops both the strikes and the pending end of one crystal. It serves the timed end as well as an
// early stop, and is harmless when that crystal is not running.
void GameMainLayer::endCrystal(int type)
{
    removedPropsType(type);
    switch (type) {
        case battle::kPropRedCrystal:
            unschedule(&GameMainLayer::propColorRedEndSchedule);
            unschedule(&GameMainLayer::showCrystalAttackRedMonsterSchedule);
            break;
        case battle::kPropGreenCrystal:
            unschedule(&GameMainLayer::propColorGreenEndSchedule);
            unschedule(&GameMainLayer::showCrystalAttackGreenMonsterSchedule);
            break;
        case battle::kPropBlueCrystal:
            unschedule(&GameMainLayer::propColorBlueEndSchedule);
            unschedule(&GameMainLayer::showCrystalAttackBlueMonsterSchedule);
            break;
        default: break;
    }
}

void GameMainLayer::showCrystalAttackByColor(const engine::Color3B& color)
{
    // The candidate lists hold plain pointers that are good only within one strike, so each is
    // emptied before it is filled again.
    crystalCandidates_.clear();
    for (engine::Ref* item : *monsterInViewArray_) {
        auto* monster = static_cast<MonsterSprite*>(item);
        // Monsters already dead are left out, so that the strike is not wasted on one that is
        // waiting to be removed.
        if (!monster->getIsDead() && battle::crystalStrikes(color, monster->getColor()))
            crystalCandidates_.push_back(monster);
    }
    if (!crystalCandidates_.empty()) {
        // One matching monster is chosen at random, so the damage is spread over the group instead
        // of falling on the first in the list.
        MonsterSprite* target = crystalCandidates_[Random::index(crystalCandidates_.size())];
        dropCrystalColumn(target);
        battle::playEffect(kCrystalSound);
        target->reduceLife(kCrystalDamage);
    }
    // The dead are cleared only after the loop over the list has finished, and on every strike,
    // even one that found no target.
    killDeadMonstersInView(2);

    // Colour-changing hostages with the crystal's channel are struck too; black ones are safe.
    crystalHostages_.clear();
    for (engine::Ref* item : *discolorHostagesArray_) {
        auto* hostage = static_cast<HostageSprite*>(item);
        if (!hostage->getIsDead() && battle::crystalStrikes(color, hostage->getColor()))
            crystalHostages_.push_back(hostage);
    }
    if (!crystalHostages_.empty()) {
        HostageSprite* target = crystalHostages_[Random::index(crystalHostages_.size())];
        dropCrystalColumn(target);
        battle::playEffect(kCrystalSound);
        // Hostages lose no life points here: one strike marks the chosen one dead, and the loop
        // below then clears every dead one in the list.
        target->setIsDead(true);
    }
    // Each kill leaves the list, so the next hostage moves up into the same place.
    for (std::size_t i = 0; i < discolorHostagesArray_->count();) {
        auto* hostage = static_cast<HostageSprite*>(discolorHostagesArray_->objectAtIndex(i));
        if (hostage && hostage->getIsDead()) {
            // The index stays put here, so killHostage has to take the hostage off this list. If
            // it did not, the loop would never end.
            killHostage(hostage);
        } else {
            ++i;
        }
    }
}

void GameMainLayer::dropCrystalColumn(const engine::Node* target)
{
    // The column is placed in the parent and sized in fractions of it. The check below also guards
    // the divisions against an empty field.
    engine::Node* scene = getParent();
    const engine::Size field = scene ? scene->getContentSize() : engine::Size();
    if (!target || !scene || field.width <= 0.f || field.height <= 0.f) return;
    // From the top of the screen down onto the creature.
    const float f =
        (field.height - target->getPositionY() + target->boundingBox().size.height / 2.f) / field.height + 0.1f;
    const float w = Utils::getRatioFrameWidth(kCrystalFrame, f, scene);
    // The rectangle is given by its centre, so 1 - f / 2 puts the upper edge at the top of the
    // screen. On a field 600 high, a target at 200 with a box 80 high gives f = 440 / 600 + 0.1,
    // about 0.83: the column reaches down to 100, which is 60 below the target's lower edge.
    engine::Sprite* column = MISprite::createWithSpriteFrameName(
        kCrystalFrame, engine::Rect(target->getPositionX() / field.width, 1.f - f / 2.f, w, f), scene, getZOrder(),
        true);
    if (!column) return;
    engine::FiniteTimeAction* falling = nullptr;
    if (engine::Action* frames = battle::framesOnce("prop_effect_2_%d.png", 8, 0.1f))
        falling = static_cast<engine::FiniteTimeAction*>(frames);
    // If the frames cannot be had, a wait of 0.8 seconds takes their place, as long as 8 frames of
    // 0.1, so the column is still removed on time.
    column->runAction(engine::Sequence::create(falling ? falling : engine::DelayTime::create(0.8f),
                                               engine::RemoveSelf::create(true)));
}

// --- ending everything at once -------------------------------------------------------------------

void GameMainLayer::stopPropsAndPlaneSkills()
{
    if (isPropsUsed(battle::kPropVines)) propThornsEndSchedule(0.f);
    // The sound is tested as well, so that a loop still playing is stopped even if the storm is no
    // longer listed as active.
    if (isPropsUsed(battle::kPropStorm) || stormSoundId_ != battle::kNoSound) propSnowEndSchedule(0.f);
    for (int type : {battle::kPropRedCrystal, battle::kPropGreenCrystal, battle::kPropBlueCrystal}) endCrystal(type);
    activePropTypes_.clear();
    // A used prop's icon stands for its running effect; one replaced in the picked-up list by a
    // later pick-up is held by no list, so it is found among the children.
    for (std::size_t i = getChildrenCount(); i-- > 0;) {
        // Removing one child may take others with it, so the index is checked again against the
        // current count.
        if (i >= getChildrenCount()) continue;
        auto* prop = dynamic_cast<PropSprite*>(getChildren()[i]);
        // Only used props go. One still waiting to be used, or lying on the field, stays.
        if (prop && prop->getIsUsed()) prop->removeFromParentAndCleanup(true);
    }
    endWind(true);
    endSingleColorWorld();
    if (planeSprite_) planeSprite_->endSkill();
}
