#pragma once

#include "mi/MILayer.h"

// A modal layer over a main layer: it takes the z-order counter plus 100 and, while it runs,
// claims and swallows every touch that reaches its priority. Its own menus, which register
// after it at the same priority, are asked before it and keep working.
class MIPopupLayer : public MILayer {
public:
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr int Z_ORDER_STEP = 100;

    MIPopupLayer() = default;
    // A popup that took its step of the counter but never left the screen (it was never shown,
    // or its initialisation failed) gives the step back here.
    ~MIPopupLayer() override;

    // A plain popup, initialised but not added to `owner`.
    static MIPopupLayer* create(MILayer* owner);

    // Counter + 100, resources, initialisation, touch on, z-order = the new counter.
    bool initAsSubLayer(void* userData) override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // Registers again, so the popup precedes handlers of its priority registered since.
    void resetTouchPriority();

private:
    bool holdsZOrderStep_ = false;
};
