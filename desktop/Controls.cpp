/*
 * Translates between desktop controls and the host events the game understands, in both
 * directions. Two tables and the arrow directions hold the pairs: postControl searches them to
 * send an event, controlFor searches them the other way to name the control behind one. Back and
 * menu have no host event and go straight to the keypad dispatcher.
 */
#include "Controls.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/platform/Director.h"
#include "platform/HostBridge.h"
#include "ui/TamoMainLayer.h"

namespace desktop {

namespace {

struct KeyCode {
    Control control;
    int code;
};

// The Android gamepad's key codes the battle understands.
constexpr KeyCode kKeyCodes[] = {
    {Control::Red, 19}, {Control::Green, 20}, {Control::Blue, 22},
    {Control::Fire, 97}, {Control::Light, 98}, {Control::Dark, 99},
};

struct Request {
    Control control;
    HostEvent event;
};

constexpr Request kRequests[] = {
    {Control::Reset, HostEvent::ResetColor},       {Control::SelectProp, HostEvent::SelectProp},
    {Control::UseProp, HostEvent::UseProp},         {Control::Plane, HostEvent::TouchPlane},
    {Control::AnswerOrPause, HostEvent::AnswerDialogOrPause}, {Control::ShowGuide, HostEvent::CreateGuide},
    {Control::RemoveGuide, HostEvent::RemoveGuide}, {Control::ColorAssist, HostEvent::SetColorAssist},
};

// One button for the key guide: it goes if the current scene shows it, else it comes.
HostEvent guideToggle()
{
    // With no main layer current the pointer is null, and the guide is asked for rather than
    // removed.
    TamoMainLayer* layer = TamoMainLayer::currentMainLayer();
    return layer && layer->getGuidePopupLayer() ? HostEvent::RemoveGuide : HostEvent::CreateGuide;
}

}  // namespace

int hostKeyCodeOf(Control control)
{
    for (const KeyCode& entry : kKeyCodes)
        if (entry.control == control) return entry.code;
    return -1;
}

int directionOf(Control control)
{
    // 0 stands for "not an arrow", and postControl relies on that by testing the result as a
    // condition, so no direction may be numbered 0.
    switch (control) {
    case Control::Up: return 1;
    case Control::Down: return 2;
    case Control::Left: return 3;
    case Control::Right: return 4;
    default: return 0;
    }
}

Control controlFor(HostEvent event, std::optional<int> value)
{
    // A missing value matches nothing: a key event with 97 gives Fire, while one with no value or
    // an unlisted code gives None.
    if (event == HostEvent::TouchKeyCode || event == HostEvent::GamepadKeyUp) {
        for (const KeyCode& entry : kKeyCodes)
            if (value && entry.code == *value) return entry.control;
        return Control::None;
    }
    if (event == HostEvent::SelectLearningColor) {
        for (Control arrow : {Control::Up, Control::Down, Control::Left, Control::Right})
            if (value && directionOf(arrow) == *value) return arrow;
        return Control::None;
    }
    for (const Request& entry : kRequests)
        if (entry.event == event) return entry.control;
    return Control::None;
}

bool postControl(Control control, bool down)
{
    if (control == Control::None) return false;
    const int code = hostKeyCodeOf(control);
    // Key codes are the only controls sent on release too, so they are dealt with before the check
    // that drops releases.
    if (code >= 0) {
        HostBridge::post(down ? HostEvent::TouchKeyCode : HostEvent::GamepadKeyUp, code);
        return true;
    }
    // A release of any other control counts as handled but sends nothing; otherwise each request
    // would go out twice per press.
    if (!down) return true;
    if (const int direction = directionOf(control)) {
        HostBridge::post(HostEvent::SelectLearningColor, direction);
        return true;
    }
    engine::KeypadDispatcher& keypad = *engine::Director::shared().getKeypadDispatcher();
    switch (control) {
    case Control::Back: keypad.dispatchKeypadMSG(engine::KeypadKey::Back); return true;
    case Control::Menu: keypad.dispatchKeypadMSG(engine::KeypadKey::Menu); return true;
    case Control::ToggleGuide: HostBridge::post(guideToggle()); return true;
    default: break;
    }
    for (const Request& entry : kRequests) {
        if (entry.control != control) continue;
        HostBridge::post(entry.event);
        return true;
    }
    return false;
}

}  // namespace desktop
