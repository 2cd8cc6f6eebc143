/*
 * Fades a coloured overlay in over the first half of the duration and out over the second. onEnter
 * resets the clock and schedules update, which adds the frame time, calls hideOutShowIn from the
 * midpoint on, refreshes the overlay through applyOpacity and calls finish at the end.
 */
#include "engine/scene/TransitionFade.h"

#include <cmath>

#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        delete transition;
        return nullptr;
    }
    return autoreleased(transition);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    color_ = color;
    overlay_ = LayerColor::create(Color4B(color, 0));
    if (!overlay_) return false;
    addChild(overlay_, 2);
    return true;
}

void TransitionFade::onEnter()
{
    TransitionScene::onEnter();
    elapsed_ = 0.f;
    applyOpacity();
    // Time advances from the next frame on; a zero duration ends at the next frame.
    scheduleUpdate();
}

void TransitionFade::update(float dt)
{
    elapsed_ += dt;
    float half = getDuration() / 2.f;
    // Holds for every update past the midpoint, so the call repeats until the transition ends.
    if (elapsed_ + Scheduler::kTimeEpsilon >= half) hideOutShowIn();
    applyOpacity();
    if (elapsed_ + Scheduler::kTimeEpsilon >= getDuration()) {
        unscheduleUpdate();
        finish();
    }
}

void TransitionFade::applyOpacity()
{
    float half = getDuration() / 2.f;
    float level = 0.f;
    // Avoids dividing by zero when the duration is zero; the overlay then stays clear.
    if (half <= 0.f) {
        level = 0.f;
    } else if (elapsed_ + Scheduler::kTimeEpsilon < half) {
        // With a duration of 2, level is 0.5 at both 0.5 and 1.5 seconds, giving opacity 128, and
        // peaks at 1 in between.
        level = elapsed_ / half;
    } else {
        level = 1.f - (elapsed_ - half) / half;
    }
    if (level < 0.f) level = 0.f;
    if (level > 1.f) level = 1.f;
    overlayOpacity_ = static_cast<std::uint8_t>(std::lround(level * 255.f));
    overlay_->setOpacity(overlayOpacity_);
}

}  // namespace engine
