/*
 * Offers each control to the on-screen pointer first and sends it to the game only if the pointer
 * declines. Keyboard and controllers meet in perform, which tries the press, then an arrow move,
 * then postControl.
 */
#include "DesktopInput.h"

#include "KeyMapping.h"

namespace desktop {

namespace {

std::optional<ScreenPointer::Input> pointerMove(Control control)
{
    switch (control) {
    case Control::Up: return ScreenPointer::Input::Up;
    case Control::Down: return ScreenPointer::Input::Down;
    case Control::Left: return ScreenPointer::Input::Left;
    case Control::Right: return ScreenPointer::Input::Right;
    default: return std::nullopt;
    }
}

}  // namespace

// gamepads_ is declared after pointer_ and so destroyed first: its destructor may still release
// held buttons through this lambda, which needs the pointer.
DesktopInput::DesktopInput(std::optional<int> channel)
    : pointer_(channel),
      // A controller's A button is green in play and the pointer's press where the pointer is.
      gamepads_([this](Control control, bool down) { perform(control, down, control == Control::Green); })
{
}

void DesktopInput::onKey(SDL_Keycode key, bool down)
{
    perform(controlForKey(key), down, key == SDLK_RETURN || key == SDLK_KP_ENTER);
}

void DesktopInput::perform(Control control, bool down, bool press)
{
    // A declined press falls through: a controller's A then reaches the game as Green, key code
    // 20.
    if (press && pointer_.handle(ScreenPointer::Input::Press, down)) return;
    if (std::optional<ScreenPointer::Input> move = pointerMove(control))
        if (pointer_.handle(*move, down)) return;
    postControl(control, down);
}

}  // namespace desktop
