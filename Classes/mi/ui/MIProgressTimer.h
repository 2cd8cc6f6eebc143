/*
 * Declares a progress timer that can be made, placed and attached in one call. Each static creator
 * has a virtual init for the same kind of source; the creator owns allocation and adding, while
 * the init sets up an existing timer and leaves adding it to others.
 */
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/ProgressTimer.h"

class MISprite;

// The engine's radial or bar progress timer around a sprite of a loaded image (or frame),
// stretched to cover the rectangle. Its opacity is its sprite's.
class MIProgressTimer : public engine::ProgressTimer {
public:
    // An image that is not loaded still gives a timer, around an empty sprite; null means that the
    // init failed.
    static MIProgressTimer* create(const std::string& image, const engine::Rect& rect, int z, engine::Node* parent,
                                   engine::ProgressTimerType type, const engine::Vec2& barChangeRate,
                                   const engine::Vec2& midpoint, bool add);
    static MIProgressTimer* createWithSpriteFrameName(const std::string& frameName, const engine::Rect& rect, int z,
                                                      engine::Node* parent, engine::ProgressTimerType type,
                                                      const engine::Vec2& barChangeRate,
                                                      const engine::Vec2& midpoint, bool add);
    // Unlike a missing image, a null sprite gives a null timer.
    static MIProgressTimer* createWithSprite(engine::Sprite* sprite, const engine::Rect& rect, int z,
                                             engine::Node* parent, engine::ProgressTimerType type,
                                             const engine::Vec2& barChangeRate, const engine::Vec2& midpoint,
                                             bool add);

    virtual bool init(const std::string& image, const engine::Rect& rect, int z, engine::Node* parent,
                      engine::ProgressTimerType type, const engine::Vec2& barChangeRate, const engine::Vec2& midpoint);
    virtual bool initWithSpriteFrameName(const std::string& frameName, const engine::Rect& rect, int z,
                                         engine::Node* parent, engine::ProgressTimerType type,
                                         const engine::Vec2& barChangeRate, const engine::Vec2& midpoint);
    // The two inits above end in this one, so an override here changes the fill settings and
    // placement for every source.
    virtual bool initWithSprite(engine::Sprite* sprite, const engine::Rect& rect, int z, engine::Node* parent,
                                engine::ProgressTimerType type, const engine::Vec2& barChangeRate,
                                const engine::Vec2& midpoint);

    using engine::ProgressTimer::init;
    using engine::ProgressTimer::initWithSprite;

protected:
    // Protected, so outside code goes through the creators, which pair the allocation with an init
    // and autorelease.
    MIProgressTimer() = default;

private:
    // The body can stay in the source file because the creators there are its only callers.
    template <typename Init>
    static MIProgressTimer* make(Init&& init, engine::Node* parent, int z, bool add);
};
