#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"

namespace engine {

enum class ProgressTimerType { Radial, Bar };

// Shows part of a sprite by percentage: a radial sweep clockwise from twelve o'clock about the
// midpoint, or a bar growing from the midpoint along the axes whose bar change rate is 1. The
// sprite is not a child; the timer draws its texture in the timer's own place and takes the
// sprite's colour and opacity.
class ProgressTimer : public NodeRGBA {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressTimerType type);
    ProgressTimerType getType() const { return type_; }
    // 0 to 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Fractions of the sprite (0,0 bottom-left).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    // Colour and opacity belong to the sprite.
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override;

    void draw(Renderer& renderer) override;

protected:
    ProgressTimer() = default;

private:
    void updateGeometry();

    RefPtr<Sprite> sprite_;
    ProgressTimerType type_ = ProgressTimerType::Radial;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverse_ = false;
    bool dirty_ = true;
    Quad spriteQuad_;
    Quad bar_;
    std::vector<QuadVertex> fan_;
    std::vector<int> fanIndices_;
    std::vector<QuadVertex> coloredFan_;
};

}  // namespace engine
