#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture drawn as an image of its own: a sheet's frame, or a whole texture.
// A rotated frame is stored turned 90 degrees clockwise in the texture; its rectangle still has
// the unrotated size. A trimmed frame carries the offset of its centre from the untrimmed
// image's centre (y up) and the untrimmed size, which is what the game measures.
class SpriteFrame : public Ref {
public:
    // `rectInPixels` in the texture's pixels; `offset` and `originalSize` in pixels too (an empty
    // original size means untrimmed: the rectangle's size). A null texture is allowed: the frame
    // keeps its geometry and draws nothing.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated = false,
                               Vec2 offsetInPixels = {}, Size originalSizeInPixels = {});
    // The whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }
    // Points (pixels divided by the content scale).
    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;
    const Rect& getRectInPixels() const { return rect_; }
    Vec2 getOffsetInPixels() const { return offset_; }
    Size getOriginalSizeInPixels() const { return originalSize_; }
    bool isRotated() const { return rotated_; }

    // Texture coordinates of the unrotated image's corners (bottom-left, bottom-right, top-left,
    // top-right), following the rotation.
    void getTexCoords(Vec2& bl, Vec2& br, Vec2& tl, Vec2& tr) const;

protected:
    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
