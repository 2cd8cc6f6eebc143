#include "platform/autoplay/Hands.h"

#include "engine/platform/Director.h"
#include "platform/HostBridge.h"

namespace autoplay {

namespace {

// Ids of the players' fingers, clear of the mouse (0) and the touch screen's fingers.
constexpr int kFingerId = 90;

engine::TouchDispatcher& dispatcher()
{
    return *engine::Director::shared().getTouchDispatcher();
}

}  // namespace

// A negative gap becomes 0: the countdown stops only at exactly 0, so a negative one would leave
// the hands never ready.
Hands::Hands(int gapFrames) : gapFrames_(gapFrames < 0 ? 0 : gapFrames) {}

Hands::~Hands()
{
    lift();
}

// A drag from x 0 to 100 over 4 frames moves to 25, 50 and 75 on the first three ticks and ends at
// 100 on the fourth. The cooldown starts counting on the tick after that.
void Hands::tick()
{
    if (touch_) {
        ++heldFor_;
        if (heldFor_ >= holdFrames_) {
            touch_->setTouchInfo(kFingerId, to_.x, to_.y);
            engine::Touch* finger = touch_.get();
            dispatcher().touchesEnded({finger});
            // Released only after the dispatch, which works on a bare pointer to this touch.
            touch_ = nullptr;
            cooldown_ = gapFrames_;
        } else if (from_ != to_) {
            const float t = static_cast<float>(heldFor_) / static_cast<float>(holdFrames_);
            touch_->setTouchInfo(kFingerId, from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t);
            engine::Touch* finger = touch_.get();
            dispatcher().touchesMoved({finger});
        }
        return;
    }
    if (cooldown_ > 0) --cooldown_;
}

void Hands::press(HostEvent event, std::optional<int> value)
{
    if (sender_)
        sender_(event, value);
    else
        HostBridge::post(event, value);
    ++inputs_;
    cooldown_ = gapFrames_;
}

void Hands::tap(engine::Vec2 at, int holdFrames)
{
    drag(at, at, holdFrames);
}

void Hands::drag(engine::Vec2 from, engine::Vec2 to, int holdFrames)
{
    // A finger still down is cancelled first, so its touch gets an end before the same id begins
    // again.
    lift();
    touch_ = engine::RefPtr<engine::Touch>(engine::Touch::create());
    touch_->setTouchInfo(kFingerId, from.x, from.y);
    from_ = from;
    to_ = to;
    holdFrames_ = holdFrames < 1 ? 1 : holdFrames;
    heldFor_ = 0;
    ++inputs_;
    engine::Touch* finger = touch_.get();
    dispatcher().touchesBegan({finger});
}

void Hands::lift()
{
    if (!touch_) return;
    engine::Touch* finger = touch_.get();
    dispatcher().touchesCancelled({finger});
    touch_ = nullptr;
    cooldown_ = gapFrames_;
}

}  // namespace autoplay
