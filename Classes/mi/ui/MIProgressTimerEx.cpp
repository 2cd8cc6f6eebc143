/*
 * Draws a bar as two child sprites cut from opposite ends of one texture. The init only stores the
 * image name and direction and lays out an empty box; setPercentage does all the drawing, so it
 * has to come after the init. Each call throws both pieces away and makes new ones inside the box.
 */
#include "mi/ui/MIProgressTimerEx.h"

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

MIProgressTimerEx* MIProgressTimerEx::create(const std::string& image, const engine::Rect& rect, int z,
                                             engine::Node* parent, bool horizontal, bool add)
{
    auto* bar = new MIProgressTimerEx();
    if (!bar->init(image, rect, z, parent, horizontal)) {
        delete bar;
        return nullptr;
    }
    if (add && parent) parent->addChild(bar, z);
    return engine::autoreleased(bar);
}

bool MIProgressTimerEx::init(const std::string& image, const engine::Rect& rect, int z, engine::Node* parent,
                             bool horizontal)
{
    if (!MINode::init()) return false;
    imageName_ = image;
    horizontal_ = horizontal;
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
    setContentSize(box.size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(box.origin);
    setZOrder(z);
    return true;
}

void MIProgressTimerEx::setPercentage(float percentage)
{
    percentage_ = percentage;
    // The pointers are cleared along with the children, since the getters would otherwise hand out
    // removed sprites.
    for (MISprite** piece : {&first_, &second_}) {
        if (*piece) removeChild(*piece, true);
        *piece = nullptr;
    }
    const engine::Rect whole(0.5f, 0.5f, 1.f, 1.f);
    first_ = MISprite::create(imageName_, whole, this, getZOrder(), true);
    second_ = MISprite::create(imageName_, whole, this, getZOrder(), true);
    if (!first_ || !second_) return;

    // Only the drawing is clamped: 130 is drawn as a full bar, but getPercentage still returns
    // 130.
    const float f = std::clamp(percentage / 100.f, 0.f, 1.f);
    const float h = f / 2;
    if (f <= 0.f || !first_->getTexture()) {
        first_->setVisible(false);
        second_->setVisible(false);
        return;
    }
    const engine::Size image = first_->getTexture()->getContentSize();
    if (horizontal_) {
        // Each piece shows half of the visible share. With an image 200 wide at 60 percent, strip
        // is 60: the first piece shows 0 to 60 and the second 140 to 200. In the box h is 0.3, so
        // they are centred at 0.15 and 0.45 and meet at 0.3.
        const float strip = f * image.width / 2;
        first_->setTextureRect(engine::Rect(0.f, 0.f, strip, image.height));
        second_->setTextureRect(engine::Rect(image.width - strip, 0.f, strip, image.height));
        Utils::setBounds(h / 2, 0.5f, h, 1.f, first_, this);
        Utils::setBounds(1.5f * h, 0.5f, h, 1.f, second_, this);
    } else {
        // Texture rectangles count from the image's top edge.
        const float strip = f * image.height / 2;
        first_->setTextureRect(engine::Rect(0.f, 0.f, image.width, strip));
        second_->setTextureRect(engine::Rect(0.f, image.height - strip, image.width, strip));
        Utils::setBounds(0.5f, h / 2, 1.f, h, first_, this);
        Utils::setBounds(0.5f, 1.5f * h, 1.f, h, second_, this);
    }
}
