/*
 * Tracks which full-screen scene is current and turns host requests into calls on the game. A
 * HostEvent is mapped to a member callback, which runs either at once or from a one-shot schedule
 * on this layer. Callbacks that act on a scene look up the current main layer when they run, so
 * they can reach another layer than the one they were scheduled on. Battle requests go through a
 * cast to BattleInputTarget and end there when the scene is something else.
 */
#include "ui/TamoMainLayer.h"

#include <atomic>
#include <string>

#include "data/Profile.h"
#include "engine/platform/Director.h"
#include "ui/BattleInputTarget.h"
#include "ui/GuidePopupLayer.h"

TamoMainLayer* TamoMainLayer::s_pCurrentMainLayer = nullptr;

namespace {

// Mirrors whether s_pCurrentMainLayer is set. The pointer itself is not atomic, so another thread
// asks this flag instead; setCurrent writes both, and changing the pointer elsewhere would let
// them disagree.
std::atomic<bool> s_hasCurrentMainLayer{false};
// Makes every host request's schedule key unique (game thread only).
unsigned long s_hostRequestSerial = 0;

using HostCallback = void (TamoMainLayer::*)(float);

// Null means there is nothing to run, and both scheduleHostCallback and runHostCallback test for
// it. A new event needs a case here to have any effect through them.
HostCallback callbackFor(HostEvent event)
{
    switch (event) {
    case HostEvent::TouchKeyCode: return &TamoMainLayer::touchKeyCode;
    case HostEvent::GamepadKeyUp: return &TamoMainLayer::gamepadKeyUp;
    case HostEvent::SelectLearningColor: return &TamoMainLayer::selectLearningColor;
    case HostEvent::SelectProp: return &TamoMainLayer::selectProp;
    case HostEvent::UseProp: return &TamoMainLayer::useProp;
    case HostEvent::TouchPlane: return &TamoMainLayer::touchPlane;
    case HostEvent::ResetColor: return &TamoMainLayer::resetColor;
    case HostEvent::AnswerDialogOrPause: return &TamoMainLayer::answerDialogOrPause;
    case HostEvent::ClickBack: return &TamoMainLayer::clickBack;
    case HostEvent::ReadyToShowKeyGuide: return &TamoMainLayer::readyToShowKeyGuide;
    case HostEvent::CreateGuide: return &TamoMainLayer::createGuide;
    case HostEvent::RemoveGuide: return &TamoMainLayer::removeGuide;
    case HostEvent::ExitGame: return &TamoMainLayer::exitGame;
    case HostEvent::SetColorAssist: return nullptr;  // a setting, applied by the bridge
    }
    return nullptr;
}

// The current main layer as the battle, or null on any other scene.
BattleInputTarget* currentBattle()
{
    // Casting a null layer also gives null, so callers need just one test for "no scene" and "not
    // a battle".
    return dynamic_cast<BattleInputTarget*>(TamoMainLayer::currentMainLayer());
}

}  // namespace

TamoMainLayer::TamoMainLayer()
{
    setCurrent(this);
}

TamoMainLayer::~TamoMainLayer()
{
    // A new scene may be constructed before the old one is destroyed. If B replaces A and A is
    // destroyed afterwards, the pointer is already B and must stay. Destroying B sets it to null;
    // it does not go back to A.
    if (s_pCurrentMainLayer == this) setCurrent(nullptr);
}

void TamoMainLayer::setCurrent(TamoMainLayer* layer)
{
    s_pCurrentMainLayer = layer;
    s_hasCurrentMainLayer.store(layer != nullptr);
}

bool TamoMainLayer::hasCurrentMainLayer()
{
    return s_hasCurrentMainLayer.load();
}

bool TamoMainLayer::init()
{
    return MIMainLayer::init();
}

void TamoMainLayer::onEnterTransitionDidFinish()
{
    MIMainLayer::onEnterTransitionDidFinish();
}

int TamoMainLayer::onReceiveNetResponse(MIProtocol* /*protocol*/)
{
    return 0;
}

int TamoMainLayer::onReceiveNetNotify(MIProtocol* /*protocol*/)
{
    return 0;
}

void TamoMainLayer::removeChild(engine::Node* child, bool cleanup)
{
    // Forgotten before the base class removes the child, because the removal may release the popup
    // and leave the pointer dangling.
    if (child && child == guidePopupLayer_) guidePopupLayer_ = nullptr;
    MIMainLayer::removeChild(child, cleanup);
}

void TamoMainLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    guidePopupLayer_ = nullptr;
    MIMainLayer::removeAllChildrenWithCleanup(cleanup);
}

void TamoMainLayer::createGuidePopupLayer()
{
    removeGuidePopupLayer();
    // createGuide calls this on the current main layer, so on that path the layer given to the
    // popup is also the one that keeps the pointer.
    guidePopupLayer_ = GuidePopupLayer::create(currentMainLayer());
}

void TamoMainLayer::removeGuidePopupLayer()
{
    if (!guidePopupLayer_) return;
    GuidePopupLayer* popup = guidePopupLayer_;
    // Cleared before the popup is detached, so code reached during the removal already finds no
    // popup here.
    guidePopupLayer_ = nullptr;
    popup->removeFromParentAndCleanup(true);
}

void TamoMainLayer::scheduleHostCallback(HostEvent event)
{
    const HostCallback callback = callbackFor(event);
    if (!callback) return;
    // The serial is shared by all layers and grows with each request, so two equal events in a row
    // get keys ending in "#1" and "#2" and neither replaces the other.
    const std::string key = std::string("host:") + hostEventName(event) + "#" + std::to_string(++s_hostRequestSerial);
    // An interval of 0 would fire on every scheduler step; unscheduling the key on the first one
    // makes this a single call.
    schedule(
        [this, callback, key](float dt) {
            unschedule(key);
            (this->*callback)(dt);
        },
        key, 0.f);
}

void TamoMainLayer::runHostCallback(HostEvent event)
{
    // The callbacks ignore their time argument, so 0 serves here.
    if (const HostCallback callback = callbackFor(event)) (this->*callback)(0.f);
}

// --- host-event callbacks (game thread) --------------------------------------------------------

void TamoMainLayer::clickBack(float /*dt*/)
{
    if (currentBattle()) currentMainLayer()->keyBackClicked();
}

void TamoMainLayer::selectLearningColor(float /*dt*/)
{
    BattleInputTarget* battle = currentBattle();
    const Profile* profile = Profile::sharedProfile();
    // The event carries no value. The index is read from the profile when the callback runs, so it
    // has to be stored there before that.
    if (battle && profile) battle->selectColorCellByDirection(profile->getLearningClorIndex());
}

void TamoMainLayer::answerDialogOrPause(float /*dt*/)
{
    if (BattleInputTarget* battle = currentBattle()) battle->answerDiaOrShowPause();
}

void TamoMainLayer::resetColor(float /*dt*/)
{
    if (BattleInputTarget* battle = currentBattle()) battle->resetColorButtonClickCallback(nullptr);
}

void TamoMainLayer::touchPlane(float /*dt*/)
{
    if (BattleInputTarget* battle = currentBattle()) battle->touchPlane();
}

void TamoMainLayer::useProp(float /*dt*/)
{
    if (BattleInputTarget* battle = currentBattle()) battle->useProp();
}

void TamoMainLayer::selectProp(float /*dt*/)
{
    if (BattleInputTarget* battle = currentBattle()) battle->selectProp();
}

void TamoMainLayer::touchKeyCode(float /*dt*/)
{
    BattleInputTarget* battle = currentBattle();
    const Profile* profile = Profile::sharedProfile();
    if (battle && profile) battle->gamepadKeyDown(profile->getGamepadDownCode());
}

void TamoMainLayer::gamepadKeyUp(float /*dt*/)
{
    BattleInputTarget* battle = currentBattle();
    const Profile* profile = Profile::sharedProfile();
    // The release is reported with the same stored code that touchKeyCode passes for the press.
    if (battle && profile) battle->gamepadKeyUp(profile->getGamepadDownCode());
}

void TamoMainLayer::readyToShowKeyGuide(float /*dt*/)
{
    if (Profile* profile = Profile::sharedProfile()) profile->setIsReadyShowKeyGuide(true);
}

void TamoMainLayer::createGuide(float /*dt*/)
{
    // Goes through the current layer rather than this one, which may have been replaced between
    // the request and the scheduler step.
    if (TamoMainLayer* current = currentMainLayer()) current->createGuidePopupLayer();
}

void TamoMainLayer::removeGuide(float /*dt*/)
{
    if (TamoMainLayer* current = currentMainLayer()) current->removeGuidePopupLayer();
}

void TamoMainLayer::exitGame(float /*dt*/)
{
    engine::Director::shared().end();
}
