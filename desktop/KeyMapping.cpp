#include "KeyMapping.h"

#include <optional>

#include "platform/HostBridge.h"

namespace desktop {

namespace {

// Host key codes of the gamepad buttons the battle understands.
constexpr int kRed = 19;
constexpr int kGreen = 20;
constexpr int kBlue = 22;
constexpr int kFire = 97;
constexpr int kLight = 98;
constexpr int kDark = 99;

// Palette directions of the tutorial level.
constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kLeft = 3;
constexpr int kRight = 4;

struct KeyCodeBinding {
    SDL_Keycode key;
    int code;
};

constexpr KeyCodeBinding kKeyCodes[] = {
    {SDLK_r, kRed},   {SDLK_1, kRed},   {SDLK_g, kGreen},     {SDLK_2, kGreen},    {SDLK_b, kBlue},
    {SDLK_3, kBlue},  {SDLK_l, kLight}, {SDLK_LSHIFT, kLight}, {SDLK_d, kDark},    {SDLK_LCTRL, kDark},
    {SDLK_SPACE, kFire}, {SDLK_f, kFire},
};

// Requests sent when the key goes down (nothing on release).
struct RequestBinding {
    SDL_Keycode key;
    HostEvent event;
    std::optional<int> value;
};

const RequestBinding kRequests[] = {
    {SDLK_x, HostEvent::ResetColor, std::nullopt},
    {SDLK_TAB, HostEvent::SelectProp, std::nullopt},
    {SDLK_e, HostEvent::UseProp, std::nullopt},
    {SDLK_q, HostEvent::TouchPlane, std::nullopt},
    {SDLK_RETURN, HostEvent::AnswerDialogOrPause, std::nullopt},
    {SDLK_p, HostEvent::AnswerDialogOrPause, std::nullopt},
    {SDLK_UP, HostEvent::SelectLearningColor, kUp},
    {SDLK_DOWN, HostEvent::SelectLearningColor, kDown},
    {SDLK_LEFT, HostEvent::SelectLearningColor, kLeft},
    {SDLK_RIGHT, HostEvent::SelectLearningColor, kRight},
    {SDLK_F2, HostEvent::CreateGuide, std::nullopt},
    {SDLK_F3, HostEvent::RemoveGuide, std::nullopt},
    {SDLK_c, HostEvent::SetColorAssist, std::nullopt},  // switches it
};

}  // namespace

int hostKeyCodeFor(SDL_Keycode key)
{
    for (const KeyCodeBinding& binding : kKeyCodes)
        if (binding.key == key) return binding.code;
    return -1;
}

bool postGameKey(SDL_Keycode key, bool down)
{
    const int code = hostKeyCodeFor(key);
    if (code >= 0) {
        HostBridge::post(down ? HostEvent::TouchKeyCode : HostEvent::GamepadKeyUp, code);
        return true;
    }
    for (const RequestBinding& binding : kRequests) {
        if (binding.key != key) continue;
        if (down) HostBridge::post(binding.event, binding.value);
        return true;
    }
    return false;
}

void printKeyHelp(std::FILE* to)
{
    std::fputs(
        "keys (the gamepad the Java host forwards):\n"
        "  R or 1   red          G or 2   green        B or 3   blue\n"
        "  L or Left Shift   light        D or Left Ctrl   dark\n"
        "  Space or F        fire (hold a colour and light or dark, then fire)\n"
        "  X        reset the colour       Tab      select a prop      E   use the prop\n"
        "  Q        the plane's skill      Enter or P   answer a dialog / pause\n"
        "  arrows   move in the tutorial's colour palette\n"
        "  F2, F3   show, remove the key guide\n"
        "  C        the colour assist on or off (each colour's keys in a badge)\n"
        "  Escape or Backspace   back          F1   menu\n"
        "the mouse is one touch; a touch screen gives multi-touch\n"
        "minimising the window sends the game to the background (profile saved, music paused)\n",
        to);
}

}  // namespace desktop
