#pragma once

// The requests the Java host (or the desktop standing in for it) sends to the game. Each one
// becomes a one-shot callback on the current main layer, run on the game thread.
enum class HostEvent {
    TouchKeyCode,         // key pressed (carries the key code)
    GamepadKeyUp,         // key released (carries the key code)
    SelectLearningColor,  // palette direction (carries the direction)
    SelectProp,
    UseProp,
    TouchPlane,
    ResetColor,
    AnswerDialogOrPause,
    ClickBack,
    ReadyToShowKeyGuide,
    CreateGuide,
    RemoveGuide,
    ExitGame,
    SetColorAssist,       // the colour assist on (1) or off (0); without a value it switches
};

// The callback's name, for log lines.
const char* hostEventName(HostEvent event);
