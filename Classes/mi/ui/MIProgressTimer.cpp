/*
 * Builds progress timers from a loaded image, a named sprite frame or a ready sprite, and all
 * three routes end in initWithSprite. Each static creator wraps its own init call in a lambda and
 * hands it to make, which allocates the timer, runs the lambda and adds the timer to the parent if
 * asked. The image and frame routes look in a shared cache first and go on with an empty sprite
 * when nothing is found.
 */
#include "mi/ui/MIProgressTimer.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "mi/util/Utils.h"

// When the init returns false the timer is deleted and null comes back, so a half-built timer
// never becomes a child of the parent.
template <typename Init>
MIProgressTimer* MIProgressTimer::make(Init&& init, engine::Node* parent, int z, bool add)
{
    auto* timer = new MIProgressTimer();
    if (!init(timer)) {
        delete timer;
        return nullptr;
    }
    // The init has already used the parent for the layout, even when add is false. Such a timer is
    // placed for this parent, but the caller has to add it.
    if (add && parent) parent->addChild(timer, z);
    return engine::autoreleased(timer);
}

MIProgressTimer* MIProgressTimer::create(const std::string& image, const engine::Rect& rect, int z,
                                         engine::Node* parent, engine::ProgressTimerType type,
                                         const engine::Vec2& barChangeRate, const engine::Vec2& midpoint, bool add)
{
    // Capturing by reference is enough because make runs the lambda before create returns and does
    // not keep it.
    return make([&](MIProgressTimer* t) { return t->init(image, rect, z, parent, type, barChangeRate, midpoint); },
                parent, z, add);
}

MIProgressTimer* MIProgressTimer::createWithSpriteFrameName(const std::string& frameName, const engine::Rect& rect,
                                                            int z, engine::Node* parent,
                                                            engine::ProgressTimerType type,
                                                            const engine::Vec2& barChangeRate,
                                                            const engine::Vec2& midpoint, bool add)
{
    return make(
        [&](MIProgressTimer* t) {
            return t->initWithSpriteFrameName(frameName, rect, z, parent, type, barChangeRate, midpoint);
        },
        parent, z, add);
}

MIProgressTimer* MIProgressTimer::createWithSprite(engine::Sprite* sprite, const engine::Rect& rect, int z,
                                                   engine::Node* parent, engine::ProgressTimerType type,
                                                   const engine::Vec2& barChangeRate, const engine::Vec2& midpoint,
                                                   bool add)
{
    return make(
        [&](MIProgressTimer* t) { return t->initWithSprite(sprite, rect, z, parent, type, barChangeRate, midpoint); },
        parent, z, add);
}

bool MIProgressTimer::init(const std::string& image, const engine::Rect& rect, int z, engine::Node* parent,
                           engine::ProgressTimerType type, const engine::Vec2& barChangeRate,
                           const engine::Vec2& midpoint)
{
    // This only looks the image up, so it has to be in the cache beforehand. A miss is logged and
    // an empty sprite takes its place, so a missing image alone does not make the init fail.
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    if (!texture) engine::log("MIProgressTimer: image not loaded: %s", image.c_str());
    engine::Sprite* sprite = texture ? engine::Sprite::createWithTexture(texture) : engine::Sprite::create();
    return initWithSprite(sprite, rect, z, parent, type, barChangeRate, midpoint);
}

bool MIProgressTimer::initWithSpriteFrameName(const std::string& frameName, const engine::Rect& rect, int z,
                                              engine::Node* parent, engine::ProgressTimerType type,
                                              const engine::Vec2& barChangeRate, const engine::Vec2& midpoint)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
    // Where the assertion does not stop the program, the next line goes on with an empty sprite.
    if (!frame) ENGINE_ASSERT(false, "Invalid spriteFrameName: " + frameName);
    engine::Sprite* sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    return initWithSprite(sprite, rect, z, parent, type, barChangeRate, midpoint);
}

bool MIProgressTimer::initWithSprite(engine::Sprite* sprite, const engine::Rect& rect, int z, engine::Node* parent,
                                     engine::ProgressTimerType type, const engine::Vec2& barChangeRate,
                                     const engine::Vec2& midpoint)
{
    // A null sprite fails here, before the engine's init sees it, and the creator then returns
    // null.
    if (!sprite || !engine::ProgressTimer::initWithSprite(sprite)) return false;
    setType(type);
    setBarChangeRate(barChangeRate);
    setMidpoint(midpoint);
    // The anchor is the middle because the rectangle's origin is its centre, not a corner: (0.5,
    // 0.5, 1, 1) covers the whole parent.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    Utils::setBounds(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, this, parent);
    setZOrder(z);
    return true;
}
