/*
 * Ties a shared z-order counter to the life of a modal popup. Initialising takes one step of
 * MI::s_zOrder, and onExit or the destructor, whichever comes first, gives it back;
 * holdsZOrderStep_ keeps it from being returned twice. The touch handlers claim a touch and then
 * do nothing with it.
 */
#include "mi/MIPopupLayer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "mi/MI.h"

MIPopupLayer* MIPopupLayer::create(MILayer*)
{
    auto* popup = new MIPopupLayer();
    if (!popup->initAsSubLayer(nullptr)) {
        popup->release();
        return nullptr;
    }
    return engine::autoreleased(popup);
}

MIPopupLayer::~MIPopupLayer()
{
    if (holdsZOrderStep_) MI::s_zOrder -= Z_ORDER_STEP;
}

bool MIPopupLayer::initAsSubLayer(void* userData)
{
    // A repeated call must not take a second step: from a counter of 200 the popup moves it to 300
    // once and sits at 300.
    if (!holdsZOrderStep_) {
        MI::s_zOrder += Z_ORDER_STEP;
        holdsZOrderStep_ = true;
    }
    const bool ok = MILayer::initAsSubLayer(userData);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(TOUCH_PRIORITY);
    setTouchEnabled(true);
    setZOrder(MI::s_zOrder);
    return ok;
}

void MIPopupLayer::onExit()
{
    unregisterFromTouchDispatcher();
    if (holdsZOrderStep_) {
        MI::s_zOrder -= Z_ORDER_STEP;
        holdsZOrderStep_ = false;
    }
    MILayer::onExit();
}

void MIPopupLayer::registerWithTouchDispatcher()
{
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, TOUCH_PRIORITY, true);
}

bool MIPopupLayer::onTouchBegan(engine::Touch*)
{
    // Claiming the touch is what lets the swallow flag from registration stop it here.
    return true;
}

void MIPopupLayer::onTouchMoved(engine::Touch*) {}

void MIPopupLayer::onTouchEnded(engine::Touch*) {}

void MIPopupLayer::resetTouchPriority()
{
    if (!isTouchEnabled() || !isRunning()) return;
    unregisterFromTouchDispatcher();
    registerWithTouchDispatcher();
}
