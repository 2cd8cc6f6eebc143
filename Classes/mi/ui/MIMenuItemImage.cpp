/*
 * Builds a menu item from up to three images, named as loaded textures or as sprite frames. Each
 * variant turns the names into sprites and picks the item's size, from the normal image if there
 * is one; initWithImages then places the item in its parent, hands the sprites to the engine and
 * stretches each one over the item. The order matters: the size is set before the bounds are
 * computed and has to survive the engine's own initialisation, which the initWithNormalSprite
 * override takes care of.
 */
#include "mi/ui/MIMenuItemImage.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "mi/util/Utils.h"

namespace {

engine::Sprite* spriteOfImage(const std::string& name)
{
    // An empty name means the item has no image for that state; a name that is not loaded gives an
    // empty sprite instead, so the item can still be created.
    if (name.empty()) return nullptr;
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(name);
    if (!texture) {
        engine::log("MIMenuItemImage: image not loaded: %s", name.c_str());
        return engine::Sprite::create();
    }
    return engine::Sprite::createWithTexture(texture);
}

engine::Sprite* spriteOfFrame(const std::string& name)
{
    // Same rule as in spriteOfImage, except that a missing frame raises an assertion; the empty
    // sprite is the result where the assertion lets execution go on.
    if (name.empty()) return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) {
        ENGINE_ASSERT(false, "Invalid spriteFrameName: " + name);
        return engine::Sprite::create();
    }
    return engine::Sprite::createWithSpriteFrame(frame);
}

template <typename Init>
MIMenuItemImage* make(MIMenuItemImage* item, Init&& init)
{
    // The item is owned here until init succeeds: on failure it is deleted and the caller gets
    // null, otherwise it is handed to autorelease.
    if (!init(item)) {
        delete item;
        return nullptr;
    }
    return engine::autoreleased(item);
}

}  // namespace

MIMenuItemImage* MIMenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const engine::Rect& rect, engine::Node* parent, Callback target)
{
    return make(new MIMenuItemImage(), [&](MIMenuItemImage* item) {
        // target is captured by reference and moved from, which works because make calls the
        // lambda exactly once. The empty string leaves the item without a disabled image.
        return item->initWithNormalImage(normal, selected, std::string(), rect, parent, std::move(target));
    });
}

MIMenuItemImage* MIMenuItemImage::createWithSpriteFrameName(const std::string& normal, const std::string& selected,
                                                            const engine::Rect& rect, engine::Node* parent,
                                                            Callback target)
{
    return make(new MIMenuItemImage(), [&](MIMenuItemImage* item) {
        return item->initWithSpriteFrameName(normal, selected, std::string(), rect, parent, std::move(target));
    });
}

bool MIMenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                          const std::string& disabled, const engine::Rect& rect,
                                          engine::Node* parent, Callback target)
{
    // The order normal, pressed, disabled is fixed, as initWithImages passes the entries on by
    // index.
    engine::Node* const images[3] = {spriteOfImage(normal), spriteOfImage(selected), spriteOfImage(disabled)};
    // The item takes the normal image's size (the pressed one's when there is no normal image).
    engine::Size size;
    if (images[0]) {
        // A normal image that is not loaded is present as an empty sprite but has no texture, so
        // the size keeps its default and the pressed image is not consulted.
        if (engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(normal)) {
            size = texture->getContentSize();
        }
    } else if (images[1]) {
        size = images[1]->getContentSize();
    }
    return initWithImages(images, size, rect, parent, std::move(target));
}

bool MIMenuItemImage::initWithSpriteFrameName(const std::string& normal, const std::string& selected,
                                              const std::string& disabled, const engine::Rect& rect,
                                              engine::Node* parent, Callback target)
{
    engine::Node* const images[3] = {spriteOfFrame(normal), spriteOfFrame(selected), spriteOfFrame(disabled)};
    engine::Size size;
    if (images[0]) {
        // The size is the frame's original size, not the sprite's content size; a missing frame
        // leaves the default.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(normal)) {
            size = frame->getOriginalSize();
        }
    } else if (images[1]) {
        size = images[1]->getContentSize();
    }
    return initWithImages(images, size, rect, parent, std::move(target));
}

bool MIMenuItemImage::initWithImages(engine::Node* const (&images)[3], const engine::Size& size,
                                     const engine::Rect& rect, engine::Node* parent, Callback target)
{
    // The size comes first so that setBounds works with the size the item will really have.
    setContentSize(size);
    Utils::setBounds(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, this, parent);
    // Goes through the override below, which puts the size back after the engine has changed it;
    // otherwise the bounds just computed would no longer match.
    if (!initWithNormalSprite(images[0], images[1], images[2], std::move(target))) return false;
    // The engine puts the images by their corner; centre each on the item, stretched to its size.
    for (engine::Node* image : images) {
        if (!image) continue;
        image->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Centre 0.5, 0.5 and size 1, 1 are fractions of the item, so a pressed image of 120 by 60
        // on an item of 100 by 50 is shown at 100 by 50.
        Utils::setBounds(0.5f, 0.5f, 1.f, 1.f, image, this);
        image->setZOrder(getZOrder());
    }
    return true;
}

bool MIMenuItemImage::initWithNormalSprite(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                           Callback target)
{
    // Read before the engine call, which overwrites it. If neither dimension is positive, no size
    // was given and the engine's choice stands.
    const engine::Size size = getContentSize();
    if (!engine::MenuItemSprite::initWithNormalSprite(normal, selected, disabled, std::move(target))) return false;
    // The item keeps the size it was given (the engine takes the normal image's).
    if (size.width > 0.f || size.height > 0.f) setContentSize(size);
    return true;
}
