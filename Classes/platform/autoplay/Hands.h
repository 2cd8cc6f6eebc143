#pragma once

#include <functional>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "platform/HostEvent.h"

// A player's hands: one input at a time, with a pause after each, the way a person presses keys
// and taps. Host requests go through the host bridge as the Java host sends them (they reach the
// game at the next frame); taps go to the touch dispatcher, as the platform delivers touches
// between frames.
namespace autoplay {

class Hands {
public:
    // `gapFrames`: frames to wait after an input before the next one.
    explicit Hands(int gapFrames);
    ~Hands();
    Hands(const Hands&) = delete;
    Hands& operator=(const Hands&) = delete;

    // Once per frame, before the frame runs: lifts a finger whose tap is over, counts down.
    void tick();
    // Nothing held and the pause after the last input is over.
    bool ready() const { return cooldown_ == 0 && !touch_; }

    void press(HostEvent event, std::optional<int> value = std::nullopt);
    // A finger down at `at` (screen points) for `holdFrames` frames, then up.
    void tap(engine::Vec2 at, int holdFrames = 4);
    // A finger down at `from`, moved to `to` and lifted over `holdFrames` frames.
    void drag(engine::Vec2 from, engine::Vec2 to, int holdFrames);
    // Lifts a finger that is down (as cancelled: the scene it touched may be gone).
    void lift();
    void setGapFrames(int frames) { gapFrames_ = frames; }
    // Where presses go instead of the host bridge (empty: the bridge).
    using Sender = std::function<void(HostEvent event, std::optional<int> value)>;
    void setSender(Sender sender) { sender_ = std::move(sender); }

    long inputsSent() const { return inputs_; }

private:
    int gapFrames_;
    Sender sender_;
    int cooldown_ = 0;
    engine::RefPtr<engine::Touch> touch_;
    engine::Vec2 from_, to_;
    int holdFrames_ = 0;
    int heldFor_ = 0;
    long inputs_ = 0;
};

}  // namespace autoplay
