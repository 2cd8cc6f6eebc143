/*
 * Moves, hops, scales and turns a node by interpolation. At start each action reads the node's
 * current value and, where the change is not given, works it out; update(t) then writes the start
 * plus the change times t. Since each write is absolute, rounding does not build up, but changes
 * made elsewhere to the same property during the run are overwritten. clone() and reverse() build
 * new actions from the constructor values, not from the state of a run.
 */
#include "engine/actions/ActionTransform.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// --- move -------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const
{
    return create(getDuration(), delta_);
}

MoveBy* MoveBy::reverse() const
{
    return create(getDuration(), -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // start_ is known only once MoveBy's start has run, so the order matters. From (10, 0) to (50,
    // 20) the delta becomes (40, 20), and the inherited update() does the rest.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const
{
    return create(getDuration(), end_);
}

// --- jump -------------------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, unsigned int jumps)
{
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t)
{
    if (!target_) return;
    // Each hop is a parabola over its share of the time; t = 1 lands exactly on the end.
    float hop = t >= 1.f ? 0.f : std::fmod(t * static_cast<float>(jumps_), 1.f);
    // The factor 4 * hop * (1 - hop) peaks at 1 halfway, so height_ is the top of each hop. With
    // height 100 and two jumps, t = 0.25 gives hop 0.5 and lift 100, and t = 0.5 gives hop 0, back
    // on the straight line. Zero jumps keep hop at 0, which makes a plain move.
    float lift = height_ * 4.f * hop * (1.f - hop);
    target_->setPosition(start_ + Vec2{delta_.x * t, delta_.y * t + lift});
}

JumpBy* JumpBy::clone() const
{
    return create(getDuration(), delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const
{
    // Only the travel is negated; the hops still go up on the way back.
    return create(getDuration(), -delta_, height_, jumps_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, unsigned int jumps)
{
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Replaces the zero delta given at construction, using the start_ that JumpBy has just read.
    delta_ = end_ - start_;
}

JumpTo* JumpTo::clone() const
{
    return create(getDuration(), end_, height_, jumps_);
}

// --- scale ------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t)
{
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::clone() const
{
    return create(getDuration(), endX_, endY_);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target)
{
    // Calls ActionInterval's start and not ScaleTo's, which would take the factors for end scales.
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // endX_/endY_ hold the factors.
    deltaX_ = startX_ * endX_ - startX_;
    // At scale 2 a factor of 1.5 gives a delta of 1 and an end scale of 3; the inherited
    // ScaleTo::update() applies it.
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::clone() const
{
    return create(getDuration(), endX_, endY_);
}

ScaleBy* ScaleBy::reverse() const
{
    // A zero factor has no inverse, so the result can be null. Otherwise a factor of 4 becomes
    // 0.25.
    if (endX_ == 0.f || endY_ == 0.f) return nullptr;
    return create(getDuration(), 1.f / endX_, 1.f / endY_);
}

// --- rotate -----------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees)
{
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Drops whole turns: a node at 725 degrees starts from 5, which looks the same.
    start_ = std::fmod(target->getRotation(), 360.f);
    delta_ = end_ - start_;
    delta_ = std::fmod(delta_, 360.f);
    // The fmod above leaves less than a full turn, so one correction is enough to land in
    // -180..180. From 350 to 10 the difference of -340 becomes 20, and the rotation ends at 370,
    // the same heading as 10.
    if (delta_ > 180.f) delta_ -= 360.f;
    if (delta_ < -180.f) delta_ += 360.f;
}

void RotateTo::update(float t)
{
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const
{
    return create(getDuration(), end_);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    // Nothing is wrapped here: 720 degrees makes two full turns, and the node keeps the total.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const
{
    return create(getDuration(), delta_);
}

RotateBy* RotateBy::reverse() const
{
    return create(getDuration(), -delta_);
}

}  // namespace engine
