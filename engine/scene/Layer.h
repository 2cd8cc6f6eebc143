#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-screen node positioned by its corner; the base of every screen and popup. It takes
// touches and the back/menu keys when enabled, registering with the director's dispatchers while
// it runs (from onEnter, before its children, to onExit).
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    // All at once: one multi-touch handler (priority 0). One by one: a targeted handler with the
    // layer's priority and swallowing flag.
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers the handler for the current mode; popups override it to take their own priority.
    virtual void registerWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    void unregisterFromTouchDispatcher();

private:
    // Drops and re-adds the handler after a change of mode, priority or swallowing.
    void reregisterTouches();

    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace engine
