/*
 * Implements the scene tree: transforms, child ownership, lifecycle calls, drawing order, and the
 * link to the scheduler and action manager. Setters only mark the local transform dirty, and it is
 * rebuilt when next asked for. Children are retained while attached and kept sorted by z-order,
 * which drawing relies on. Entering and leaving the running scene passes down the tree and resumes
 * or pauses each node's schedules and actions, so work requested earlier waits until the node
 * runs.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColorOpacity.h"

namespace engine {

namespace {

// One counter serves all nodes. The first stamp is 1, so 0 marks a node that has not been placed
// under a parent.
std::uint64_t nextOrderOfArrival()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node* Node::create()
{
    Node* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return autoreleased(node);
}

Node::Node()
    : scheduler_(Director::shared().getScheduler()), actionManager_(Director::shared().getActionManager())
{
}

Node::~Node()
{
    // Destroyed nodes are never running (a running node is held by its parent or the director).
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child retained elsewhere outlives this node, so its parent pointer is cleared before
        // the release.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

// --- geometry ---------------------------------------------------------------------------------

void Node::setAnchorPoint(const Vec2& anchor)
{
    anchorPoint_ = anchor;
    anchorPointInPoints_ = {contentSize_.width * anchor.x, contentSize_.height * anchor.y};
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    anchorPointInPoints_ = {size.width * anchorPoint_.x, size.height * anchorPoint_.y};
    transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

const AffineTransform& Node::nodeToParentTransform() const
{
    // The setters of position, rotation, scale, skew, anchor and size all set the flag, so an
    // unset flag means the cached matrix is current.
    if (!transformDirty_) return transform_;
    // parent = translate(position) * rotate * scale * skew * translate(-anchor), where rotation is
    // clockwise in degrees (so counter-clockwise by -rotation in the y-up space).
    float radians = -degreesToRadians(rotation_);
    // Without rotation the exact values 1 and 0 are used and the trigonometry is skipped.
    float c = 1.f, s = 0.f;
    if (rotation_ != 0.f) {
        c = std::cos(radians);
        s = std::sin(radians);
    }
    float kx = skewX_ != 0.f ? std::tan(degreesToRadians(skewX_)) : 0.f;
    float ky = skewY_ != 0.f ? std::tan(degreesToRadians(skewY_)) : 0.f;
    // Linear part L = R * S * K, with K = [1 kx; ky 1].
    float a = c * scaleX_, b = s * scaleX_, cc = -s * scaleY_, d = c * scaleY_;  // R * S
    AffineTransform m;
    m.a = a + cc * ky;
    m.b = b + d * ky;
    m.c = a * kx + cc;
    m.d = b * kx + d;
    Vec2 origin = position_;
    // Moves the anchor's target so that, without rotation, scale or skew, the bottom-left corner
    // sits at the position. The pivot is still the anchor point.
    if (ignoreAnchorPointForPosition_) origin += anchorPointInPoints_;
    // The translation puts the transformed anchor on `origin`. A 100 by 40 node at (200, 100),
    // anchored at its centre and scaled by 2, has an anchor offset of (100, 40), so the
    // translation is (100, 60) and the centre lands on (200, 100).
    Vec2 anchorOffset = m.applyToVector(anchorPointInPoints_);
    m.tx = origin.x - anchorOffset.x;
    m.ty = origin.y - anchorOffset.y;
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Applies the nearest parent first and the root last. Unlike `worldTransform_`, which dates
    // from the last visit, this reflects changes made since then.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // With the anchor at (50, 20) in points, a node point of (60, 25) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2{};
}

// --- tree -------------------------------------------------------------------------------------

std::size_t Node::indexOfChild(const Node* child) const
{
    // Returns the child count when the node is not found, which callers test with `index >=
    // children_.size()`.
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? children_.size() : static_cast<std::size_t>(it - children_.begin());
}

// Needs the list to be sorted and the child's new `zOrder_` to be set already. With z-orders 0, 0,
// 1, 5, a new child of z-order 1 goes in at index 3, after the existing 1.
void Node::insertChildSorted(Node* child)
{
    child->orderOfArrival_ = nextOrderOfArrival();
    // After every sibling of the same z-order: arrival order breaks ties.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child) {
        logError("Node::addChild: null child");
        return;
    }
    if (child->parent_) {
        logError("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        logError("Node::addChild: a node cannot be its own child");
        return;
    }
    // A cycle would make the walks up the parent chain endless and the recursive visits unbounded.
    for (const Node* p = parent_; p; p = p->parent_) {
        if (p == child) {
            logError("Node::addChild: child is an ancestor of this node");
            return;
        }
    }
    // This reference is given back by `detachChild`, `removeAllChildrenWithCleanup` or the
    // destructor.
    child->retain();
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    child->transformDirty_ = true;
    insertChildSorted(child);

    // Colour is an optional interface, so both nodes must have it. The parent's displayed values
    // are passed on, which already include what the parent received from above.
    auto* parentColor = dynamic_cast<ColorOpacity*>(this);
    auto* childColor = dynamic_cast<ColorOpacity*>(child);
    if (parentColor && childColor) {
        if (parentColor->isCascadeColorEnabled()) childColor->updateDisplayedColor(parentColor->getDisplayedColor());
        if (parentColor->isCascadeOpacityEnabled())
            childColor->updateDisplayedOpacity(parentColor->getDisplayedOpacity());
    }

    // The child is already linked here, so its enter calls can use its parent. Under a parent that
    // is not running, it waits for that parent's `onEnter`.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child's actions and schedules stay registered but paused, and resume if
    // it enters a running scene again.
    if (cleanup) child->cleanup();
    // The lifecycle calls may have changed the list; find the child again.
    if (index >= children_.size() || children_[index] != child) index = indexOfChild(child);
    // A lifecycle call may have removed the child already. Its reference was given back then, so a
    // second release must not follow.
    if (index >= children_.size()) return;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // Cleared before the release, which may destroy the child.
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    std::size_t index = indexOfChild(child);
    if (index >= children_.size()) return;
    detachChild(child, index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    // This is the default tag, so a search for it would match an arbitrary untagged child.
    if (tag == kInvalidTag) {
        logError("Node::removeChildByTag: invalid tag");
        return;
    }
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> old;
    // The callbacks below see an empty child list, and children they add go into the new list and
    // are not removed by this loop.
    old.swap(children_);
    for (Node* child : old) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
    // Released only after the loop, so that the callbacks of one child cannot meet a sibling
    // already freed by this call.
    for (Node* child : old) child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder)
{
    std::size_t index = indexOfChild(child);
    if (index >= children_.size()) {
        logError("Node::reorderChild: not a child of this node");
        return;
    }
    // Taken out before its z-order changes, because the search for the new place needs a sorted
    // list. Reinsertion gives a new arrival stamp, so even an unchanged z-order moves the child
    // behind its equals.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->zOrder_ = zOrder;
    insertChildSorted(child);
}

void Node::setZOrder(int zOrder)
{
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::setUserObject(Ref* object)
{
    // Retained before the old one is released, so that setting the same object again cannot
    // destroy it.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- lifecycle --------------------------------------------------------------------------------

std::vector<Node*> Node::childrenSnapshot() const
{
    // Lifecycle calls may add or remove children; walk a retained copy.
    std::vector<Node*> copy = children_;
    for (Node* child : copy) child->retain();
    return copy;
}

void Node::onEnter()
{
    // Set before the children enter, so a child added during the walk is entered by `addChild`
    // itself.
    running_ = true;
    resumeSchedulerAndActions();
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        // Skips children removed by an earlier sibling's callback and those that are already
        // running.
        if (child->parent_ == this && !child->running_) child->onEnter();
        child->release();
    }
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExitTransitionDidStart()
{
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
        child->release();
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    running_ = false;
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
        child->release();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = childrenSnapshot();
    for (Node* child : children) {
        if (child->parent_ == this) child->cleanup();
        child->release();
    }
}

// --- drawing ----------------------------------------------------------------------------------

void Node::visit(Renderer& renderer)
{
    if (!visible_) return;
    // Relies on the parent having stored its own world transform earlier in the same pass, since a
    // parent visits its children after setting it.
    worldTransform_ = parent_ ? nodeToParentTransform().concat(parent_->worldTransform_) : nodeToParentTransform();
    if (orbiting_) renderer.pushOrbit(OrbitView{worldTransform_, anchorPointInPoints_, orbitZ_, orbitX_});
    // Index loop: a draw must not change the tree, but if it does we stay in bounds.
    std::size_t i = 0;
    // The list is sorted, so this stops at the first child with z-order 0 or more and the later
    // loop goes on from there. With z-orders -2, -1, 0, 3, two children are drawn before this node
    // and two after it.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer);
    draw(renderer);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer);
    // Matches the push above. The invisible case returns before the push, so the two stay
    // balanced.
    if (orbiting_) renderer.popOrbit();
}

void Node::draw(Renderer&) {}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        logError("Node::runAction: null action");
        return nullptr;
    }
    // Added paused when the node is not running; `onEnter` resumes it.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions()
{
    actionManager_->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager_->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager_->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager_->getActionByTag(tag, this);
}

unsigned int Node::numberOfRunningActions() const
{
    return actionManager_->numberOfRunningActionsInTarget(this);
}

// --- scheduling -------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority)
{
    // The callback holds a plain pointer to this node. The destructor unschedules everything for
    // the node, so the entry does not outlive it.
    scheduler_->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    scheduler_->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::scheduleCallback(std::function<void(float)> callback, const ScheduleKey& key, float interval,
                            unsigned int repeat, float delay)
{
    scheduler_->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::unscheduleAllSelectors()
{
    scheduler_->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

}  // namespace engine
