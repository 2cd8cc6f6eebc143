#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

// A sprite placed by a screen-fraction rectangle: stretched to cover exactly (w, h) of the
// reference parent, centred on (x, y). Images and frames come from the caches, already loaded;
// nothing is read from disk here. The parent is the rectangle's reference even when `add` is
// false.
class MISprite : public engine::Sprite {
public:
    // A name that is not in the texture cache gives an empty sprite (it draws nothing), logged.
    static MISprite* create(const std::string& image, const engine::Rect& rect, engine::Node* parent, int z,
                            bool add);
    static MISprite* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, engine::Node* parent,
                                       int z, bool add);
    static MISprite* createWithSpriteFrame(engine::SpriteFrame* frame, const engine::Rect& rect,
                                           engine::Node* parent, int z, bool add);
    // A missing frame is reported ("Invalid spriteFrameName: <name>") and gives an empty sprite.
    static MISprite* createWithSpriteFrameName(const std::string& frameName, const engine::Rect& rect,
                                               engine::Node* parent, int z, bool add);

protected:
    MISprite() = default;

private:
    // Places, orders and (optionally) adds a sprite that has been initialised.
    static MISprite* finish(MISprite* sprite, const engine::Rect& rect, engine::Node* parent, int z, bool add);
};
