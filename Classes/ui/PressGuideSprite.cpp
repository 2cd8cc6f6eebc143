/*
 * Spells a colour as a sum of its non-zero channels and ends the strip with a swatch of the whole
 * colour. create() places the strip before build() fills it, because build() reads its z-order and
 * content size. The cells and swatch are built once, so a later change to the colour record does
 * not reach them.
 */
#include "ui/PressGuideSprite.h"

#include <vector>

#include "battle/BattleNodes.h"
#include "data/Color.h"
#include "mi/ui/MIScale9Sprite.h"
#include "mi/ui/MISprite.h"
#include "ui/GuideCellSprite.h"

PressGuideSprite::PressGuideSprite(Color* color) : color_(color) {}

PressGuideSprite* PressGuideSprite::create(Color* color, const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    auto* strip = new PressGuideSprite(color);
    strip->init();
    strip->setZOrder(zOrder);
    battle::placeInBox(strip, bounds, parent);
    strip->build();
    engine::autoreleased(strip);
    if (parent) parent->addChild(strip, zOrder);
    return strip;
}

int PressGuideSprite::getColorNum() const
{
    if (!color_) return 0;
    const engine::Color3B c = color_->getColor();
    return (c.r != 0) + (c.g != 0) + (c.b != 0);
}

void PressGuideSprite::build()
{
    const int z = getZOrder();
    MIScale9Sprite::create(kBackground, engine::Rect(0.5f, 0.5f, 1.f, 1.f), engine::Rect(17.f, 17.f, 24.f, 2.f), this,
                           z, true);
    const engine::Color3B c = color_ ? color_->getColor() : engine::Color3B::black();

    // The channels that are on, in key order, fill the strip from the right: the last one ends
    // in "=" at 0.75.
    struct Channel {
        int key;
        engine::Color3B only;
    };
    std::vector<Channel> on;
    on.reserve(3);
    if (c.r != 0) on.push_back({GuideCellSprite::kRed, engine::Color3B(c.r, 0, 0)});
    if (c.g != 0) on.push_back({GuideCellSprite::kGreen, engine::Color3B(0, c.g, 0)});
    if (c.b != 0) on.push_back({GuideCellSprite::kBlue, engine::Color3B(0, 0, c.b)});
    static constexpr float kSlotX[3] = {0.15f, 0.45f, 0.75f};
    // At most three channels are on, so the subtraction cannot wrap. With red and blue on,
    // firstSlot is 1: red goes to 0.45 with a plus, blue to 0.75 with the equals sign, and
    // cells_[0] stays null.
    const std::size_t firstSlot = 3 - on.size();
    for (std::size_t i = 0; i < on.size(); ++i) {
        const std::size_t slot = firstSlot + i;
        const int sign = i + 1 == on.size() ? GuideCellSprite::kEqual : GuideCellSprite::kPlus;
        cells_[slot] =
            GuideCellSprite::create(sign, on[i].key, on[i].only, engine::Rect(kSlotX[slot], 0.5f, 0.3f, 0.8f), this, z);
    }

    const engine::Size size = getContentSize();
    // Turns a tenth of the width into a fraction of the height, so the swatch is square: a 400 by
    // 50 strip gives 0.8. A strip without height gets 0 instead of a division by zero.
    const float h = size.height > 0.f ? 0.1f * size.width / size.height : 0.f;
    swatch_ = MISprite::create(kSwatch, engine::Rect(0.95f, 0.5f, 0.1f, h), this, z, true);
    swatch_->setColor(c);
}
