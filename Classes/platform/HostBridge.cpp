#include "platform/HostBridge.h"

#include <atomic>

#include "data/ColorAssist.h"
#include "data/Profile.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "platform/HostServices.h"
#include "ui/TamoMainLayer.h"

namespace {

std::atomic<HostServices*> s_services{nullptr};
HostBridge::PostObserver s_postObserver;
// Game thread only: whether a request was dropped since the scheduler last ran (one log line a pause).
bool s_droppedWhileFrozen = false;

void storeValue(HostEvent event, int value)
{
    Profile* profile = Profile::sharedProfile();
    if (!profile) return;
    switch (event) {
    case HostEvent::TouchKeyCode:
    case HostEvent::GamepadKeyUp: profile->setGamepadDownCode(value); break;
    case HostEvent::SelectLearningColor: profile->setLearningClorIndex(value); break;
    default: break;
    }
}

// Requests that still apply while the pause screen freezes the scheduler.
bool appliesWhileFrozen(HostEvent event)
{
    switch (event) {
    case HostEvent::GamepadKeyUp:  // a key let go under the pause screen must not stay held after it
    case HostEvent::ReadyToShowKeyGuide:
    case HostEvent::CreateGuide:
    case HostEvent::RemoveGuide: return true;
    default: return false;
    }
}

}  // namespace

void HostBridge::post(HostEvent event)
{
    post(event, std::nullopt);
}

void HostBridge::post(HostEvent event, int value)
{
    post(event, std::optional<int>(value));
}

void HostBridge::post(HostEvent event, std::optional<int> value)
{
    if (s_postObserver) s_postObserver(event, value);
    // Before the first scene there is no one to tell; the request is dropped here rather than
    // left for whichever scene comes first.
    if (!TamoMainLayer::hasCurrentMainLayer()) {
        engine::log("host request %s ignored: no scene yet", hostEventName(event));
        return;
    }
    engine::Director::shared().post([event, value] { deliver(event, value); });
}

void HostBridge::deliver(HostEvent event, std::optional<int> value)
{
    TamoMainLayer* layer = TamoMainLayer::currentMainLayer();
    if (!layer) {
        engine::log("host request %s ignored: no scene", hostEventName(event));
        return;
    }
    if (value) storeValue(event, *value);
    // Ending the app must not wait for the scheduler: under the battle's pause screen (a paused
    // director) or in the background (a stopped frame loop) it would only come when the player
    // resumes.
    if (event == HostEvent::ExitGame) {
        layer->exitGame(0.f);
        return;
    }
    // A setting: kept at once, and the battle's badges follow it from their next frame.
    if (event == HostEvent::SetColorAssist) {
        ColorAssist::setOn(value ? *value != 0 : !ColorAssist::isOn());
        return;
    }
    const engine::Director& director = engine::Director::shared();
    if (director.isPaused()) {
        // The pause screen freezes the scheduler, which would hold every request until play goes
        // on, without bound. What still applies under it (a key let go, the key-guide requests)
        // happens now; the battle ignores its input there anyway, so the rest is dropped.
        if (appliesWhileFrozen(event)) {
            layer->runHostCallback(event);
        } else if (!s_droppedWhileFrozen) {
            s_droppedWhileFrozen = true;
            engine::log("host request %s dropped: the game is paused (further ones are dropped quietly)",
                        hostEventName(event));
        }
        return;
    }
    s_droppedWhileFrozen = false;
    layer->scheduleHostCallback(event);
}

void HostBridge::setPostObserver(PostObserver observer)
{
    s_postObserver = std::move(observer);
}

void HostBridge::setServices(HostServices* services)
{
    s_services.store(services);
}

HostServices* HostBridge::services()
{
    return s_services.load();
}

void HostBridge::sendMessage(const std::string& text)
{
    if (HostServices* host = services()) host->sendMessage(text);
}

std::optional<int> HostBridge::askLoginType()
{
    if (HostServices* host = services()) return host->getLoginType();
    return std::nullopt;
}
