/*
 * Describes an image inside a texture, storing its geometry in pixels and converting to points
 * when asked. The content scale is read from GLView on each call, so the point values follow a
 * change of scale while the stored pixels stay as they were. Texture coordinates depend only on
 * pixels and the texture's size.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/platform/GLView.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated, Vec2 offsetInPixels,
                                 Size originalSizeInPixels)
{
    auto* frame = new SpriteFrame();
    frame->texture_.reset(texture);
    frame->rect_ = rectInPixels;
    frame->rotated_ = rotated;
    frame->offset_ = offsetInPixels;
    // One empty dimension is enough to count as untrimmed; both are then taken from the rectangle.
    frame->originalSize_ = (originalSizeInPixels.width <= 0 || originalSizeInPixels.height <= 0)
                               ? rectInPixels.size
                               : originalSizeInPixels;
    return autoreleased(frame);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture)
{
    Size size = texture ? texture->getContentSizeInPixels() : Size();
    // A null texture yields an empty rectangle, not a failure.
    return create(texture, Rect(Vec2(), size));
}

Rect SpriteFrame::getRect() const
{
    float s = GLView::shared().getContentScaleFactor();
    return Rect(rect_.origin / s, rect_.size * (1 / s));
}

Vec2 SpriteFrame::getOffset() const
{
    return offset_ / GLView::shared().getContentScaleFactor();
}

Size SpriteFrame::getOriginalSize() const
{
    return originalSize_ * (1 / GLView::shared().getContentScaleFactor());
}

void SpriteFrame::getTexCoords(Vec2& bl, Vec2& br, Vec2& tl, Vec2& tr) const
{
    float w = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.f;
    float h = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.f;
    // Without a usable texture size the divisor is 1, which avoids a division by zero.
    if (w <= 0) w = 1;
    if (h <= 0) h = 1;
    float u0 = rect_.origin.x / w;
    float v0 = rect_.origin.y / h;
    if (!rotated_) {
        float u1 = (rect_.origin.x + rect_.size.width) / w;
        float v1 = (rect_.origin.y + rect_.size.height) / h;
        tl = {u0, v0};
        tr = {u1, v0};
        bl = {u0, v1};
        br = {u1, v1};
        return;
    }
    // Turned clockwise into a region of height x width pixels: the image's top edge is the
    // region's right edge, its left edge the region's top.
    float u1 = (rect_.origin.x + rect_.size.height) / w;
    float v1 = (rect_.origin.y + rect_.size.width) / h;
    // For 30 x 50 at (10, 20) in a 100 x 100 texture, u runs 0.1 to 0.6 and v 0.2 to 0.5, so the
    // image's top-left lies at (0.6, 0.2).
    tl = {u1, v0};
    tr = {u1, v1};
    br = {u0, v1};
    bl = {u0, v0};
}

}  // namespace engine
