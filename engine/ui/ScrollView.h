#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;
class Touch;

enum class ScrollViewDirection { Horizontal = 0, Vertical = 1, Both = 2 };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// A clipped viewport of `viewSize` points over a content node (the container). The container's
// position is the content offset: (0, 0) shows the container's bottom-left corner at the view's
// bottom-left; scrolling towards the content's end makes the offset negative.
//
// Touch: one targeted handler at priority -128 that swallows what it claims (touches that begin
// inside the visible view). A touch drags the content only once it has moved more than
// kMoveThreshold points; a touch that never got that far is a press for subclasses to handle
// (isTouchMoved() stays false). Releasing after a drag lets the content glide on and slow
// down; content dragged or glided past an end bounces back inside its bounds.
class ScrollView : public Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kMoveThreshold = 7.f;         // points
    static constexpr float kDecelerationRate = 0.95f;    // per frame
    static constexpr float kStopSpeed = 0.5f;            // points per frame
    static constexpr float kBounceDuration = 0.15f;      // seconds

    // `container` null: an empty node of the view's size.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    bool initWithViewSize(Size viewSize, Node* container = nullptr);
    bool init() override;

    // The visible area; also the node's content size.
    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    // Replaces the content node (the old one is removed with cleanup).
    void setContainer(Node* container);
    // The scrollable size: the container's content size.
    void setContainerSize(Size size);
    Size getContainerSize() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }

    // Not retained; the owner outlives the view or clears it.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Animated: glides there in kBounceDuration. Without bounce the offset is kept in bounds.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The offsets that show the content's far end and its start (max is (0, 0)).
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // The nearest offset inside the bounds. Content smaller than the view rests at the view's
    // left and top.
    Vec2 clampedOffset(Vec2 offset) const;
    bool isInBounds(Vec2 offset) const;

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isDecelerating() const { return isScheduled(&ScrollView::deaccelerateScrolling); }
    bool isAnimatingOffset() const { return isScheduled(&ScrollView::performAnimatedScroll); }
    // Touches down on the view right now (at most two are tracked).
    std::size_t getTouchCount() const { return touches_.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void visit(Renderer& renderer) override;
    void onExit() override;

    // The view's rectangle in world points.
    Rect getViewRect() const;

protected:
    ScrollView();

    // The offset changed; the default tells the delegate.
    virtual void didScroll();

private:
    void setOffsetNow(Vec2 offset);
    void relocateContainer(bool animated);
    void stopGliding();
    void deaccelerateScrolling(float dt);
    void performAnimatedScroll(float dt);
    bool hasVisibleAncestors() const;
    Vec2 filterDirection(Vec2 v) const;

    Size viewSize_;
    Node* container_ = nullptr;  // child
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    std::vector<Touch*> touches_;  // claimed and down; the dispatcher retains them
    Vec2 touchPoint_;
    Vec2 scrollDistance_;
    bool dragging_ = false;
    bool touchMoved_ = false;

    Vec2 animationFrom_;
    Vec2 animationTo_;
    float animationDuration_ = 0.f;
    float animationElapsed_ = 0.f;
};

}  // namespace engine
