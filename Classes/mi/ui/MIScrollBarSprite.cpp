/*
 * Keeps a thumb inside a box and moves it along one axis. create lays out the box and calls
 * refresh, which builds the thumb and works out its travel; scroll depends on both. A later
 * refresh puts a new thumb at the far end, so scroll has to follow it to restore the position.
 */
#include "mi/ui/MIScrollBarSprite.h"

#include <algorithm>
#include <cmath>

#include "mi/ui/MIScale9Sprite.h"
#include "mi/util/Utils.h"

namespace {

float clampToBar(float value)
{
    // A NaN would pass through clamp and end up in the thumb's position, so any value that is not
    // finite counts as 0, infinity included.
    return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f;
}

// The thumb images' borders (the bar images are long and thin).
constexpr engine::Rect kHorizontalCaps(5.f, 2.f, 149.f, 1.f);
constexpr engine::Rect kVerticalCaps(3.f, 3.f, 7.f, 185.f);

}  // namespace

MIScrollBarSprite* MIScrollBarSprite::create(const std::string& image, const engine::Rect& rect, float viewLength,
                                             float contentLength, engine::Node* parent, bool horizontal)
{
    auto* bar = new MIScrollBarSprite();
    bar->init();
    bar->imageName_ = image;
    bar->horizontal_ = horizontal;
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
    bar->setContentSize(box.size);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bar->setPosition(box.origin);
    if (parent) parent->addChild(bar);
    bar->refresh(viewLength, contentLength);
    return engine::autoreleased(bar);
}

void MIScrollBarSprite::refresh(float viewLength, float contentLength)
{
    // Equal lengths also hide the bar. The old thumb and travel stay until a refresh with longer
    // content replaces them.
    if (viewLength >= contentLength) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (thumb_) {
        removeChild(thumb_, true);
        thumb_ = nullptr;
    }
    // A view of 200 over content of 800 gives r = 0.25: the thumb is centred at 0.875 and covers
    // 0.75 to 1. On a bar 400 points long the travel is 300.
    const float r = contentLength > 0.f ? viewLength / contentLength : 1.f;
    const engine::Size& size = getContentSize();
    if (horizontal_) {
        thumb_ = MIScale9Sprite::create(imageName_, engine::Rect(1.f - r / 2, 0.5f, r, 1.f), kHorizontalCaps, this,
                                        getZOrder(), true);
        travel_ = size.width - r * size.width;
    } else {
        thumb_ = MIScale9Sprite::create(imageName_, engine::Rect(0.5f, 1.f - r / 2, 1.f, r), kVerticalCaps, this,
                                        getZOrder(), true);
        travel_ = size.height - r * size.height;
    }
}

void MIScrollBarSprite::scroll(const engine::Vec2& offset)
{
    if (!thumb_) return;
    const engine::Size& thumb = thumb_->getContentSize();
    if (horizontal_) {
        const float along = clampToBar(offset.x);
        // The position is the thumb's centre, so half its length is added: halfway along that
        // 400-point bar, 0.5 * 300 + 50 = 200.
        thumb_->setPositionX(along * travel_ + thumb.width / 2);
    } else {
        const float along = clampToBar(offset.y);
        thumb_->setPositionY(along * travel_ + thumb.height / 2);
    }
}
