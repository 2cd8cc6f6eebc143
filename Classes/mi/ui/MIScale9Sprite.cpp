/*
 * Makes nine-slice sprites from a cached image or a named frame. Both creators only find the frame
 * and pass it on, even when it is null, to make, which initialises, sizes, places and optionally
 * adds the sprite.
 */
#include "mi/ui/MIScale9Sprite.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "mi/util/Utils.h"

MIScale9Sprite* MIScale9Sprite::make(engine::SpriteFrame* frame, const engine::Rect& rect,
                                     const engine::Rect& capInsets, engine::Node* parent, int z, bool add)
{
    auto* sprite = new MIScale9Sprite();
    // A missing frame is not refused here: only a false result from the init makes the creator
    // return null.
    if (!sprite->initWithSpriteFrame(frame, capInsets)) {
        delete sprite;
        return nullptr;
    }
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The size is set directly instead of as a scale: a box of 300 by 40 points gives a preferred
    // size of 300 by 40. The box's origin is its centre, hence the middle anchor above.
    sprite->setPreferredSize(box.size);
    sprite->setPosition(box.origin);
    sprite->setZOrder(z);
    if (add && parent) parent->addChild(sprite, z);
    return engine::autoreleased(sprite);
}

MIScale9Sprite* MIScale9Sprite::create(const std::string& image, const engine::Rect& rect,
                                       const engine::Rect& capInsets, engine::Node* parent, int z, bool add)
{
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    if (!texture) engine::log("MIScale9Sprite: image not loaded: %s", image.c_str());
    // Wrapping the whole texture in a frame lets both creators share make.
    engine::SpriteFrame* frame = texture ? engine::SpriteFrame::createWithTexture(texture) : nullptr;
    return make(frame, rect, capInsets, parent, z, add);
}

MIScale9Sprite* MIScale9Sprite::createWithSpriteFrameName(const std::string& frameName, const engine::Rect& rect,
                                                          const engine::Rect& capInsets, engine::Node* parent, int z,
                                                          bool add)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) ENGINE_ASSERT(false, "Invalid spriteFrameName: " + frameName);
    return make(frame, rect, capInsets, parent, z, add);
}
