#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/base/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

// Turns SDL's input events into the engine's touches and keys. The mouse is one touch (id 0)
// while its left button is down; a touch screen gives one touch per finger (ids from 1).
// Escape, Backspace and the Android back key are the back key; F1 and Menu the menu key. Every
// other key goes to the key handler, where the game maps it.
class SdlInput {
public:
    using KeyHandler = std::function<void(SDL_Keycode key, bool down)>;

    SdlInput(TouchDispatcher& touches, KeypadDispatcher& keypad);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    // Frame pixels per window coordinate (above 1 on high-density screens).
    void setPixelRatio(float ratio) { pixelRatio_ = ratio > 0 ? ratio : 1.f; }

    // Handles one event; false for the request to quit.
    bool handleEvent(const SDL_Event& event);
    // Ends every touch in progress as cancelled (focus lost, window closed).
    void cancelAllTouches();
    std::size_t activeTouchCount() const { return fingers_.size() + (mouse_ ? 1 : 0); }

private:
    Vec2 windowToPoints(float x, float y) const;
    void dispatch(Touch* touch, int phase);
    int freeFingerId() const;

    TouchDispatcher& touches_;
    KeypadDispatcher& keypad_;
    KeyHandler keyHandler_;
    float pixelRatio_ = 1.f;
    RefPtr<Touch> mouse_;
    std::map<SDL_FingerID, RefPtr<Touch>> fingers_;
    TouchList heldFingers_;  // reused for each move
};

}  // namespace engine
