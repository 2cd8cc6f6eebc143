/*
 * Keeps a layer's touch and keypad registrations in step with its settings and with whether it is
 * running. Setters store the new value and go to a dispatcher only while the layer runs; otherwise
 * onEnter registers with whatever is stored by then.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"

namespace engine {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init()
{
    // Subclasses that want another size must set it after this call, as LayerColor does.
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher* dispatcher = Director::shared().getTouchDispatcher();
    // This mode ignores touchPriority_ and swallowsTouches_, but they stay stored and count again
    // once the mode is OneByOne.
    if (touchMode_ == TouchMode::AllAtOnce) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::unregisterFromTouchDispatcher()
{
    // The object itself names every handler it has; a pointer to one of its interfaces would
    // find only a handler registered through that interface.
    Director::shared().getTouchDispatcher()->removeDelegate(dynamic_cast<const void*>(this));
}

void Layer::reregisterTouches()
{
    // Nothing is registered in these cases, so the stored values simply wait for the next
    // registration.
    if (!touchEnabled_ || !isRunning()) return;
    unregisterFromTouchDispatcher();
    // Virtual, so a subclass's own way of registering is kept when a setting changes.
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled)
{
    // Also guards against registering the same layer twice.
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterFromTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode)
{
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregisterTouches();
}

void Layer::setTouchPriority(int priority)
{
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregisterTouches();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregisterTouches();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* keypad = Director::shared().getKeypadDispatcher();
    if (enabled) {
        keypad->addDelegate(this);
    } else {
        keypad->removeDelegate(this);
    }
}

void Layer::onEnter()
{
    // Registered before the children, so that children of equal priority are asked first.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::shared().getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

// The enabled flags are left set, so a layer that enters again gets its handlers back.
void Layer::onExit()
{
    if (touchEnabled_) unregisterFromTouchDispatcher();
    if (keypadEnabled_) Director::shared().getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
