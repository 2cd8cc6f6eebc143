/*
 * Turns keyboard keys into the game's controls and back, and writes out the key map. One table,
 * kKeys, answers the lookups in both directions; postGameKey and hostKeyCodeFor go through
 * controlForKey and pass the result on to the control functions. The help text is a separate table
 * of labels, which printKeyHelp prints to a stream and keyGuideText turns into tab-separated
 * lines, each followed by the controller's map.
 */
#include "KeyMapping.h"

#include "GamepadMapping.h"

namespace desktop {

namespace {

struct KeyBinding {
    SDL_Keycode key;
    Control control;
};

// The order matters where a control has several keys: keyFor returns the first one listed, so Red
// gives SDLK_r and not SDLK_1. Each key stands here once, so a key never has two meanings. A
// change here needs the same change in kKeyboardHelp, which is not derived from this table.
constexpr KeyBinding kKeys[] = {
    {SDLK_r, Control::Red},         {SDLK_1, Control::Red},          {SDLK_g, Control::Green},
    {SDLK_2, Control::Green},       {SDLK_b, Control::Blue},         {SDLK_3, Control::Blue},
    {SDLK_l, Control::Light},       {SDLK_LSHIFT, Control::Light},   {SDLK_d, Control::Dark},
    {SDLK_LCTRL, Control::Dark},    {SDLK_SPACE, Control::Fire},     {SDLK_f, Control::Fire},
    {SDLK_x, Control::Reset},       {SDLK_TAB, Control::SelectProp}, {SDLK_e, Control::UseProp},
    {SDLK_q, Control::Plane},       {SDLK_RETURN, Control::AnswerOrPause}, {SDLK_KP_ENTER, Control::AnswerOrPause},
    {SDLK_p, Control::AnswerOrPause}, {SDLK_UP, Control::Up},        {SDLK_DOWN, Control::Down},
    {SDLK_LEFT, Control::Left},     {SDLK_RIGHT, Control::Right},    {SDLK_F2, Control::ShowGuide},
    {SDLK_F3, Control::RemoveGuide}, {SDLK_c, Control::ColorAssist},
};

// Short enough for a column of the key guide.
const std::vector<HelpLine> kKeyboardHelp = {
    {"R, 1", "red"},
    {"G, 2", "green"},
    {"B, 3", "blue"},
    {"L, Left Shift", "light"},
    {"D, Left Ctrl", "dark"},
    {"Space, F", "fire"},
    {"X", "reset the colour"},
    {"Tab", "pick a prop"},
    {"E", "use the prop"},
    {"Q", "plane skill"},
    {"Enter, P", "answer / pause"},
    {"arrows", "tutorial palette"},
    {"arrows, Enter", "pointer on menus"},
    {"F2, F3", "key guide on, off"},
    {"C", "colour assist on, off"},
    {"Esc, Backspace", "back"},
    {"F1", "menu"},
};

void printLines(std::FILE* to, const std::vector<HelpLine>& lines)
{
    for (const HelpLine& line : lines) std::fprintf(to, "  %-22s %s\n", line.keys, line.does);
}

// Tab separates the two columns and newline ends a line, so a label must contain neither.
void appendLines(std::string& text, const std::vector<HelpLine>& lines)
{
    for (const HelpLine& line : lines) text.append(line.keys).append("\t").append(line.does).append("\n");
}

}  // namespace

const char* const kMixingHint = "Hold LIGHT or DARK, tap RED, GREEN or BLUE, then FIRE.";

// A linear scan; a key outside the table gives Control::None, which the callers below pass on
// without a check of their own.
Control controlForKey(SDL_Keycode key)
{
    for (const KeyBinding& binding : kKeys)
        if (binding.key == key) return binding.control;
    return Control::None;
}

SDL_Keycode keyFor(Control control)
{
    for (const KeyBinding& binding : kKeys)
        if (binding.control == control) return binding.key;
    return SDLK_UNKNOWN;
}

// Press and release both come through here, told apart by `down`, and the result is whatever
// postControl answers for the control.
bool postGameKey(SDL_Keycode key, bool down)
{
    return postControl(controlForKey(key), down);
}

int hostKeyCodeFor(SDL_Keycode key)
{
    return hostKeyCodeOf(controlForKey(key));
}

const std::vector<HelpLine>& keyboardHelp()
{
    return kKeyboardHelp;
}

void printKeyHelp(std::FILE* to)
{
    std::fputs("keys (the gamepad the Java host forwards):\n", to);
    printLines(to, kKeyboardHelp);
    std::fputs("game controllers (plug them in or out at any time):\n", to);
    printLines(to, controllerHelp());
    std::fprintf(to,
                 "%s\n"
                 "on menus and popups (and whenever the game asks on channels 9 and 10) an on-screen\n"
                 "pointer stands in for the mouse\n"
                 "the mouse is one touch; a touch screen gives multi-touch\n"
                 "minimising the window sends the game to the background (profile saved, music paused)\n",
                 kMixingHint);
}

std::string keyGuideText()
{
    std::string text = "KEYBOARD\n";
    appendLines(text, kKeyboardHelp);
    text += "CONTROLLER\n";
    appendLines(text, controllerHelp());
    return text;
}

}  // namespace desktop
