/*
 * Moves a boss towards the turret, takes shots, props and plane skills against it, and plays the
 * fitting armature animations. A scheduled step walks it until it touches the turret and attacks.
 * From then on the animation-end events handled in onMovementEvent drive what follows: they bring
 * back the walk and its speed, end a stun, repeat the attack or remove the beaten boss. Animation
 * requests go through showAnimationByType, which filters them by the stun flag, the attack flag
 * and the battle's boss-dead flag, so those flags must be set in the right order around each call.
 * The parent has to be a GameMainLayer for movement, attacks and the dead flag to work.
 */
#include "battle/BossSprite.h"

#include <algorithm>

#include "battle/BarbetteSprite.h"
#include "battle/BattleNodes.h"
#include "battle/GameMainLayer.h"
#include "data/Boss.h"
#include "data/Color.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/armature/Armature.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MIArmature.h"
#include "mi/ui/MIProgressTimer.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Random.h"

namespace {

// onMovementEvent compares these names with the movement ID of an event, while play() starts
// animations by the Animation index. The armature data has to keep names and indices in step, or
// an animation ends without its follow-up.
constexpr const char* kAttackMovement = "attack";
constexpr const char* kHitByShotMovement = "attacked_by_bar";
constexpr const char* kDeathMovement = "failed";
constexpr const char* kHitByPropMovement = "attacked_by_pro";
constexpr const char* kDodgeMovement = "attacked_by_wrong_color";
constexpr const char* kHitByPlaneMovement = "attacked_by_plane";
constexpr const char* kStunnedMovement = "attacked_by_plane_2";
constexpr const char* kRecoverMovement = "recover";

constexpr const char* kCoverInFrames = "pro_cover_in_%d.png";
constexpr const char* kCoverShowingFrames = "pro_cover_showing_%d.png";
constexpr const char* kCoverOutFrames = "pro_cover_out_%d.png";

constexpr int kAfterImages = 5;
// One opacity per after-image, read as [i - 1] in shadowMove; the entry count must match
// kAfterImages.
constexpr std::uint8_t kAfterImageOpacity[kAfterImages] = {255, 205, 155, 105, 55};
constexpr float kAfterImageFade = 0.5f;
constexpr float kAttackSlowdown = 1.7f;

}  // namespace

// An unknown kind gives null; createBody then returns null and the boss goes on without a body.
const char* BossSprite::armatureNameFor(int kind)
{
    switch (kind) {
        case 0: return "Mask";
        case 1: return "SWORD";
        case 2: return "luoye";
        default: return nullptr;
    }
}

// The point is a fraction of the boss's own box, and shadowMove offsets its after-images from the
// same point.
engine::Vec2 BossSprite::armaturePointFor(int kind)
{
    switch (kind) {
        case 0: return {0.433036f, 0.334661f};
        case 1: return {0.462451f, 0.603865f};
        case 2: return {0.517073f, 0.529412f};
        default: return {0.5f, 0.5f};
    }
}

// A null boss gives kind 0, black and no life. maxLife_ is initialised from life_, which works
// because life_ is declared before it in the class. savedSpeed_ keeps the walking speed, so speed_
// can be set to 0 for a hit or a stun and restored later.
BossSprite::BossSprite(Boss* boss, float speed)
    : boss_(boss),
      type_(boss ? boss->getType() : 0),
      color_(boss ? boss->getColor() : engine::Color3B::black()),
      realColor_(Color::randomColorByType(11)),
      fakeColor_(Color::randomColorByType(11)),
      speed_(speed),
      savedSpeed_(speed),
      life_(boss ? boss->getLife() : 0.f),
      maxLife_(life_),
      princeTextureSpriteArray_(engine::Array::create())
{
}

BossSprite::~BossSprite() = default;

BossSprite* BossSprite::create(Boss* boss, float speed, const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    return battle::finishCreate(new BossSprite(boss, speed), bounds, parent, zOrder,
                                [](BossSprite& sprite) { return sprite.init(); });
}

bool BossSprite::init()
{
    if (!MINode::init()) return false;
    const engine::Vec2 point = armaturePointFor(type_);
    // finishCreate sets the z-order and the box before it calls init, so getZOrder() and the
    // content size used by createBody are already valid here.
    armature_ = createBody(this, point, getZOrder());
    if (!armature_) engine::log("BossSprite: no armature for boss kind %d; the boss has no body", type_);
    if (type_ == 2) {
        // The cover spans the whole box, lies one level above the body and stays hidden until a
        // plane skill stuns the boss.
        coverSprite_ = MISprite::createWithSpriteFrameName("pro_cover_in_0.png", engine::Rect(point.x, point.y, 1.f, 1.f),
                                                           this, getZOrder() + 1, true);
        if (coverSprite_) coverSprite_->setVisible(false);
    }
    if (armature_) {
        armature_->getAnimation()->playByIndex(kWalk);
        armature_->getAnimation()->setEventHandler(
            [this](const engine::ArmatureEvent& event) { onMovementEvent(event); });
    }
    buildLifeBar();
    schedule(&BossSprite::updatePosSchedule);
    refreash();
    return true;
}

// Shared by the real body and the after-images. The body is scaled until its height fills the box:
// one 400 high in a box of 200 gets scale 0.5. A height of 0 would divide by zero, so such a body
// keeps its scale.
engine::Armature* BossSprite::createBody(engine::Node* parent, const engine::Vec2& point, int z)
{
    const char* name = armatureNameFor(type_);
    if (!name) return nullptr;
    MIArmature* body = MIArmature::create(name, point, parent, z, 1.f, true);
    if (!body) return nullptr;
    const float bodyHeight = body->localBoundingBox().size.height;
    if (bodyHeight > 0.f) body->setScale(getContentSize().height / bodyHeight);
    return body;
}

void BossSprite::buildLifeBar()
{
    const engine::Rect bounds(0.5f, 1.05f, 0.8f, 0.05f);
    MISprite::create("boss_blood_bar_bg.png", bounds, this, getZOrder() + 1, true);
    lifeBar_ = MIProgressTimer::create("boss_blood_bar_inside.png", bounds, getZOrder() + 1, this,
                                       engine::ProgressTimerType::Bar, engine::Vec2(1.f, 0.f), engine::Vec2(0.f, 0.5f),
                                       true);
    if (lifeBar_) lifeBar_->setPercentage(100.f);
    // Only a life of exactly 5 or 7 gets dividing marks; any other value leaves the bar plain.
    const int segments = life_ == 5.f ? 5 : (life_ == 7.f ? 7 : 0);
    lifeBarMarks_ = segments > 0 ? segments - 1 : 0;
    for (int i = 1; i < segments; ++i) {
        // The bar is 0.8 wide around 0.5, so it starts at 0.1. With 5 segments the four inner
        // marks stand at 0.26, 0.42, 0.58 and 0.74.
        const float x = 0.1f + static_cast<float>(i) * 0.8f / static_cast<float>(segments);
        MISprite::create("boss_blood_bar_frame.png", engine::Rect(x, 1.05f, 0.016f, 0.05f), this, getZOrder() + 2,
                         true);
    }
}

void BossSprite::setBoss(Boss* boss)
{
    boss_.reset(boss);
}

// A null list is replaced by a new array.
void BossSprite::setPrinceTextureSpriteArray(engine::Array* list)
{
    princeTextureSpriteArray_.reset(list ? list : engine::Array::create());
}

// Null while the boss has no parent or one of another type, so callers test the result.
GameMainLayer* BossSprite::battle() const
{
    return dynamic_cast<GameMainLayer*>(getParent());
}

bool BossSprite::isBattleBossDead() const
{
    const GameMainLayer* field = battle();
    return field && field->getIsBossDead();
}

void BossSprite::play(int index)
{
    if (armature_) armature_->getAnimation()->playByIndex(index);
}

// A missing body or a bone the armature lacks is skipped without notice.
void BossSprite::setBoneColor(const char* bone, const engine::Color3B& color)
{
    if (!armature_) return;
    if (engine::Bone* found = armature_->getBone(bone)) found->setColor(color);
}

void BossSprite::refreash()
{
    switch (type_) {
        case 0:
            setBoneColor("hat", color_);
            setBoneColor("cloak", color_);
            break;
        case 1: setBoneColor("change", color_); break;
        case 2: {
            // The side is drawn again on every call, so any refresh, not only a shot, can swap the
            // halves.
            realColorLeft_ = Random::uniform() > 0.5;
            const engine::Color3B& left = realColorLeft_ ? realColor_ : fakeColor_;
            const engine::Color3B& right = realColorLeft_ ? fakeColor_ : realColor_;
            engine::log(realColorLeft_ ? "Left color is real." : "Right color is real.");
            setBoneColor("left_change_01", left);
            setBoneColor("left_change_02", left);
            setBoneColor("change_01", right);
            setBoneColor("change_02", right);
            break;
        }
        default: break;
    }
    // Life 3 of 5 shows as 60 percent; a maximum of 0 would divide by zero, so the bar is left
    // alone then.
    if (lifeBar_ && maxLife_ > 0.f) lifeBar_->setPercentage(life_ / maxLife_ * 100.f);
}

void BossSprite::updatePosSchedule(float)
{
    GameMainLayer* field = battle();
    if (!field) return;
    // speed_ is a fraction of the field's width per call, not per second: 0.001 on a field 1000
    // wide moves the boss 1 point to the left each time.
    const float x = getPositionX() - speed_ * field->getContentSize().width;
    setPositionX(x);
    const BarbetteSprite* turret = field->getBarbetteSprite();
    if (!turret) return;
    // The attack starts once the boss's position lies inside the turret's box. isAttacking_ lets
    // this happen a single time.
    if (!isAttacking_ && turret->boundingBox().containsPoint(getPosition())) {
        speed_ = 0.f;
        isAttacking_ = true;
        showAnimationByType(kAttack);
    }
    // A quarter of the boss's own width before the turret's x the walk is unscheduled, so a later
    // change of speed_ no longer moves the boss.
    if (!hasStopped_ && x <= turret->getPositionX() + 0.25f * getContentSize().width) {
        hasStopped_ = true;
        unschedule(&BossSprite::updatePosSchedule);
    }
}

void BossSprite::showAnimationByType(int type)
{
    // After the boss is marked dead nothing else plays, so further hits cannot restart or replace
    // the death animation.
    if (isBattleBossDead()) return;
    // During a stun only the stunned loop and the recovery get through. For kind 2 the cover
    // follows: a looping shimmer of 6 frames in one second, or 5 frames of 0.2 s that end with the
    // cover hidden.
    if (isStunned_) {
        if (type != kStunned && type != kRecover) return;
        play(type);
        if (type_ == 2 && type == kStunned) runCoverFrames(kCoverShowingFrames, 6, 1.f / 6.f, true, false);
        if (type_ == 2 && type == kRecover) runCoverFrames(kCoverOutFrames, 5, 0.2f, false, true);
        return;
    }
    if (type == kAttack) {
        // The flag stays set from the first attack on, so walks, hits and dodges no longer
        // interrupt the attacks; only death still does.
        isAttackPlaying_ = true;
        play(kAttack);
    } else if (type == kDeath) {
        // The battle learns of the death as the animation starts, not when it ends.
        if (GameMainLayer* field = battle()) field->setIsBossDead(true);
        play(kDeath);
        // Without a body no death animation reports its end.
        if (!armature_) scheduleOnce([this](float) { removeFromParentAndCleanup(true); }, 0.f, "removeWithoutBody");
    } else if (!isAttackPlaying_) {
        play(type);
    }
}

void BossSprite::attacted(const engine::Color3B& color)
{
    switch (type_) {
        case 0:
            // Kind 0 takes a new colour after every shot, right or wrong, whereas kind 1 changes
            // only after a right one.
            if (color == color_) {
                if (isFree()) showAnimationByType(kHitByShot);
                life_ -= 1.f;
            } else {
                dodge();
            }
            color_ = getDifferentColor(color_);
            break;
        case 1:
            if (color == color_) {
                if (!isAttacking_) showAnimationByType(kHitByShot);
                color_ = getDifferentColor(color_);
                life_ -= 1.f;
                // The flag keeps a second hit from scheduling the regeneration again while it
                // runs. At 0.5 life per second, one lost point is back after 2 seconds.
                if (!isRegenerating_) {
                    isRegenerating_ = true;
                    schedule(&BossSprite::regeneratesHPSchedule, kRegenerationInterval);
                }
            } else {
                dodge();
            }
            break;
        case 2:
            if (color == realColor_) {
                if (!isAttacking_) showAnimationByType(kHitByShot);
                life_ -= 1.f;
                // The boss stands still during the hit; onMovementEvent restores speed_ when that
                // animation ends.
                speed_ = 0.f;
            } else if (color != fakeColor_) {
                dodge();
            }
            // color_ itself is not changed for kind 2, so it is a fixed reference: the new real
            // colour avoids color_, and the decoy avoids the new real colour.
            realColor_ = getDifferentColor(color_);
            fakeColor_ = getDifferentColor(realColor_);
            break;
        default: break;
    }
    // Regeneration makes life fractional, so a hit can take it below zero (0.3 becomes -0.7);
    // hence the test is not for equality.
    if (life_ <= 0.f) {
        speed_ = 0.f;
        showAnimationByType(kDeath);
    }
    refreash();
}

void BossSprite::dodge()
{
    // Checked here as well as in showAnimationByType, because shadowMove would otherwise still
    // shift a dead, stunned or attacking boss.
    if (isBattleBossDead() || !isFree()) return;
    showAnimationByType(kDodge);
    shadowMove();
}

engine::Color3B BossSprite::getDifferentColor(const engine::Color3B& color) const
{
    const engine::Array* unlocked = Color::s_pDebloctingColorArray;
    if (!unlocked || unlocked->empty()) return color;
    // The random draw below repeats until it finds another colour, so this pass first makes sure
    // that one exists; without it a list holding just the current colour would loop for ever.
    bool another = false;
    for (const engine::Ref* item : *unlocked) {
        const auto* entry = static_cast<const Color*>(item);
        another = another || (entry && entry->getColor() != color);
    }
    if (!another) {
        engine::log("BossSprite: no unlocked colour other than the current one");
        return color;
    }
    engine::Color3B pick = color;
    while (pick == color) {
        if (const auto* entry = static_cast<const Color*>(unlocked->objectAtIndex(Random::index(unlocked->count()))))
            pick = entry->getColor();
    }
    return pick;
}

void BossSprite::regeneratesHPSchedule(float dt)
{
    // A step per interval, 0.5 life per second, also when frames are longer than the interval.
    const float step = kRegenerationStep * (dt > 0.f ? dt / kRegenerationInterval : 1.f);
    // A life of 0 or less is not raised, so regeneration cannot revive a beaten boss.
    if (life_ < maxLife_ && life_ > 0.f) life_ = std::min(life_ + step, maxLife_);
    if (life_ >= maxLife_ || life_ <= 0.f) {
        unschedule(&BossSprite::regeneratesHPSchedule);
        isRegenerating_ = false;
    }
    refreash();
}

// Positive while the boss is to the right of the turret. Without a field or turret it is 0, which
// makes shadowMove dash nowhere.
float BossSprite::getDisToBarbette() const
{
    const GameMainLayer* field = battle();
    const BarbetteSprite* turret = field ? field->getBarbetteSprite() : nullptr;
    return turret ? getPositionX() - turret->getPositionX() : 0.f;
}

void BossSprite::shadowMove()
{
    const float width = getContentSize().width;
    // With a width of 200 and the turret 60 away the dash is min(100, 60) = 60; once past the
    // turret the negative distance is clamped to 0, so the boss never jumps back.
    const float d = std::max(0.f, std::min(width / 2.f, getDisToBarbette()));
    setPositionX(getPositionX() - d);
    const engine::Vec2 point = armaturePointFor(type_);
    for (int i = 1; i <= kAfterImages && width > 0.f; ++i) {
        // The images are children and have already moved with the boss, so they are offset back to
        // the right by fractions of its width. For a dash of 60 and a width of 200 the offsets are
        // 0.06, 0.12 and so on up to 0.30, the last being where the dash began. The nearest image
        // is the most opaque.
        const engine::Vec2 at(point.x + static_cast<float>(i) * d / static_cast<float>(kAfterImages) / width, point.y);
        engine::Armature* image = createBody(this, at, getZOrder() - 1);
        if (!image) break;
        image->getAnimation()->playByIndex(kWalk);
        // Each image is frozen in a walking pose, then fades out and removes itself.
        image->getAnimation()->pause();
        image->setOpacity(kAfterImageOpacity[i - 1]);
        image->runAction(engine::Sequence::create(engine::FadeOut::create(kAfterImageFade), engine::RemoveSelf::create()));
    }
    scheduleOnce(&BossSprite::showMoveAnimationSchedule, 0.5f);
}

void BossSprite::showMoveAnimationSchedule(float)
{
    // A hit or a dodge still playing goes on: its end brings the walk back, and with it the speed
    // a hit took away; cutting it off here would leave the boss standing for good.
    if (armature_) {
        const int playing = armature_->getAnimation()->getCurrentMovementIndex();
        if (playing == kHitByShot || playing == kHitByProp || playing == kDodge) return;
    }
    showAnimationByType(kWalk);
}

void BossSprite::attackedByType(int type)
{
    if (type == kByProp) {
        showAnimationByType(kHitByProp);
        return;
    }
    // A second plane hit during a stun, or one after the attacks have begun, has no effect.
    if (type != kByPlane || isStunned_ || isAttackPlaying_) return;
    speed_ = 0.f;
    showAnimationByType(kHitByPlane);
    // Polls the battle until the plane skill is over and then asks for the recovery.
    schedule(&BossSprite::checkIsPlaneShowingSkillSchedule);
    // Set only after the hit animation has been requested, since showAnimationByType refuses it
    // for a stunned boss.
    isStunned_ = true;
    if (type_ == 2 && coverSprite_) {
        coverSprite_->setVisible(true);
        coverSprite_->stopAllActions();
        engine::Action* coming = battle::framesOnce(kCoverInFrames, 5, 0.2f);
        auto* done = engine::CallFunc::create([this] { coverShowEndCallback(); });
        // framesOnce returns null when no frame is loaded; the callback then runs alone, so the
        // looping cover is still requested.
        if (coming) {
            coverSprite_->runAction(engine::Sequence::create(static_cast<engine::FiniteTimeAction*>(coming), done));
        } else {
            coverSprite_->runAction(done);
        }
    }
}

void BossSprite::coverShowEndCallback()
{
    runCoverFrames(kCoverShowingFrames, 6, 1.f / 6.f, true, false);
}

void BossSprite::runCoverFrames(const char* pattern, int count, float delay, bool forever, bool hideAfter)
{
    if (!coverSprite_) return;
    // Stopping the earlier actions also drops a pending hide callback, which could otherwise make
    // the newly shown cover vanish.
    coverSprite_->stopAllActions();
    coverSprite_->setVisible(true);
    if (forever) {
        if (engine::Action* loop = battle::framesForever(pattern, count, delay)) coverSprite_->runAction(loop);
        return;
    }
    engine::Action* once = battle::framesOnce(pattern, count, delay);
    engine::Sprite* cover = coverSprite_;
    auto* after = engine::CallFunc::create([cover, hideAfter] {
        if (hideAfter) cover->setVisible(false);
    });
    if (once) {
        coverSprite_->runAction(engine::Sequence::create(static_cast<engine::FiniteTimeAction*>(once), after));
    } else {
        coverSprite_->runAction(after);
    }
}

void BossSprite::checkIsPlaneShowingSkillSchedule(float)
{
    const GameMainLayer* field = battle();
    // A boss without a battle counts the skill as finished, so the polling ends.
    if (field && field->isPlaneShowingSkill()) return;
    unschedule(&BossSprite::checkIsPlaneShowingSkillSchedule);
    showAnimationByType(kRecover);
}

void BossSprite::onMovementEvent(const engine::ArmatureEvent& event)
{
    // Reacts to the end of a movement or of one of its loops; other events are ignored.
    if (event.type != engine::ArmatureEventType::LoopComplete && event.type != engine::ArmatureEventType::Complete)
        return;
    const std::string& name = event.movementID;
    if (name == kHitByShotMovement || name == kHitByPropMovement || name == kDodgeMovement) {
        showAnimationByType(kWalk);
        speed_ = savedSpeed_;
    } else if (name == kAttackMovement) {
        attackEnded();
    } else if (name == kDeathMovement) {
        if (GameMainLayer* field = battle()) field->setIsBossDead(true);
        removeFromParentAndCleanup(true);
    } else if (name == kHitByPlaneMovement) {
        // The plane hit leads into the stunned animation, which passes the stun filter because
        // isStunned_ is set by now.
        showAnimationByType(kStunned);
    } else if (name == kStunnedMovement && isStunned_) {
        // The stun is over before the skill: the cover goes now, and the skill's end no longer
        // asks for a recovery over the walking boss.
        runCoverFrames(kCoverOutFrames, 5, 0.2f, false, true);
        endStun();
    } else if (name == kRecoverMovement) {
        // The skill ended first; the recovery has taken the cover away.
        if (isStunned_) {
            endStun();
        } else {
            showAnimationByType(kWalk);
        }
    }
}

void BossSprite::endStun()
{
    // Cleared first, because showAnimationByType would reject the walk requested below while the
    // boss still counts as stunned.
    isStunned_ = false;
    unschedule(&BossSprite::checkIsPlaneShowingSkillSchedule);
    speed_ = savedSpeed_;
    showAnimationByType(kWalk);
}

void BossSprite::attackEnded()
{
    engine::ArmatureAnimation* animation = armature_ ? armature_->getAnimation() : nullptr;
    // Divides the current scale, so the slowdown builds up: from 1 to about 0.59 after one attack
    // and 0.35 after two.
    if (animation) animation->setSpeedScale(animation->getSpeedScale() / kAttackSlowdown);
    unschedule(&BossSprite::updatePosSchedule);
    GameMainLayer* field = battle();
    if (!field) return;
    // The cover is tested before this attack removes one. With two covers, the first two attacks
    // each cost one and the third, finding none, ends the game.
    if (!field->isBarbetteHaveProCover()) {
        if (animation) animation->pause();
        field->attactedByBoss(type_);
        showAnimationByType(kWin);
        field->showGameOverDialog();
        return;
    }
    showAnimationByType(kAttack);
    field->showBarbetteCoverExp();
}
