/*
 * Plays a log back into the game and compares the outcome. Around each frame, beforeFrame()
 * delivers the inputs due and afterFrame() checks the scene in front; each walks the same event
 * list with its own position. Inputs go through the dispatchers, the host bridge and the app
 * object, and finish() compares the final state with the end line. The result is 0 for a match and
 * 1 for a difference.
 */
#include "InputReplay.h"

#include <cinttypes>
#include <cstdio>

#include "RunIdentity.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "platform/AppDelegate.h"
#include "platform/HostBridge.h"

namespace desktop {

bool InputReplay::beforeFrame(long framesRun)
{
    // An event's number is how many frames had run when it arrived, so one marked 12 is delivered
    // before the thirteenth frame. Inputs due at the final count are still delivered before false
    // is returned.
    while (next_ < log_.events.size() && log_.events[next_].frame <= framesRun) {
        const InputEvent& event = log_.events[next_++];
        if (event.kind != InputEvent::Kind::Scene) deliver(event);
    }
    return framesRun < framesToPlay_;
}

void InputReplay::deliver(const InputEvent& event)
{
    engine::Director& director = engine::Director::shared();
    switch (event.kind) {
    case InputEvent::Kind::Touch: deliverTouches(event); break;
    case InputEvent::Kind::Host: HostBridge::post(event.host, event.value); break;
    case InputEvent::Kind::Keypad: director.getKeypadDispatcher()->dispatchKeypadMSG(event.key); break;
    case InputEvent::Kind::App:
        if (!app_) break;
        // Acts on a change only, so a repeated background or foreground line does not run the
        // transition twice.
        if (event.background && !app_->isInBackground()) app_->applicationDidEnterBackground();
        else if (!event.background && app_->isInBackground()) app_->applicationWillEnterForeground();
        break;
    case InputEvent::Kind::Scene: break;
    }
}

// fingers_ owns the touch objects by id, while scratch_ holds plain pointers to them for the one
// dispatch.
void InputReplay::deliverTouches(const InputEvent& event)
{
    using Phase = engine::TouchDispatcher::Phase;
    scratch_.clear();
    for (const TouchPoint& point : event.touches) {
        auto found = fingers_.find(point.id);
        if (event.phase == Phase::Began) {
            // The same finger object from down to up, as the platform keeps it.
            engine::RefPtr<engine::Touch> touch(engine::Touch::create());
            touch->setTouchInfo(point.id, point.x, point.y);
            fingers_[point.id] = touch;
            scratch_.push_back(touch.get());
        } else if (found == fingers_.end()) {
            engine::log("replay: frame %ld moves or lifts finger %d, which is not down; skipped", event.frame, point.id);
        } else {
            found->second->setTouchInfo(point.id, point.x, point.y);
            scratch_.push_back(found->second.get());
        }
    }
    // When every finger was skipped, none of them is in fingers_, so there is nothing to erase
    // either.
    if (scratch_.empty()) return;
    engine::TouchDispatcher& touches = *engine::Director::shared().getTouchDispatcher();
    switch (event.phase) {
    case Phase::Began: touches.touchesBegan(scratch_); break;
    case Phase::Moved: touches.touchesMoved(scratch_); break;
    case Phase::Ended: touches.touchesEnded(scratch_); break;
    case Phase::Cancelled: touches.touchesCancelled(scratch_); break;
    }
    // Done after the dispatch because erasing may drop the last reference to a touch that scratch_
    // still points to.
    if (event.phase == Phase::Ended || event.phase == Phase::Cancelled) {
        for (const TouchPoint& point : event.touches) fingers_.erase(point.id);
    }
}

void InputReplay::afterFrame(long framesRun)
{
    while (nextScene_ < log_.events.size() && log_.events[nextScene_].frame <= framesRun) {
        const InputEvent& event = log_.events[nextScene_++];
        // Only the first difference is reported, as later ones are likely to follow from it. The
        // position still moves past the remaining scene lines.
        if (event.kind != InputEvent::Kind::Scene || divergedAt_ >= 0) continue;
        const std::string now = currentSceneName();
        if (now != event.scene) {
            divergedAt_ = framesRun;
            divergence_ = "the recording had " + event.scene + " in front, the replay has " + now;
            std::printf("replay: differs from the recording at frame %ld: %s\n", framesRun, divergence_.c_str());
            std::fflush(stdout);
        }
    }
}

int InputReplay::finish(long framesRun, const std::string& profilePath)
{
    // Without a recorded final state, the scene checks alone decide the result.
    if (!log_.end) {
        std::printf("replay: %ld frames played; the log has no end line to compare with (the recorded run did "
                    "not finish, or it is a script)\n",
                    framesRun);
        return divergedAt_ >= 0 ? 1 : 0;
    }
    const InputLogEnd& end = *log_.end;
    const std::uint32_t profile = fileCrc(profilePath);
    const long score = currentScore();
    // All four must hold: equal frames, profile and score do not make up for a scene that differed
    // on the way.
    if (divergedAt_ < 0 && framesRun == end.frames && profile == end.profileCrc && score == end.score) {
        std::printf("replay: the same state as recorded after %ld frames (profile %08" PRIx32 ", score %ld)\n",
                    framesRun, profile, score);
        return 0;
    }
    std::printf("replay: the state differs from the recording: %ld frames (recorded %ld), profile %08" PRIx32
                " (recorded %08" PRIx32 "), score %ld (recorded %ld)\n",
                framesRun, end.frames, profile, end.profileCrc, score, end.score);
    return 1;
}

}  // namespace desktop
