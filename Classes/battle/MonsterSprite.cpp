/*
 * Carries one monster from creation to its explosion: it walks left frame by frame, joins the
 * battle's in-view list near the right edge, and dies by hits or at the turret line. Snow, vines,
 * light and wind set the speed through setWalkingSpeed, which holds a bound, freeing or dead
 * monster at 0 and respects a pause. Loop events of the armature drive the later steps: the end of
 * breaking free sets it walking, the end of the death animation removes it. A created monster
 * stands still until move is called.
 */
#include "battle/MonsterSprite.h"

#include <cmath>

#include "battle/BattleNodes.h"
#include "battle/BattleScore.h"
#include "battle/GameMainLayer.h"
#include "data/Color.h"
#include "data/Monster.h"
#include "engine/armature/Armature.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "mi/ui/MIArmature.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kArmatureName = "monster";
constexpr const char* kColoredBoneNames[] = {"Layer81", "Layer66", "Layer33", "Layer32",
                                             "Layer52", "Layer73", "Layer58", "Layer40"};
constexpr const char* kShadowBone = "Layer1";
// onMovementEvent recognises a finished animation by these names, while playAnimation starts them
// by index. A name that did not match the armature's data would leave its follow-up undone, such
// as the removal of a dead sprite.
constexpr const char* kDeathMovement = "ddf";
constexpr const char* kBoundMovement = "tengman";
constexpr const char* kBreakFreeMovement = "vine_free";
constexpr const char* kExplodeSound = "ex_sound.mp3";

// The animation runs at scale 1 at a speed of 0.002 of the width per frame.
float armatureTimeFor(float speed)
{
    return speed / 0.001f * 0.5f;
}

// Null when the parent is not the battle layer; callers test for it, so the sprite can also walk
// under another parent.
GameMainLayer* battleOf(engine::Node* node)
{
    return dynamic_cast<GameMainLayer*>(node ? node->getParent() : nullptr);
}

}  // namespace

// Copies colour and life out of the record, so later changes to the record do not reach the
// sprite. minSpeed_ is fixed here at half the creation speed, while initialSpeed_ can be replaced
// by resetSpeed.
MonsterSprite::MonsterSprite(Monster* monster, float speed, bool isShowcase)
    : monster_(monster),
      color_(monster ? monster->getColor() : engine::Color3B::black()),
      life_(monster ? monster->getLife() : 50),
      level_(monster ? battle::monsterScoreLevel(monster->getType(), monster->getColorType()) : 0),
      speed_(speed),
      initialSpeed_(speed),
      minSpeed_(speed * 0.5f),
      aramtureTime_(armatureTimeFor(speed)),
      isShowcase_(isShowcase)
{
}

MonsterSprite::~MonsterSprite() = default;

MonsterSprite* MonsterSprite::create(Monster* monster, const engine::Rect& bounds, engine::Node* parent, int zOrder,
                                     float speed, bool isShowcase)
{
    return battle::finishCreate(new MonsterSprite(monster, speed, isShowcase), bounds, parent, zOrder,
                                [](MonsterSprite& sprite) { return sprite.init(); });
}

bool MonsterSprite::init()
{
    if (!MINode::init()) return false;
    armature_ = MIArmature::create(kArmatureName, engine::Vec2(0.61674f, 0.593939f), this, getZOrder(), 1.f, true);
    if (armature_) {
        armature_->getAnimation()->playByIndex(kWalk);
        armature_->getAnimation()->setSpeedScale(aramtureTime_);
        armature_->getAnimation()->setEventHandler(
            [this](const engine::ArmatureEvent& event) { onMovementEvent(event); });
        const float bodyHeight = armature_->localBoundingBox().size.height;
        // Fits the body to the node's height: a body 300 high in a node 150 high is scaled by 0.5.
        if (bodyHeight > 0.f) armature_->setScale(getContentSize().height / bodyHeight);
        for (std::size_t i = 0; i < kColoredBones; ++i) coloredBones_[i] = armature_->getBone(kColoredBoneNames[i]);
        shadowBone_ = armature_->getBone(kShadowBone);
    }
    updateDataToUI();
    return true;
}

void MonsterSprite::move()
{
    schedule(&MonsterSprite::updatPositionSchedule);
}

void MonsterSprite::updatPositionSchedule(float)
{
    engine::Node* parent = getParent();
    if (!parent) return;
    const float fieldWidth = parent->getContentSize().width;
    // A step per call, independent of the elapsed time: speed 0.001 on a field 960 wide moves it
    // 0.96.
    const float x = getPositionX() - speed_ * fieldWidth;
    setPositionX(x);
    // In view begins a third of the scaled width beyond the right edge: 144 wide at scale 1.5 on a
    // 960 field gives 960 + 72 = 1032. The flag keeps the monster from being added to the list
    // twice.
    if (!isInView_ && x <= fieldWidth + std::fabs(getContentSize().width * getScaleX()) / 3.f) {
        isInView_ = true;
        if (GameMainLayer* battle = battleOf(this)) battle->getMonsterInViewArray()->addObject(this);
    }
    if (x <= kTurretLine * fieldWidth && !isDead_) {
        setPositionX(kTurretLine * fieldWidth);
        reduceLife(100);
        // Set whatever life is left after the 100, so that the line kills in any case and this
        // branch, with its attack on the turret, runs once while the death animation plays.
        isDead_ = true;
        showDead();
        if (GameMainLayer* battle = battleOf(this)) battle->monsterAttackBarbette();
    }
}

void MonsterSprite::playAnimation(int index)
{
    if (armature_) armature_->getAnimation()->playByIndex(index);
}

void MonsterSprite::setAnimationSpeedScale(float scale)
{
    if (armature_) armature_->getAnimation()->setSpeedScale(scale);
}

float MonsterSprite::animationSpeedScale() const
{
    return armature_ ? armature_->getAnimation()->getSpeedScale() : aramtureTime_;
}

bool MonsterSprite::isHeld() const
{
    return isStop_ || isBreakingFree_ || isDead_;
}

float MonsterSprite::currentSpeed() const
{
    return isPaused_ ? savedSpeed_ : speed_;
}

void MonsterSprite::setWalkingSpeed(float speed)
{
    // Bound, breaking free or dying, it stands whatever effect ends meanwhile; a paused monster
    // keeps the new speed aside for its resume.
    (isPaused_ ? savedSpeed_ : speed_) = isHeld() ? 0.f : speed;
}

float MonsterSprite::freedSpeed() const
{
    // Snow that began or ended while the monster was bound is taken into account here, since
    // speedCuted_ is read at the moment it walks on.
    return speedCuted_ ? initialSpeed_ * 0.5f : initialSpeed_;
}

void MonsterSprite::stop()
{
    if (isStop_) return;
    isStop_ = true;
    setWalkingSpeed(0.f);
    playAnimation(kBound);
}

void MonsterSprite::continueMove()
{
    if (!isStop_) return;
    isStop_ = false;
    playAnimation(kBreakFree);
    if (speedCuted_) setAnimationSpeedScale(animationSpeedScale() * 0.5f);
    // Without a body nothing reports the end of breaking free: walk on at once.
    isBreakingFree_ = armature_ || isShowcase_;
    // With isBreakingFree_ set this stores 0, and the end of the animation starts the walk;
    // without a body an ordinary monster gets its speed here.
    setWalkingSpeed(freedSpeed());
}

void MonsterSprite::speedCut()
{
    // A second storm would halve the speed again and lose the pointer to the first snow cloud.
    if (speedCuted_) return;
    speedCuted_ = true;
    // Halves the speed it finds, so effects add up: 0.0012 cut by light to 0.0004 becomes 0.0002.
    setWalkingSpeed(currentSpeed() * 0.5f);
    const float s = Utils::getRatioFrameHeight("snow_0.png", 0.5f, this);
    snowSprite_ = MISprite::createWithSpriteFrameName(
        "snow_0.png", engine::Rect(0.5f, 1.f - 0.5f * s + 0.2077922f * s, 0.5f, s), this, getZOrder() + 2, true);
    if (snowSprite_) {
        if (engine::Action* snowing = battle::framesForever("snow_%d.png", 6, 1.f / 12.f)) snowSprite_->runAction(snowing);
    }
    setAnimationSpeedScale(aramtureTime_ * 0.5f);
}

void MonsterSprite::speedUp()
{
    if (!speedCuted_) return;
    if (!isStop_) setAnimationSpeedScale(animationSpeedScale() * 2.f);
    speedCuted_ = false;
    setWalkingSpeed(initialSpeed_);
    if (snowSprite_) snowSprite_->removeFromParentAndCleanup(true);
    // The removed child may be destroyed, so the pointer must not outlive it.
    snowSprite_ = nullptr;
}

void MonsterSprite::speedCutedByLight()
{
    if (isSpeedCutByLight_) return;
    isSpeedCutByLight_ = true;
    setWalkingSpeed(currentSpeed() / 3.f);
}

void MonsterSprite::recoverSpeed()
{
    if (!isSpeedCutByLight_) return;
    isSpeedCutByLight_ = false;
    setWalkingSpeed(initialSpeed_);
}

void MonsterSprite::resetSpeed(float speed)
{
    // A monster created at 0.002 has a minimum of 0.001, so a request for 0.0004 gives 0.001. The
    // result becomes the new initial speed, to which the end of snow or light later returns.
    const float clamped = speed < minSpeed_ ? minSpeed_ : speed;
    // Cleared before setWalkingSpeed, which would otherwise put the speed into savedSpeed_ and
    // leave the monster standing.
    isPaused_ = false;
    initialSpeed_ = clamped;
    setWalkingSpeed(clamped);
    aramtureTime_ = armatureTimeFor(clamped);
    setAnimationSpeedScale(aramtureTime_);
    engine::log("Min_speed:%f-----speed:%f", static_cast<double>(minSpeed_), static_cast<double>(clamped));
}

void MonsterSprite::pause()
{
    // A second pause would save the 0 set by the first and lose the walking speed.
    if (isPaused_) return;
    isPaused_ = true;
    savedSpeed_ = speed_;
    speed_ = 0.f;
}

void MonsterSprite::resume()
{
    if (!isPaused_) return;
    isPaused_ = false;
    speed_ = savedSpeed_;
}

void MonsterSprite::reduceLife(int amount)
{
    life_ -= amount;
    // Out of life just marks it dead; the explosion is left to a separate showDead call. From 50,
    // a hit of 30 leaves 20 and a new colour, a hit of 50 leaves 0 and death.
    if (life_ < 1) {
        isDead_ = true;
        return;
    }
    if (isDead_) return;
    color_ = randomChangeColor(monster_ ? monster_->getColorType() : 0);
    updateDataToUI();
}

engine::Color3B MonsterSprite::randomChangeColor(int colorType)
{
    // A group without a second colour cannot give a new one; the monster keeps its colour.
    const engine::Array* group = Color::groupForType(colorType);
    // Looks for a different colour before drawing, because the loop below would never end in a
    // group that holds just the current one.
    bool another = false;
    if (group) {
        for (const engine::Ref* item : *group) {
            if (static_cast<const Color*>(item)->getColor() != color_) {
                another = true;
                break;
            }
        }
    }
    if (!another) {
        engine::log("MonsterSprite: no other colour of type %d to change to", colorType);
        return color_;
    }
    engine::Color3B next = Monster::randomColorByType(colorType);
    while (next == color_) next = Monster::randomColorByType(colorType);
    return next;
}

void MonsterSprite::setMonsterArmatureColor(const engine::Color3B& color)
{
    for (engine::Bone* bone : coloredBones_)
        if (bone) bone->setColor(color);
}

void MonsterSprite::updateDataToUI()
{
    setMonsterArmatureColor(color_);
}

void MonsterSprite::hideShadow()
{
    if (shadowBone_) shadowBone_->setOpacity(0);
}

void MonsterSprite::showDead()
{
    // An ordinary monster explodes at once. A showcase monster first breaks out of its vines, and
    // onMovementEvent then plays its death and the sound.
    if (!isShowcase_) {
        speed_ = 0.f;
        savedSpeed_ = 0.f;  // a resume does not set it walking again
        setAnimationSpeedScale(0.4f);
        playAnimation(kDeath);
        battle::playEffect(kExplodeSound);
    } else {
        playAnimation(kBreakFree);
    }
    if (!armature_) removeWithoutBody();
}

void MonsterSprite::removeWithoutBody()
{
    // An ordinary monster has already played the sound in showDead; for a showcase one the event
    // that would play it never comes without a body.
    if (isShowcase_) battle::playEffect(kExplodeSound);
    // Deferred because callers such as updatPositionSchedule still use the sprite after showDead
    // returns.
    scheduleOnce([this](float) { removeFromParentAndCleanup(true); }, 0.f, "removeWithoutBody");
}

void MonsterSprite::onMovementEvent(const engine::ArmatureEvent& event)
{
    if (event.type != engine::ArmatureEventType::LoopComplete) return;
    const std::string& name = event.movementID;
    if (name == kDeathMovement) {
        removeFromParentAndCleanup(true);
    } else if (name == kBoundMovement) {
        // Freezes the vines after one loop; the monster stays bound until continueMove plays
        // another animation.
        if (armature_) armature_->getAnimation()->pause();
    } else if (name == kBreakFreeMovement) {
        if (isShowcase_) {
            playAnimation(kDeath);
            battle::playEffect(kExplodeSound);
        } else {
            // Must be cleared before setWalkingSpeed, or isHeld would keep the speed at 0. A
            // monster that died or was bound again meanwhile is still held.
            isBreakingFree_ = false;
            playAnimation(kWalk);
            setWalkingSpeed(freedSpeed());
        }
    }
}

void MonsterSprite::setMonster(Monster* monster)
{
    // Replaces the record alone; colour, life and level keep the values taken at construction.
    monster_.reset(monster);
}
