#pragma once

#include "mi/MIMainLayer.h"
#include "platform/HostEvent.h"

class GuidePopupLayer;

// The game's base of every full-screen scene. The most recently constructed one is the current
// main layer: the target of every request from the host, which arrives as a one-shot callback
// scheduled on it (see HostBridge).
class TamoMainLayer : public MIMainLayer {
public:
    TamoMainLayer();
    ~TamoMainLayer() override;

    static TamoMainLayer* currentMainLayer() { return s_pCurrentMainLayer; }
    // Whether a current main layer exists; the only part of this class other threads may read.
    static bool hasCurrentMainLayer();

    virtual void updateTutorial() {}
    // Refreshes the figures a scene shows after the profile changed; scenes override it.
    virtual void updateDataToUI() {}

    bool init() override;
    void onEnterTransitionDidFinish() override;
    int onReceiveNetResponse(MIProtocol* protocol) override;
    int onReceiveNetNotify(MIProtocol* protocol) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // At most one key-guide popup per main layer: a new one replaces the old.
    void createGuidePopupLayer();
    void removeGuidePopupLayer();
    GuidePopupLayer* getGuidePopupLayer() const { return guidePopupLayer_; }

    // Runs the callback of `event` once, at the next scheduler step while this layer runs.
    // Every request gets its own schedule, so two requests in one frame run two callbacks.
    void scheduleHostCallback(HostEvent event);
    // Runs the callback of a host request now, outside the scheduler.
    void runHostCallback(HostEvent event);

    // The host-event callbacks. Each cancels its own schedule first and then acts on the
    // current main layer (read afresh); the battle-only ones do nothing on other scenes.
    void clickBack(float dt);
    void selectLearningColor(float dt);
    void answerDialogOrPause(float dt);
    void resetColor(float dt);
    void touchPlane(float dt);
    void useProp(float dt);
    void selectProp(float dt);
    void touchKeyCode(float dt);
    void gamepadKeyUp(float dt);
    void readyToShowKeyGuide(float dt);
    void createGuide(float dt);
    void removeGuide(float dt);
    void exitGame(float dt);

    static TamoMainLayer* s_pCurrentMainLayer;

private:
    static void setCurrent(TamoMainLayer* layer);

    GuidePopupLayer* guidePopupLayer_ = nullptr;  // a child, not separately owned
};
