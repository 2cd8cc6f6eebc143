#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

// A textured quad: a rectangle of a texture (or a sprite frame), tinted by its displayed colour
// and opacity, drawn with its blend function. Its content size is the untrimmed size of what it
// shows. A sprite whose image is missing keeps working and draws nothing.
class Sprite : public NodeRGBA {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imageName);
    static Sprite* create(const std::string& imageName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithTexture(Texture2D* texture);
    bool initWithFile(const std::string& imageName);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole of the new texture unless a rectangle has been set on a texture before.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // In points of the texture. The untrimmed size defaults to the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // The trimmed rectangle's offset from the untrimmed centre (points, y up).
    Vec2 getOffsetPosition() const { return offset_; }

    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // The frame shown; made from the texture and rectangle when none was set.
    SpriteFrame* displayFrame();
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The quad in the sprite's own points, white (colour is applied when drawn).
    const Quad& getQuad() const { return quad_; }
    // The quad with the displayed colour and opacity, as it is drawn.
    Quad getColoredQuad() const;

    void draw(Renderer& renderer) override;

protected:
    Sprite() = default;
    void updateQuad();

private:
    template <typename Init>
    static Sprite* make(Init&& init);

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size untrimmedSize_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool rectSet_ = false;
    BlendFunc blendFunc_ = BlendFunc::alphaNonPremultiplied();
    Quad quad_;
};

}  // namespace engine
