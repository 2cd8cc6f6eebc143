#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Touch;

// A node of the scene tree.
//
// Geometry: the node's local space has its origin at the bottom-left corner of its content box;
// the anchor point (fractions of the content size) is the point that sits at `position` in the
// parent, and the pivot of rotation (degrees, clockwise), skew (degrees) and scale. With
// "ignore anchor point for position" (scenes and layers) the bottom-left corner sits at `position`.
//
// Children are retained and kept sorted by z-order; equal z-orders keep the order in which the
// children were added (or last reordered).
//
// Lifecycle: a node runs while it is in the running scene (between `onEnter` and `onExit`); its
// schedules and actions only advance while it runs, and those requested while it is not running
// start when it enters. `cleanup` stops its actions and schedules for good.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned int kRepeatForever = Scheduler::kRepeatForever;

    static Node* create();
    virtual bool init() { return true; }

    // --- geometry -------------------------------------------------------------------------
    void setPosition(const Vec2& position)
    {
        position_ = position;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    void setRotation(float degrees)
    {
        rotation_ = degrees;
        transformDirty_ = true;
    }
    float getRotation() const { return rotation_; }
    void setScale(float scale)
    {
        scaleX_ = scaleY_ = scale;
        transformDirty_ = true;
    }
    void setScale(float scaleX, float scaleY)
    {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
        transformDirty_ = true;
    }
    // The x scale; callers that scale the axes differently read them one by one.
    float getScale() const { return scaleX_; }
    void setScaleX(float scale) { setScale(scale, scaleY_); }
    void setScaleY(float scale) { setScale(scaleX_, scale); }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setSkewX(float degrees)
    {
        skewX_ = degrees;
        transformDirty_ = true;
    }
    void setSkewY(float degrees)
    {
        skewY_ = degrees;
        transformDirty_ = true;
    }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Maps this node's space to its parent's.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    // The content box in the parent's space.
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // A touch's location (points, y up) in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- tree -----------------------------------------------------------------------------
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }
    void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // Moves this node among its siblings (or just stores the value when it has no parent).
    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    // The stamp that orders children of equal z-order.
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Retained.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // --- lifecycle ------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- drawing --------------------------------------------------------------------------
    // Skips invisible nodes; children with z < 0 first, then `draw`, then the others.
    virtual void visit(Renderer& renderer);
    virtual void draw(Renderer& renderer);
    // The world transform as of the last visit.
    const AffineTransform& worldTransform() const { return worldTransform_; }
    // Set by the orbit camera: the node and its children are drawn turned about the anchor by
    // these angles (radians; about the vertical axis, and the camera's elevation).
    void setOrbitAngles(float angleZ, float angleX)
    {
        orbitZ_ = angleZ;
        orbitX_ = angleX;
        orbiting_ = angleZ != 0.f || angleX != 0.f;
    }
    bool isOrbiting() const { return orbiting_; }
    float getOrbitAngleZ() const { return orbitZ_; }
    float getOrbitAngleX() const { return orbitX_; }

    // --- actions --------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;
    ActionManager* getActionManager() const { return actionManager_; }

    // --- scheduling -----------------------------------------------------------------------
    // Per-frame `update(dt)`; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    template <typename T>
    void schedule(void (T::*member)(float), float interval = 0.f, unsigned int repeat = kRepeatForever,
                  float delay = 0.f)
    {
        T* self = selfAs<T>();
        if (!self) return;
        scheduleCallback([self, member](float dt) { (self->*member)(dt); }, ScheduleKey::of(member), interval,
                         repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*member)(float), float delay)
    {
        schedule(member, 0.f, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*member)(float))
    {
        scheduler_->unschedule(ScheduleKey::of(member), this);
    }
    template <typename T>
    bool isScheduled(void (T::*member)(float)) const
    {
        return scheduler_->isScheduled(ScheduleKey::of(member), this);
    }

    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.f,
                  unsigned int repeat = kRepeatForever, float delay = 0.f)
    {
        scheduleCallback(std::move(callback), ScheduleKey::named(key), interval, repeat, delay);
    }
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
    {
        schedule(std::move(callback), key, 0.f, 0, delay);
    }
    void unschedule(const std::string& key) { scheduler_->unschedule(ScheduleKey::named(key), this); }
    bool isScheduled(const std::string& key) const
    {
        return scheduler_->isScheduled(ScheduleKey::named(key), this);
    }
    // Timers and the per-frame update.
    void unscheduleAllSelectors();

    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    Scheduler* getScheduler() const { return scheduler_; }

    ~Node() override;

protected:
    Node();

    // Releases and forgets a child without lifecycle calls (used by subclasses that keep extra
    // bookkeeping in their own removeChild).
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

private:
    template <typename T>
    T* selfAs()
    {
        if constexpr (std::is_base_of_v<Node, T>) {
            return static_cast<T*>(this);
        } else {
            return dynamic_cast<T*>(this);
        }
    }
    void scheduleCallback(std::function<void(float)> callback, const ScheduleKey& key, float interval,
                          unsigned int repeat, float delay);
    void insertChildSorted(Node* child);
    std::size_t indexOfChild(const Node* child) const;
    std::vector<Node*> childrenSnapshot() const;

    // What actions change every frame comes first, next to the reference count, so that a moving
    // node costs one cache line.
    Vec2 position_;
    float rotation_ = 0.f;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    mutable bool transformDirty_ = true;
    bool orbiting_ = false;
    float orbitZ_ = 0.f;
    float orbitX_ = 0.f;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    bool running_ = false;
    float skewX_ = 0.f;
    float skewY_ = 0.f;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    Size contentSize_;
    mutable AffineTransform transform_;
    AffineTransform worldTransform_;

    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    std::uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Ref* userObject_ = nullptr;
    void* userData_ = nullptr;

    Scheduler* scheduler_;
    ActionManager* actionManager_;
};

}  // namespace engine
