#pragma once

#include <vector>

namespace engine {

class Touch;

// Single-touch handler: sees one touch at a time and only the moves and ends of touches it
// claimed by returning true from onTouchBegan.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

using TouchList = std::vector<Touch*>;

// Multi-touch handler: sees every touch of an event that no swallowing targeted handler took.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void onTouchesBegan(const TouchList&) {}
    virtual void onTouchesMoved(const TouchList&) {}
    virtual void onTouchesEnded(const TouchList&) {}
    virtual void onTouchesCancelled(const TouchList&) {}
};

}  // namespace engine
