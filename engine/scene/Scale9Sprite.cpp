/*
 * Cuts a sprite frame's quad into pieces by the cap insets and lays them out over the content
 * size. A change of size, insets or frame rebuilds the pieces at once, while draw only tints
 * copies of them. The create functions all lead to initWithSpriteFrame, and a missing image gives
 * a sprite without a frame, which draws nothing.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& imageName, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::shared().addImage(imageName);
    return createWithSpriteFrame(texture ? SpriteFrame::createWithTexture(texture) : nullptr, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& imageName, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::shared().addImage(imageName);
    float s = GLView::shared().getContentScaleFactor();
    // The rectangle comes in points and the frame takes pixels: at a scale factor of 2, a 10 by 20
    // rectangle covers 20 by 40 pixels.
    SpriteFrame* frame = texture ? SpriteFrame::create(texture, Rect(rect.origin * s, rect.size * s)) : nullptr;
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithSpriteFrame(frame, capInsets)) {
        delete sprite;
        return nullptr;
    }
    return autoreleased(sprite);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) log("Scale9Sprite: no sprite frame named %s", frameName.c_str());
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!NodeRGBA::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    quads_.reserve(9);
    colored_.reserve(9);
    frame_.reset(frame);
    capInsets_ = capInsets;
    // Comes after the frame and insets are stored, because the setContentSize override builds the
    // quads from them.
    setContentSize(getOriginalSize());
    return true;
}

Size Scale9Sprite::getOriginalSize() const
{
    return frame_ ? frame_->getRect().size : Size();
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size)
{
    // updateQuads reads the size back through getContentSize, so the base class has to store it
    // first.
    NodeRGBA::setContentSize(size);
    updateQuads();
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    capInsets_ = capInsets;
    updateQuads();
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // The content size is left alone, so the new image is fitted to the current size and not to
    // its own.
    frame_.reset(frame);
    updateQuads();
}

void Scale9Sprite::updateQuads()
{
    // Cleared before the frame is checked, so that removing the frame leaves no old pieces to
    // draw.
    quads_.clear();
    if (!frame_) return;
    float s = GLView::shared().getContentScaleFactor();
    SpritePiece piece;
    Texture2D* texture = frame_->getTexture();
    piece.textureSizeInPixels = texture ? texture->getContentSizeInPixels() : Size(1, 1);
    piece.rectInPixels = frame_->getRectInPixels();
    piece.rotated = frame_->isRotated();
    Quad whole = makeSpriteQuad(piece, s);
    nineSliceQuads(whole, frame_->getRect().size, capInsets_, getContentSize(), Color4B(255, 255, 255, 255), quads_);
    // Matched in size here so that draw can write the tinted copies by index.
    colored_.resize(quads_.size());
}

void Scale9Sprite::draw(Renderer& renderer)
{
    if (!frame_ || !frame_->getTexture() || quads_.empty()) return;
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        colored_[i] = quads_[i];
        colored_[i].setColor(color);
    }
    renderer.setBlendFunc(blendFunc_);
    renderer.drawQuads(frame_->getTexture(), colored_.data(), colored_.size(), worldTransform());
}

}  // namespace engine
