/*
 * Keeps a texture, a rectangle on it and trim data, and turns them into one quad. The create
 * functions run an init through make, and every init passes through the initWithTexture overload
 * that takes a rectangle and rotation. A new texture, rectangle, frame or flip rebuilds the quad
 * at once through updateQuad, while colour and opacity go on a copy when drawing. Measures are
 * held in points and scaled to pixels only when a quad or frame is made.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

Rect wholeTexture(Texture2D* texture)
{
    return texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
}

}  // namespace

// Gives the create functions one failure path: a sprite whose init returns false is deleted and
// null comes back. As the template's body is in this source file, it can only be used here.
template <typename Init>
Sprite* Sprite::make(Init&& init)
{
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::create()
{
    return make([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& imageName)
{
    return make([&](Sprite* s) { return s->initWithFile(imageName); });
}

Sprite* Sprite::create(const std::string& imageName, const Rect& rect)
{
    return make([&](Sprite* s) { return s->initWithTexture(TextureCache::shared().addImage(imageName), rect, false); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) log("Sprite: no sprite frame named %s", frameName.c_str());
    return createWithSpriteFrame(frame);
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    return initWithTexture(texture, wholeTexture(texture), false);
}

bool Sprite::initWithFile(const std::string& imageName)
{
    return initWithTexture(TextureCache::shared().addImage(imageName));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!NodeRGBA::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    texture_.reset(texture);
    // Without a texture the rectangle does not count as set, so the first texture later given to
    // setTexture is shown whole.
    rectSet_ = texture != nullptr;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!initWithTexture(frame ? frame->getTexture() : nullptr, frame ? frame->getRect() : Rect(), false)) return false;
    // The call above passes only the texture and rectangle; rotation, trim offset and original
    // size are taken from the frame here.
    if (frame) setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == texture_.get()) return;
    texture_.reset(texture);
    if (!rectSet_ && texture) {
        rectSet_ = true;
        setTextureRect(wholeTexture(texture));
        return;
    }
    // The rectangle stays, but the quad also depends on the texture's pixel size and has to be
    // made again.
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    rect_ = rect;
    rotated_ = rotated;
    offset_ = Vec2();
    untrimmedSize_ = untrimmedSize;
    // The old frame no longer describes what is shown; displayFrame makes a new one on demand.
    frame_ = nullptr;
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) return;
    // Holds a reference until the call ends, so the frame stays alive while the members are
    // replaced.
    RefPtr<SpriteFrame> keep(frame);
    if (frame->getTexture() != texture_.get()) texture_.reset(frame->getTexture());
    rectSet_ = true;
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    offset_ = frame->getOffset();
    untrimmedSize_ = frame->getOriginalSize();
    frame_ = keep;
    setContentSize(untrimmedSize_);
    updateQuad();
}

SpriteFrame* Sprite::displayFrame()
{
    if (frame_) return frame_.get();
    float s = GLView::shared().getContentScaleFactor();
    // The new frame is stored, so later calls return the same one until setTextureRect or
    // setDisplayFrame replaces it.
    frame_.reset(SpriteFrame::create(texture_.get(), Rect(rect_.origin * s, rect_.size * s), rotated_, offset_ * s,
                                     untrimmedSize_ * s));
    return frame_.get();
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame) return false;
    // A different frame object also counts as displayed when its texture, rectangle, rotation and
    // offset match; the original size is not compared.
    return frame == frame_.get() || (frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
                                     frame->isRotated() == rotated_ && frame->getOffset() == offset_);
}

void Sprite::setFlipX(bool flip)
{
    if (flip == flipX_) return;
    flipX_ = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip)
{
    if (flip == flipY_) return;
    flipY_ = flip;
    updateQuad();
}

void Sprite::updateQuad()
{
    float s = GLView::shared().getContentScaleFactor();
    SpritePiece piece;
    piece.textureSizeInPixels = texture_ ? texture_->getContentSizeInPixels() : Size(1, 1);
    // At a scale factor of 2, a rectangle at (5, 5) sized 10 by 10 becomes one at (10, 10) sized
    // 20 by 20.
    piece.rectInPixels = Rect(rect_.origin * s, rect_.size * s);
    piece.rotated = rotated_;
    piece.offsetInPixels = offset_ * s;
    piece.originalSizeInPixels = untrimmedSize_ * s;
    piece.flipX = flipX_;
    piece.flipY = flipY_;
    quad_ = makeSpriteQuad(piece, s);
}

Quad Sprite::getColoredQuad() const
{
    Quad q = quad_;
    Color3B c = getDisplayedColor();
    std::uint8_t o = getDisplayedOpacity();
    // With the flag on, colour is multiplied by opacity as premultiplied blending expects: at
    // opacity 128 a red of 200 becomes 200 * 128 / 255 = 100. The alpha itself is passed on
    // unchanged.
    if (isOpacityModifyRGB()) {
        c = Color3B(static_cast<std::uint8_t>(c.r * o / 255), static_cast<std::uint8_t>(c.g * o / 255),
                    static_cast<std::uint8_t>(c.b * o / 255));
    }
    q.setColor(Color4B(c, o));
    return q;
}

void Sprite::draw(Renderer& renderer)
{
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Quad q = getColoredQuad();
    renderer.setBlendFunc(blendFunc_);
    renderer.drawQuads(texture_.get(), &q, 1, worldTransform());
}

}  // namespace engine
