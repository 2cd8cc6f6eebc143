#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

// An image cut into nine pieces by its cap insets (the centre rectangle, in the image's points
// from its top-left corner): the corners keep their size, the edges stretch along one axis and
// the centre along both, so a frame of any size keeps crisp borders. Insets of zero take the
// centre third. Its content size is its preferred size.
class Scale9Sprite : public NodeRGBA {
public:
    static Scale9Sprite* create(const std::string& imageName, const Rect& capInsets = Rect());
    static Scale9Sprite* create(const std::string& imageName, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect());

    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The image's own size (points).
    Size getOriginalSize() const;
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setSpriteFrame(SpriteFrame* frame);

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer& renderer) override;

protected:
    Scale9Sprite() = default;

private:
    void updateQuads();

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    BlendFunc blendFunc_ = BlendFunc::alphaNonPremultiplied();
    std::vector<Quad> quads_;
    std::vector<Quad> colored_;
};

}  // namespace engine
