/*
 * Changes the opacity, colour or visibility of a node as progress t runs from 0 to 1. Starting an
 * action looks up what it needs on the node and notes any starting values; update then works each
 * value out from the start and t rather than from the previous frame, so rounding does not add up.
 * Clones receive the creation parameters but not the noted start, so a copy reads its own when it
 * is started.
 */
#include "engine/actions/ActionColor.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Gives null for a node without ColorOpacity. The actions keep that null and their update then
// does nothing. The lookup runs at start, so the log line does not repeat each frame.
ColorOpacity* colorTarget(Node* target, const char* action)
{
    auto* color = dynamic_cast<ColorOpacity*>(target);
    if (!color) log("%s: target has no colour or opacity; nothing to change", action);
    return color;
}

// Works in float so that falling values come out right: from 255 to 0 at t 0.25 is 191.25, which
// rounds to 191. The clamp covers a t outside 0 to 1.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t)
{
    float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

std::uint8_t offset(std::uint8_t from, std::int16_t delta, float t)
{
    float value = static_cast<float>(from) + static_cast<float>(delta) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// --- fades ------------------------------------------------------------------------------------

FadeIn* FadeIn::create(float duration)
{
    return autoreleased(new FadeIn(duration));
}

void FadeIn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    color_ = colorTarget(target, "FadeIn");
}

void FadeIn::update(float t)
{
    // Action::stop clears target_ but not color_, so color_ alone does not show that the action is
    // still attached.
    if (color_ && target_) color_->setOpacity(mix(0, 255, t));
}

FadeIn* FadeIn::clone() const
{
    return create(getDuration());
}

ActionInterval* FadeIn::reverse() const
{
    return FadeOut::create(getDuration());
}

FadeOut* FadeOut::create(float duration)
{
    return autoreleased(new FadeOut(duration));
}

void FadeOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    color_ = colorTarget(target, "FadeOut");
}

void FadeOut::update(float t)
{
    if (color_ && target_) color_->setOpacity(mix(255, 0, t));
}

FadeOut* FadeOut::clone() const
{
    return create(getDuration());
}

ActionInterval* FadeOut::reverse() const
{
    return FadeIn::create(getDuration());
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    color_ = colorTarget(target, "FadeTo");
    // Read at the start and not at creation, so the fade begins from whatever opacity the node has
    // by then.
    from_ = color_ ? color_->getOpacity() : 255;
}

void FadeTo::update(float t)
{
    if (color_ && target_) color_->setOpacity(mix(from_, to_, t));
}

FadeTo* FadeTo::clone() const
{
    return create(getDuration(), to_);
}

// --- tints ------------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return autoreleased(new TintTo(duration, Color3B{red, green, blue}));
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    color_ = colorTarget(target, "TintTo");
    if (color_) from_ = color_->getColor();
}

void TintTo::update(float t)
{
    if (color_ && target_)
        color_->setColor({mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)});
}

TintTo* TintTo::clone() const
{
    return create(getDuration(), to_.r, to_.g, to_.b);
}

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue)
{
    return autoreleased(new TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    color_ = colorTarget(target, "TintBy");
    if (color_) from_ = color_->getColor();
}

void TintBy::update(float t)
{
    if (color_ && target_)
        color_->setColor({offset(from_.r, deltaR_, t), offset(from_.g, deltaG_, t), offset(from_.b, deltaB_, t)});
}

TintBy* TintBy::clone() const
{
    return create(getDuration(), deltaR_, deltaG_, deltaB_);
}

// Negation yields int, hence the casts. The reverse restores the colour only where nothing was
// clamped: 200 plus 100 stops at 255, and taking 100 away leaves 155.
TintBy* TintBy::reverse() const
{
    return create(getDuration(), static_cast<std::int16_t>(-deltaR_), static_cast<std::int16_t>(-deltaG_),
                  static_cast<std::int16_t>(-deltaB_));
}

// --- blink ------------------------------------------------------------------------------------

Blink* Blink::create(float duration, unsigned int blinks)
{
    return autoreleased(new Blink(duration, blinks));
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Uses the node directly, so unlike the colour actions this one needs a target that is not
    // null.
    originalVisible_ = target->isVisible();
}

void Blink::stop()
{
    // Brings the visibility back when the action is stopped during a hidden phase. It must come
    // before the base stop, which clears target_.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!target_) return;
    // At t 1 the remainder below could be 0 and leave the node hidden, and zero blinks would
    // divide by zero.
    if (t >= 1.f || blinks_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is hidden for the first half of its slice and shown for the second.
    float slice = 1.f / static_cast<float>(blinks_);
    // With 2 blinks a slice is 0.5: t 0.6 lies 0.1 into its slice and is hidden, t 0.8 lies 0.3
    // in, past the half at 0.25, and is shown.
    float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2.f);
}

Blink* Blink::clone() const
{
    return create(getDuration(), blinks_);
}

Blink* Blink::reverse() const
{
    // The reverse is simply another blink with the same settings, not the phases played backwards.
    return create(getDuration(), blinks_);
}

}  // namespace engine
