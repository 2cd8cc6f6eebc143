/*
 * Creates sprites from a texture, a frame or the name of either, placed by a rectangle. The
 * creators that take a name look it up in a shared cache and pass on what they find, even null, to
 * the creator for that kind of object. That one allocates and initialises the sprite, then finish
 * places it, adds it if asked and autoreleases it.
 */
#include "mi/ui/MISprite.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "mi/util/Utils.h"

// Expects an initialised sprite that is not null and has not been autoreleased yet, since it does
// that itself.
MISprite* MISprite::finish(MISprite* sprite, const engine::Rect& rect, engine::Node* parent, int z, bool add)
{
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The origin is the centre: (0.25, 0.5, 0.5, 1) covers the left half of the parent.
    Utils::setBounds(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, sprite, parent);
    sprite->setZOrder(z);
    if (add && parent) parent->addChild(sprite, z);
    return engine::autoreleased(sprite);
}

MISprite* MISprite::create(const std::string& image, const engine::Rect& rect, engine::Node* parent, int z, bool add)
{
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    if (!texture) engine::log("MISprite: image not loaded: %s", image.c_str());
    return createWithTexture(texture, rect, parent, z, add);
}

MISprite* MISprite::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, engine::Node* parent,
                                      int z, bool add)
{
    auto* sprite = new MISprite();
    if (!sprite->initWithTexture(texture)) {
        // Deleting directly is right here because the sprite has no parent yet and is not
        // autoreleased.
        delete sprite;
        return nullptr;
    }
    return finish(sprite, rect, parent, z, add);
}

MISprite* MISprite::createWithSpriteFrame(engine::SpriteFrame* frame, const engine::Rect& rect, engine::Node* parent,
                                          int z, bool add)
{
    auto* sprite = new MISprite();
    // Without a frame the sprite gets the plain init, so it can still take its place in the layout
    // with no picture.
    const bool ok = frame ? sprite->initWithSpriteFrame(frame) : sprite->init();
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    return finish(sprite, rect, parent, z, add);
}

MISprite* MISprite::createWithSpriteFrameName(const std::string& frameName, const engine::Rect& rect,
                                              engine::Node* parent, int z, bool add)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) ENGINE_ASSERT(false, "Invalid spriteFrameName: " + frameName);
    return createWithSpriteFrame(frame, rect, parent, z, add);
}
