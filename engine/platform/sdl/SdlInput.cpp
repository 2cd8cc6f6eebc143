/*
 * Translates SDL events into touch and keypad dispatches, keeping the touches in progress between
 * events. A press creates a Touch and stores it, motion updates that same object, and a release
 * takes it out of storage before handlers hear of it. Positions are turned into frame pixels and
 * then into points through the shared GLView. Quitting, losing focus and destruction all go
 * through cancelAllTouches, so a touch that began is not left without an end.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <set>

#include "engine/platform/GLView.h"

namespace engine {

namespace {

// Passed to dispatch as a plain int; a value other than the first three is delivered as a cancel.
enum Phase { kBegan, kMoved, kEnded, kCancelled };

// Finger ids beyond this are not real fingers; a runaway device cannot grow the table for ever.
constexpr std::size_t kMaxFingers = 20;

}  // namespace

SdlInput::SdlInput(TouchDispatcher& touches, KeypadDispatcher& keypad) : touches_(touches), keypad_(keypad)
{
    // Room for the largest possible finger list, so building it on each move does not allocate.
    heldFingers_.reserve(kMaxFingers);
}

SdlInput::~SdlInput()
{
    // Handlers are called from here, so both dispatchers must outlive this object.
    cancelAllTouches();
}

// With a pixel ratio of 2, window position (100, 50) becomes frame pixel (200, 100) before GLView
// turns it into points.
Vec2 SdlInput::windowToPoints(float x, float y) const
{
    return GLView::shared().convertPixelsToPoints(x * pixelRatio_, y * pixelRatio_);
}

void SdlInput::dispatch(Touch* touch, int phase)
{
    TouchList list{touch};
    switch (phase) {
    case kBegan: touches_.touchesBegan(list); break;
    case kMoved: touches_.touchesMoved(list); break;
    case kEnded: touches_.touchesEnded(list); break;
    default: touches_.touchesCancelled(list); break;
    }
}

// Gives the lowest id from 1 that no finger holds: with 1 and 3 in use the answer is 2. Id 0 is
// left to the mouse. As a new finger is only accepted below kMaxFingers, ids stay within 1 to 20.
int SdlInput::freeFingerId() const
{
    std::set<int> used;
    for (const auto& entry : fingers_) used.insert(entry.second->getID());
    int id = 1;
    while (used.count(id)) ++id;
    return id;
}

bool SdlInput::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // Handlers get their cancels before the caller learns that it should quit.
        cancelAllTouches();
        return false;
    case SDL_MOUSEBUTTONDOWN: {
        // Touch screens also report a pretend mouse; their fingers are handled below.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouse_) break;
        Vec2 p = windowToPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        mouse_.reset(Touch::create());
        mouse_->setTouchInfo(0, p.x, p.y);
        dispatch(mouse_.get(), kBegan);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_) break;
        Vec2 p = windowToPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // A second reference keeps the touch alive if a handler makes this object drop mouse_
        // during the dispatch.
        RefPtr<Touch> touch = mouse_;
        touch->setTouchInfo(0, p.x, p.y);
        dispatch(touch.get(), kMoved);
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouse_) break;
        Vec2 p = windowToPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // The touch leaves mouse_ before the dispatch, so a handler already sees it gone from
        // activeTouchCount, and a cancelAllTouches called from there does not report it again.
        RefPtr<Touch> touch = std::move(mouse_);
        mouse_ = nullptr;
        touch->setTouchInfo(0, p.x, p.y);
        dispatch(touch.get(), kEnded);
        break;
    }
    case SDL_FINGERDOWN: {
        // A finger already down, or one over the limit, is ignored. The later motion and release
        // of a refused finger find no entry and are dropped too.
        if (fingers_.count(event.tfinger.fingerId) || fingers_.size() >= kMaxFingers) break;
        Size frame = GLView::shared().getFrameSize();
        // SDL gives finger positions as fractions of the window, so they scale by the frame size
        // and need no pixel ratio: 0.5 across a 960-pixel frame is pixel 480.
        Vec2 p = GLView::shared().convertPixelsToPoints(event.tfinger.x * frame.width, event.tfinger.y * frame.height);
        RefPtr<Touch> touch(Touch::create());
        touch->setTouchInfo(freeFingerId(), p.x, p.y);
        fingers_[event.tfinger.fingerId] = touch;
        dispatch(touch.get(), kBegan);
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto found = fingers_.find(event.tfinger.fingerId);
        if (found == fingers_.end()) break;
        RefPtr<Touch> touch = found->second;
        // Erased before the dispatch for the same reason as the mouse; the local reference keeps
        // the touch alive until its end is delivered.
        if (event.type == SDL_FINGERUP) fingers_.erase(found);
        Size frame = GLView::shared().getFrameSize();
        Vec2 p = GLView::shared().convertPixelsToPoints(event.tfinger.x * frame.width, event.tfinger.y * frame.height);
        touch->setTouchInfo(touch->getID(), p.x, p.y);
        if (event.type == SDL_FINGERUP) {
            dispatch(touch.get(), kEnded);
            break;
        }
        // A move carries every finger on the screen, as a phone's does: a handler that works out
        // its state from the fingers it is given (the battle's light and dark keys) must not lose
        // a finger that is resting while another moves.
        heldFingers_.clear();
        // The order is that of SDL's finger ids, so the finger that moved may stand anywhere in
        // the list.
        for (const auto& entry : fingers_) heldFingers_.push_back(entry.second.get());
        touches_.touchesMoved(heldFingers_);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        SDL_Keycode key = event.key.keysym.sym;
        bool down = event.type == SDL_KEYDOWN;
        // Auto-repeat is dropped, so holding a key gives one press and one release.
        if (event.key.repeat) break;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
            // Back and Menu act on the press alone, and their releases go nowhere; the key handler
            // gets both.
            if (down) keypad_.dispatchKeypadMSG(KeypadKey::Back);
        } else if (key == SDLK_F1 || key == SDLK_MENU || key == SDLK_APPLICATION) {
            if (down) keypad_.dispatchKeypadMSG(KeypadKey::Menu);
        } else if (keyHandler_) {
            keyHandler_(key, down);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // The releases may never arrive once the window has lost focus.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) cancelAllTouches();
        break;
    default: break;
    }
    return true;
}

void SdlInput::cancelAllTouches()
{
    if (mouse_) {
        RefPtr<Touch> touch = std::move(mouse_);
        mouse_ = nullptr;
        dispatch(touch.get(), kCancelled);
    }
    // Each touch is removed before its handler runs and the map is looked at afresh each time, so
    // no iterator is held across a call that may change the map.
    while (!fingers_.empty()) {
        RefPtr<Touch> touch = fingers_.begin()->second;
        fingers_.erase(fingers_.begin());
        dispatch(touch.get(), kCancelled);
    }
}

}  // namespace engine
