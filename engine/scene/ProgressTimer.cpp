/*
 * Draws part of a sprite's quad, either as one bar quad or as a fan of triangles. The setters only
 * mark the geometry dirty; draw rebuilds it when needed, also when the sprite's quad differs from
 * the copy kept at the last build. Colour and opacity set on the timer go to the sprite, and draw
 * multiplies the sprite's displayed values with the timer's own.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cstring>

#include "engine/render/QuadGeometry.h"

namespace engine {

namespace {

// getColor returns a reference, so the fallback for a timer without a sprite has to outlive the
// call.
const Color3B kWhite = Color3B::white();

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    return autoreleased(timer);
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!NodeRGBA::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    fan_.reserve(8);
    // 18 indices make six triangles.
    fanIndices_.reserve(18);
    coloredFan_.reserve(8);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == sprite_.get()) return;
    sprite_.reset(sprite);
    // Null is accepted: the size becomes empty and draw returns early.
    setContentSize(sprite ? sprite->getContentSize() : Size());
    dirty_ = true;
}

void ProgressTimer::setType(ProgressTimerType type)
{
    if (type == type_) return;
    type_ = type;
    dirty_ = true;
}

void ProgressTimer::setPercentage(float percentage)
{
    // Clamped before the comparison, so 150 on a timer already at 100 changes nothing and causes
    // no rebuild.
    percentage = std::clamp(percentage, 0.f, 100.f);
    if (percentage == percentage_) return;
    percentage_ = percentage;
    dirty_ = true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
    dirty_ = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
    dirty_ = true;
}

void ProgressTimer::setReverseDirection(bool reverse)
{
    if (reverse == reverse_) return;
    reverse_ = reverse;
    dirty_ = true;
}

void ProgressTimer::setColor(const Color3B& color)
{
    // Kept by the sprite only, so a parent's cascade and the sprite's own colour multiply once.
    if (sprite_) sprite_->setColor(color);
}

const Color3B& ProgressTimer::getColor() const
{
    return sprite_ ? sprite_->getColor() : kWhite;
}

void ProgressTimer::setOpacity(std::uint8_t opacity)
{
    if (sprite_) sprite_->setOpacity(opacity);
}

std::uint8_t ProgressTimer::getOpacity() const
{
    return sprite_ ? sprite_->getOpacity() : 255;
}

void ProgressTimer::updateGeometry()
{
    // Cleared even without a sprite; setSprite marks the geometry dirty again when one arrives.
    dirty_ = false;
    if (!sprite_) return;
    const Quad& full = sprite_->getQuad();
    if (type_ == ProgressTimerType::Bar) {
        bar_ = barProgressQuad(full, percentage_, midpoint_, barChangeRate_, reverse_);
    } else {
        radialProgressFan(full, percentage_, midpoint_, reverse_, fan_, fanIndices_);
    }
}

void ProgressTimer::draw(Renderer& renderer)
{
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    // The sprite's frame may have changed since: its quad is read again when anything did.
    if (dirty_ || std::memcmp(&spriteQuad_, &sprite_->getQuad(), sizeof(Quad)) != 0) {
        // Kept so that the next draw can tell whether the sprite's quad has changed since this
        // build.
        spriteQuad_ = sprite_->getQuad();
        if (sprite_->getContentSize() != getContentSize()) setContentSize(sprite_->getContentSize());
        updateGeometry();
    }
    // The sprite is not a child, so a tint from the timer's parents does not reach it and is
    // multiplied in here. With 200 and 128 a channel becomes 200 * 128 / 255 = 100; 255 on one
    // side leaves the other as it is.
    Color3B own = sprite_->getDisplayedColor(), inherited = getDisplayedColor();
    auto mul = [](unsigned int a, unsigned int b) { return static_cast<std::uint8_t>(a * b / 255); };
    Color4B color(mul(own.r, inherited.r), mul(own.g, inherited.g), mul(own.b, inherited.b),
                  mul(sprite_->getDisplayedOpacity(), getDisplayedOpacity()));
    renderer.setBlendFunc(sprite_->getBlendFunc());
    if (type_ == ProgressTimerType::Bar) {
        // The tint goes on a copy, so a change of colour needs no new geometry.
        Quad q = bar_;
        q.setColor(color);
        renderer.drawQuads(sprite_->getTexture(), &q, 1, worldTransform());
        return;
    }
    if (fanIndices_.empty()) return;
    coloredFan_.assign(fan_.begin(), fan_.end());
    for (QuadVertex& v : coloredFan_) v.color = color;
    renderer.drawTriangles(sprite_->getTexture(), coloredFan_.data(), coloredFan_.size(), fanIndices_.data(),
                           fanIndices_.size(), worldTransform());
}

}  // namespace engine
