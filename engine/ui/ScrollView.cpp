/*
 * Shows a container node through a fixed window and moves it by touch, by glide or by animation.
 * The content offset is simply the container's position, and setOffsetNow is the one place that
 * changes it and tells the delegate. A drag records its last step in scrollDistance_; when the
 * finger lifts, deaccelerateScrolling repeats that step, shrinking it, and relocateContainer
 * brings the content back within its limits. Glide and animation are scheduled callbacks, and
 * stopGliding must end both before something else takes over the offset.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScissorScope.h"

namespace engine {

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create(Size viewSize, Node* container)
{
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    return autoreleased(view);
}

bool ScrollView::init()
{
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(Size viewSize, Node* container)
{
    if (!Layer::init()) return false;
    touches_.reserve(2);
    setContainer(container ? container : Node::create());
    // Only the container made here gets the view's size; one passed in keeps its own.
    if (!container) container_->setContentSize(viewSize);
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setViewSize(Size size)
{
    viewSize_ = size;
    // Calls Layer's version by name, so no override in this class is entered.
    Layer::setContentSize(size);
}

void ScrollView::setContainer(Node* container)
{
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->setIgnoreAnchorPointForPosition(false);
    // With a zero anchor that is not ignored, the position is the container's lower left corner,
    // which the offset arithmetic relies on.
    container_->setAnchorPoint(Vec2());
    addChild(container_);
}

void ScrollView::setContainerSize(Size size)
{
    // Leaves the offset alone. After the content shrinks it may lie outside the limits until
    // relocateContainer runs.
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContainerSize() const
{
    return container_ ? container_->getContentSize() : Size();
}

Vec2 ScrollView::getContentOffset() const
{
    return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::maxContainerOffset() const
{
    return Vec2();
}

Vec2 ScrollView::minContainerOffset() const
{
    Size content = getContainerSize();
    float sx = container_ ? container_->getScaleX() : 1.f;
    float sy = container_ ? container_->getScaleY() : 1.f;
    // A view 200 high over content 500 high gives -300: y runs from -300, where the content's top
    // shows, to 0, where its bottom does. Content only 120 high gives +80, the offset that puts
    // its top at the view's top.
    return {viewSize_.width - content.width * sx, viewSize_.height - content.height * sy};
}

Vec2 ScrollView::clampedOffset(Vec2 offset) const
{
    Vec2 min = minContainerOffset();
    // Content shorter than the view: its start (left, top) lines up with the view's.
    offset.x = min.x >= 0 ? 0.f : std::clamp(offset.x, min.x, 0.f);
    offset.y = min.y >= 0 ? min.y : std::clamp(offset.y, min.y, 0.f);
    return offset;
}

bool ScrollView::isInBounds(Vec2 offset) const
{
    Vec2 c = clampedOffset(offset);
    // The tolerance keeps float rounding from counting as out of bounds.
    return std::fabs(c.x - offset.x) < 1e-3f && std::fabs(c.y - offset.y) < 1e-3f;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    stopGliding();
    // A view that can bounce accepts an offset beyond its limits here; otherwise it is clamped.
    // The animated path above does not clamp.
    setOffsetNow(bounceable_ ? offset : clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds)
{
    stopGliding();
    // Written as a negation so that NaN is caught as well as zero and negative times.
    if (!(seconds > 0)) {
        setOffsetNow(offset);
        return;
    }
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationDuration_ = seconds;
    animationElapsed_ = 0;
    schedule(&ScrollView::performAnimatedScroll);
}

void ScrollView::performAnimatedScroll(float dt)
{
    animationElapsed_ += dt;
    float t = std::min(1.f, animationElapsed_ / animationDuration_);
    // Ends the animation when rounding in the summed steps leaves it a hair short of its duration.
    if (animationElapsed_ + 1e-4f >= animationDuration_) t = 1;
    if (t >= 1) {
        // Comes before the last move, because that move calls the delegate, which may start a new
        // animation; unscheduling afterwards would cancel it.
        unschedule(&ScrollView::performAnimatedScroll);
        setOffsetNow(animationTo_);
        return;
    }
    // Halfway through the time (t = 0.5), three quarters of the way is done.
    float eased = 1 - (1 - t) * (1 - t);  // quick start, gentle arrival
    setOffsetNow(animationFrom_ + (animationTo_ - animationFrom_) * eased);
}

void ScrollView::stopGliding()
{
    unschedule(&ScrollView::deaccelerateScrolling);
    unschedule(&ScrollView::performAnimatedScroll);
}

void ScrollView::setOffsetNow(Vec2 offset)
{
    if (!container_) return;
    container_->setPosition(offset);
    didScroll();
}

void ScrollView::didScroll()
{
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::relocateContainer(bool animated)
{
    Vec2 current = getContentOffset();
    Vec2 target = clampedOffset(current);
    // Nothing is scheduled, and the delegate hears nothing, when the offset is already within its
    // limits.
    if (target == current) return;
    if (animated) {
        setContentOffsetInDuration(target, kBounceDuration);
    } else {
        stopGliding();
        setOffsetNow(target);
    }
}

void ScrollView::deaccelerateScrolling(float)
{
    // A new drag owns the offset, so the glide gives way.
    if (dragging_) {
        unschedule(&ScrollView::deaccelerateScrolling);
        return;
    }
    // The step is a distance per call and is not scaled by the frame time.
    Vec2 offset = getContentOffset() + scrollDistance_;
    Vec2 clamped = clampedOffset(offset);
    // Judged on the offset before clamping, so a view that cannot bounce also notices that it has
    // hit an end.
    bool outside = !isInBounds(offset);
    if (!bounceable_ && outside) {
        offset = clamped;
        // With no step left, the stop test below succeeds in this same call.
        scrollDistance_ = Vec2();
    }
    // Past an end the content slows much faster, then comes back.
    scrollDistance_ = scrollDistance_ * (outside ? kDecelerationRate * 0.5f : kDecelerationRate);
    setOffsetNow(offset);
    // Both axes must be slow. The glide then ends, and content left past an end is animated back.
    if (std::fabs(scrollDistance_.x) <= kStopSpeed && std::fabs(scrollDistance_.y) <= kStopSpeed) {
        unschedule(&ScrollView::deaccelerateScrolling);
        relocateContainer(true);
    }
}

Vec2 ScrollView::filterDirection(Vec2 v) const
{
    if (direction_ == ScrollViewDirection::Horizontal) v.y = 0;
    if (direction_ == ScrollViewDirection::Vertical) v.x = 0;
    return v;
}

Rect ScrollView::getViewRect() const
{
    AffineTransform toWorld = nodeToWorldTransform();
    return toWorld.apply(Rect(Vec2(), viewSize_));
}

bool ScrollView::hasVisibleAncestors() const
{
    // A hidden ancestor does not change this node's own flag, so touches have to check the whole
    // chain.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    return true;
}

bool ScrollView::onTouchBegan(Touch* touch)
{
    if (!isVisible() || !hasVisibleAncestors() || !container_) return false;
    if (touches_.size() >= 2) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    if (std::find(touches_.begin(), touches_.end(), touch) != touches_.end()) return false;
    touches_.push_back(touch);
    if (touches_.size() == 1) {
        stopGliding();
        // Measured in the view's space, not the container's, which moves with the drag and would
        // distort the next step.
        touchPoint_ = convertTouchToNodeSpace(touch);
        scrollDistance_ = Vec2();
        dragging_ = true;
        touchMoved_ = false;
    } else {
        // A second finger ends the drag; there is no pinch zoom.
        dragging_ = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    if (touches_.size() != 1 || touches_.front() != touch || !dragging_) return;
    Vec2 point = convertTouchToNodeSpace(touch);
    // Filtered before the threshold test, so a sideways move in a vertical view remains a press.
    Vec2 move = filterDirection(point - touchPoint_);
    if (!touchMoved_) {
        // touchPoint_ is not updated here, so small moves add up until they pass the threshold.
        if (move.length() <= kMoveThreshold) return;  // still a press
        // Past the threshold: a drag from here on, without a jump by the threshold's distance.
        touchMoved_ = true;
        touchPoint_ = point;
        return;
    }
    touchPoint_ = point;
    // The latest step is kept as the starting speed of the glide.
    scrollDistance_ = move;
    Vec2 offset = getContentOffset() + move;
    setOffsetNow(bounceable_ ? offset : clampedOffset(offset));
}

void ScrollView::onTouchEnded(Touch* touch)
{
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it == touches_.end()) return;
    // Read before the erase, which changes the count. It is false once a second finger has ended
    // the drag, so such a touch starts no glide.
    const bool wasDragging = touches_.size() == 1 && dragging_;
    touches_.erase(it);
    if (wasDragging) {
        if (touchMoved_) {
            schedule(&ScrollView::deaccelerateScrolling);
        } else {
            relocateContainer(true);
        }
    }
    if (touches_.empty()) {
        // Must be cleared before the first glide step, which would otherwise take it for a new
        // drag and stop.
        dragging_ = false;
        touchMoved_ = false;
        // Catches the end of a two-finger touch, where no glide was started but the content may
        // lie past an end.
        if (!isDecelerating() && !isAnimatingOffset()) relocateContainer(true);
    }
}

void ScrollView::onTouchCancelled(Touch* touch)
{
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it == touches_.end()) return;
    // Unlike a normal end, this starts no glide; the content just returns to its limits once no
    // finger is left.
    touches_.erase(it);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
        relocateContainer(true);
    }
}

void ScrollView::onExit()
{
    // A touch left in the list would still count towards the limit of two when the view is entered
    // again.
    touches_.clear();
    dragging_ = false;
    touchMoved_ = false;
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer)
{
    if (!isVisible() || !clippingToBounds_) {
        Layer::visit(renderer);
        return;
    }
    // Built from the parent's transform and this node's current one, because it is needed before
    // Layer::visit runs.
    const AffineTransform toWorld =
        getParent() ? nodeToParentTransform().concat(getParent()->worldTransform()) : nodeToParentTransform();
    // A local that lives until the function returns, so it spans the whole visit of the children.
    ScissorScope clip(renderer, toWorld.apply(Rect(Vec2(), viewSize_)));
    Layer::visit(renderer);
}

}  // namespace engine
