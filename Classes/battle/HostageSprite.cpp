/*
 * Walks a hostage from the right of the field to the left and removes it once it is out of sight.
 * A repeating position update drives both kinds: the discolouring one changes colour on a timer
 * until it passes the turret, the primary one runs in, falls, gets up, walks on, rests at the safe
 * line and runs off. Animation events finish what the update cannot: the end of the relief
 * movement sets the final run going, and the end of the death movement removes the sprite. The
 * battle layer is reached through the parent and its hostage lists are kept in step as a hostage
 * becomes safe or leaves.
 */
#include "battle/HostageSprite.h"

#include "battle/BarbetteSprite.h"
#include "battle/BattleNodes.h"
#include "battle/GameMainLayer.h"
#include "data/Hostage.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/armature/Armature.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "mi/ui/MIArmature.h"
#include "mi/ui/MIProgressTimer.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Random.h"

namespace {

constexpr const char* kArmatureName = "Hostage";
// The one bone that refresh() tints with the hostage's colour.
constexpr const char* kColoredBone = "Layer26";
constexpr const char* kDeathMovement = "dead";
constexpr const char* kReliefMovement = "sweat";
constexpr const char* kWrongType = "Hostage's type was wrong.";
// Where the neutral hostage falls, and where it is safe (fractions of the field's width).
constexpr float kFallLine = 0.8f;
constexpr float kSafeLine = 0.3f;
// Multipliers on the walking speed: the first two apply to the primary hostage before and after
// the fall line, the next to the discolouring one once safe, the last to the primary one's final
// run.
constexpr float kEntryFactor = 5.f;
constexpr float kInsideFactor = 0.5f;
constexpr float kDiscolorSafeFactor = 3.f;
constexpr float kPrimaryRunOffFactor = 4.f;

}  // namespace

// A null record gives a black discolouring hostage. Type and colour are copied here, so
// setHostage() later swaps the record without changing either.
HostageSprite::HostageSprite(Hostage* hostage)
    : hostage_(hostage),
      type_(hostage ? hostage->getType() : kDiscolor),
      color_(hostage ? hostage->getColor() : engine::Color3B::black())
{
}

HostageSprite::~HostageSprite() = default;

HostageSprite* HostageSprite::create(Hostage* hostage, const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    return battle::finishCreate(new HostageSprite(hostage), bounds, parent, zOrder,
                                [](HostageSprite& sprite) { return sprite.init(); });
}

bool HostageSprite::init()
{
    if (!MINode::init()) return false;
    // The armature is scaled for a screen 960 wide; at 1920 it is drawn at twice the size.
    const float screenScale = engine::Director::shared().getWinSize().width / 960.f;
    armature_ = MIArmature::create(kArmatureName, engine::Vec2(0.5f, 0.5f), this, getZOrder(), screenScale, true);
    if (!armature_) engine::log("HostageSprite: no \"%s\" armature; the hostage has no body", kArmatureName);

    if (type_ == kDiscolor) {
        schedule(&HostageSprite::randomChangeColorSchedule, kColorChangeInterval);
        const engine::Rect barBounds(0.5f, 1.1f, 0.7f, 0.05f);
        MISprite::create("plane_energy_bar_bg.png", barBounds, this, getZOrder(), true);
        countdownBar_ = MIProgressTimer::create("plane_energy_bar.png", barBounds, getZOrder(), this,
                                                engine::ProgressTimerType::Bar, engine::Vec2(1.f, 0.f),
                                                engine::Vec2(0.f, 0.5f), true);
        restartCountdown();
        playAnimation(kWalk);
    } else if (type_ == kPrimary) {
        playAnimation(kRun);
    } else {
        engine::log("%s", kWrongType);
        playAnimation(kWalk);
    }
    if (armature_) {
        armature_->getAnimation()->setEventHandler(
            [this](const engine::ArmatureEvent& event) { onMovementEvent(event); });
    }
    refresh();
    // A hostage of a wrong type is scheduled too, but updatePosSchedule() has no walk for it and
    // it stays where it is.
    schedule(&HostageSprite::updatePosSchedule);
    return true;
}

void HostageSprite::setHostage(Hostage* hostage)
{
    hostage_.reset(hostage);
}

// Null while the sprite is detached or its parent is another kind of node, so callers test the
// result.
GameMainLayer* HostageSprite::battle() const
{
    return dynamic_cast<GameMainLayer*>(getParent());
}

void HostageSprite::playAnimation(int index)
{
    if (armature_) armature_->getAnimation()->playByIndex(index);
}

void HostageSprite::refresh()
{
    if (type_ != kDiscolor && type_ != kPrimary) {
        engine::log("%s", kWrongType);
        return;
    }
    if (!armature_) return;
    if (engine::Bone* bone = armature_->getBone(kColoredBone)) bone->setColor(color_);
}

void HostageSprite::showDead()
{
    speed_ = 0.f;
    // A hostage killed on the ground must not get up again when its fall runs on.
    if (armature_) armature_->stopAllActions();
    // The end of this movement reaches onMovementEvent(), which removes the sprite.
    playAnimation(kDeath);
    // Without a body no death animation reports its end.
    if (!armature_) scheduleOnce([this](float) { removeFromParentAndCleanup(true); }, 0.f, "removeWithoutBody");
}

void HostageSprite::speedCut()
{
    // The flag keeps repeated cuts from halving the speed again and again.
    if (isSpeedCutted_) return;
    speed_ *= 0.5f;
    isSpeedCutted_ = true;
}

void HostageSprite::speedUp()
{
    if (!isSpeedCutted_) return;
    // Restored from the base speed, not doubled, so a stopped hostage stays at 0. The cleared flag
    // then lets continueMove() return it to full speed.
    speed_ = isStop_ ? 0.f : baseSpeed_;
    isSpeedCutted_ = false;
}

void HostageSprite::continueMove()
{
    if (!isStop_) return;
    isStop_ = false;
    speed_ = isSpeedCutted_ ? baseSpeed_ * 0.5f : baseSpeed_;
}

engine::Color3B HostageSprite::getDifferentColor(GameMainLayer* field) const
{
    if (!field) return color_;
    const std::vector<engine::Color3B>& colors = field->getMonsterInViewColorsArray();
    // The redraw loop below ends only if some colour in view differs from the current one, so this
    // must be known first.
    bool another = false;
    for (const engine::Color3B& color : colors) another = another || color != color_;
    if (!another) return color_;
    engine::Color3B pick = colors[Random::index(colors.size())];
    while (pick == color_) pick = colors[Random::index(colors.size())];
    return pick;
}

void HostageSprite::randomChangeColorSchedule(float)
{
    GameMainLayer* field = battle();
    if (!field) return;
    // With fewer than two colours in view there is nothing to alternate between, and the hostage
    // turns black.
    if (field->getMonsterInViewColorsArray().size() < 2) {
        color_ = engine::Color3B::black();
    } else {
        color_ = getDifferentColor(field);
    }
    // Still entering: nobody could tell its colour from the monsters' yet.
    const float width = field->getContentSize().width;
    // In a field 960 wide, a hostage 100 wide stays black down to x = 810.
    if (getPositionX() >= width - 1.5f * getContentSize().width) color_ = engine::Color3B::black();
    // Refills the bar on each change, which keeps it in step with the colour timer.
    restartCountdown();
    refresh();
}

void HostageSprite::restartCountdown()
{
    countdownElapsed_ = 0.f;
    if (countdownBar_) countdownBar_->setPercentage(100.f);
}

void HostageSprite::runCountdown(float dt)
{
    // Driven by the walk's own frames rather than a new action every change: nothing allocated.
    if (!countdownBar_) return;
    countdownElapsed_ += dt;
    // A quarter of the interval gone leaves 75 percent. A late tick can overshoot the interval,
    // hence the floor at 0.
    const float left = 1.f - countdownElapsed_ / kColorChangeInterval;
    countdownBar_->setPercentage(100.f * (left > 0.f ? left : 0.f));
}

void HostageSprite::updatePosSchedule(float dt)
{
    const engine::Node* parent = getParent();
    if (!parent) return;
    const float fieldWidth = parent->getContentSize().width;
    if (type_ == kDiscolor) {
        // The countdown comes before the walk, because the walk may take the sprite off the field.
        runCountdown(dt);
        walkDiscolor(fieldWidth);
    } else if (type_ == kPrimary) {
        walkPrimary(fieldWidth);
    }
}

void HostageSprite::walkDiscolor(float fieldWidth)
{
    // Speed is a fraction of the field's width per call, not per second: 0.001 in a field 960 wide
    // moves it 0.96.
    const float x = getPositionX() - speed_ * fieldWidth;
    setPositionX(x);
    GameMainLayer* field = battle();
    const BarbetteSprite* turret = field ? field->getBarbetteSprite() : nullptr;
    // Passing the turret counts once. From then on the colour timer is off and the hostage stays
    // black, leaves the list and the count, and runs at three times its speed.
    if (!isHostageSafe_ && turret && x < turret->getPositionX()) {
        isHostageSafe_ = true;
        unschedule(&HostageSprite::randomChangeColorSchedule);
        color_ = engine::Color3B::black();
        refresh();
        // Keeps the sprite alive in case the list held the last reference; the lines below still
        // use its members.
        const engine::RefPtr<HostageSprite> hold(this);
        field->getDiscolorHostagesArray()->removeObject(this);
        field->setCurrentDiscolorHostage(field->getCurrentDiscolorHostage() - 1);
        playAnimation(kRun);
        speed_ *= kDiscolorSafeFactor;
    }
    if (x < -getContentSize().width / 2.f) leaveField();
}

// Works in three stretches. In a field 960 wide it runs in at five times its speed down to x =
// 768, falls there once and walks at half speed to 288, then stops for the relief movement.
void HostageSprite::walkPrimary(float fieldWidth)
{
    float x = getPositionX();
    if (x > kFallLine * fieldWidth) {
        setPositionX(x - speed_ * kEntryFactor * fieldWidth);
        return;
    }
    if (x > kSafeLine * fieldWidth) {
        if (!isHostageComeIn_) {
            fall();
            return;
        }
        x -= speed_ * kInsideFactor * fieldWidth;
        setPositionX(x);
        if (x < -getContentSize().width / 2.f) leaveField();
        return;
    }
    if (!isHostageSafe_) {
        isHostageSafe_ = true;
        playAnimation(kRelief);
        // The update keeps running but moves nothing at speed 0, until onMovementEvent() sets the
        // run-off speed.
        speed_ = 0.f;
        if (GameMainLayer* field = battle())
            field->unschedule(&GameMainLayer::checkMonsterCollideWidthPrimaryHostageSchedule);
        return;
    }
    // The inside factor applies to the run-off as well: four times the base speed, halved, is
    // twice the base speed per call.
    x -= speed_ * kInsideFactor * fieldWidth;
    setPositionX(x);
    if (x < -getContentSize().width / 2.f) leaveField();
}

void HostageSprite::fall()
{
    isHostageComeIn_ = true;
    // Without a body there is no fall to watch: it walks on at once.
    if (!armature_) return;
    // The walk is suspended during the fall; the last step of the sequence schedules it again.
    unschedule(&HostageSprite::updatePosSchedule);
    playAnimation(kFall);
    const float s = armature_->getAnimation()->getSpeedScale();
    const float width = armature_->boundingBox().size.width;
    // The sequence runs on the armature, so showDead() can cancel it together with the pending
    // walk. Only the body slides, by a fifth of its width; the sprite's own position stays. With a
    // speed scale of 1 it takes 0.5 + 0.2 + 1 = 1.7 seconds.
    armature_->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(s * 0.5f, engine::Vec2(-0.2f * width, 0.f)), 0.5f),
        engine::CallFunc::create([this] { armature_->getAnimation()->pause(); }), engine::DelayTime::create(0.2f),
        engine::CallFunc::create([this] { playAnimation(kGetUp); }), engine::DelayTime::create(s),
        engine::CallFunc::create([this] {
            playAnimation(kWalk);
            schedule(&HostageSprite::updatePosSchedule);
        })));
}

void HostageSprite::leaveField()
{
    // The lists and the parent may hold the last references, so this one keeps the sprite valid
    // until the end of the function.
    const engine::RefPtr<HostageSprite> hold(this);
    if (GameMainLayer* field = battle()) {
        // Both lists are tried, so this works for either type without testing it.
        field->getPrimaryHostageArray()->removeObject(this);
        field->getDiscolorHostagesArray()->removeObject(this);
    }
    removeFromParentAndCleanup(true);
}

void HostageSprite::onMovementEvent(const engine::ArmatureEvent& event)
{
    // Looping and single movements report their end differently, and both count here.
    if (event.type != engine::ArmatureEventType::LoopComplete && event.type != engine::ArmatureEventType::Complete)
        return;
    if (event.movementID == kReliefMovement) {
        speed_ = baseSpeed_ * kPrimaryRunOffFactor;
        playAnimation(kRun);
        // Empties the whole list of primary hostages, not just this one's entry.
        if (GameMainLayer* field = battle()) field->getPrimaryHostageArray()->removeAllObjects();
    } else if (event.movementID == kDeathMovement) {
        // Comes last, since the sprite may be destroyed by it and no member is used afterwards.
        removeFromParentAndCleanup(true);
    }
}
