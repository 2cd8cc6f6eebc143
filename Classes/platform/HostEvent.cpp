/*
 * Maps each host request to a fixed string literal, which HostBridge prints when it ignores or
 * drops one.
 */
#include "platform/HostEvent.h"

const char* hostEventName(HostEvent event)
{
    // Without a default label, compilers can warn when a new enumerator has no case here.
    switch (event) {
    case HostEvent::TouchKeyCode: return "touchKeyCode";
    case HostEvent::GamepadKeyUp: return "gamepadKeyUp";
    case HostEvent::SelectLearningColor: return "selectLearningColor";
    case HostEvent::SelectProp: return "selectProp";
    case HostEvent::UseProp: return "useProp";
    case HostEvent::TouchPlane: return "touchPlane";
    case HostEvent::ResetColor: return "resetColor";
    case HostEvent::AnswerDialogOrPause: return "answerDialogOrPause";
    case HostEvent::ClickBack: return "clickBack";
    case HostEvent::ReadyToShowKeyGuide: return "readyToShowKeyGuide";
    case HostEvent::CreateGuide: return "createGuide";
    case HostEvent::RemoveGuide: return "removeGuide";
    case HostEvent::ExitGame: return "exitGame";
    case HostEvent::SetColorAssist: return "setColorAssist";
    }
    // Reached by a value outside the enumerators, such as 14 cast to HostEvent; the log's %s still
    // gets a valid string.
    return "unknown";
}
