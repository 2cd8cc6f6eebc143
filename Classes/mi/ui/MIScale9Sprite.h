#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Scale9Sprite.h"

// A nine-slice sprite of a whole loaded image (or frame) sized by a screen-fraction rectangle:
// its preferred size becomes the rectangle's size in the parent's points (no scaling, so the
// borders stay crisp) and its centre the rectangle's centre. Cap insets are in the image's points.
class MIScale9Sprite : public engine::Scale9Sprite {
public:
    // An image that is not loaded gives an empty sprite of the right size, logged.
    static MIScale9Sprite* create(const std::string& image, const engine::Rect& rect, const engine::Rect& capInsets,
                                  engine::Node* parent, int z, bool add);
    static MIScale9Sprite* createWithSpriteFrameName(const std::string& frameName, const engine::Rect& rect,
                                                     const engine::Rect& capInsets, engine::Node* parent, int z,
                                                     bool add);

protected:
    MIScale9Sprite() = default;

private:
    static MIScale9Sprite* make(engine::SpriteFrame* frame, const engine::Rect& rect, const engine::Rect& capInsets,
                                engine::Node* parent, int z, bool add);
};
