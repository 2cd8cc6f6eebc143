/*
 * Maps controller buttons and triggers to controls and back. Both button lookups search one table,
 * so a binding added there works in either direction. SDL reports triggers as axes, not buttons,
 * so they have a pair of functions of their own, which must stay each other's inverse.
 */
#include "GamepadMapping.h"

namespace desktop {

namespace {

struct ButtonBinding {
    SDL_GameControllerButton button;
    Control control;
};

// Buttons by their place (SDL names them after the Xbox pad): south A, east B, west X, north Y.
constexpr ButtonBinding kButtons[] = {
    {SDL_CONTROLLER_BUTTON_B, Control::Red},
    {SDL_CONTROLLER_BUTTON_A, Control::Green},
    {SDL_CONTROLLER_BUTTON_X, Control::Blue},
    {SDL_CONTROLLER_BUTTON_Y, Control::Fire},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control::Light},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::Dark},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, Control::Reset},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Control::Plane},
    {SDL_CONTROLLER_BUTTON_START, Control::AnswerOrPause},
    {SDL_CONTROLLER_BUTTON_BACK, Control::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, Control::ToggleGuide},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Control::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::Right},
};

// Plain text that nothing derives from kButtons, so a changed binding has to be changed here too.
// The d-pad and A appear twice because the on-screen pointer is offered them before the game is.
const std::vector<HelpLine> kControllerHelp = {
    {"B (right)", "red"},
    {"A (bottom)", "green"},
    {"X (left)", "blue"},
    {"Y (top)", "fire"},
    {"left shoulder", "light"},
    {"right shoulder", "dark"},
    {"left stick click", "reset the colour"},
    {"left trigger", "pick a prop"},
    {"right trigger", "use the prop"},
    {"right stick click", "plane skill"},
    {"Start", "answer / pause"},
    {"d-pad", "tutorial palette"},
    {"d-pad, A", "pointer on menus"},
    {"Guide", "key guide on, off"},
    {"Back", "back"},
};

}  // namespace

// A button missing from the table gives None, which Gamepads::press ignores.
Control controlForButton(SDL_GameControllerButton button)
{
    for (const ButtonBinding& binding : kButtons)
        if (binding.button == button) return binding.control;
    return Control::None;
}

// The first match wins. Each control is bound to one button, so the trip back agrees: Fire gives
// Y, and Y gives Fire.
SDL_GameControllerButton buttonFor(Control control)
{
    for (const ButtonBinding& binding : kButtons)
        if (binding.control == control) return binding.button;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

SDL_GameControllerAxis triggerFor(Control control)
{
    if (control == Control::SelectProp) return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if (control == Control::UseProp) return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return SDL_CONTROLLER_AXIS_INVALID;
}

// The stick axes give None, so their motion goes no further than Gamepads::handleEvent.
Control controlForTrigger(SDL_GameControllerAxis axis)
{
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return Control::SelectProp;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return Control::UseProp;
    return Control::None;
}

const std::vector<HelpLine>& controllerHelp()
{
    return kControllerHelp;
}

}  // namespace desktop
