#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

// Text drawn from one image of equal cells ("character map"): the cell of character c is number
// c - startChar, counted left to right, then top to bottom. Characters without a cell leave their
// place empty. The label is one cell high and one cell wide per character; all its quads go to
// the renderer in one submission.
class LabelAtlas : public NodeRGBA {
public:
    // `itemWidth` and `itemHeight` are the cell size in the image's pixels.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startCharMap);

    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startCharMap);
    bool initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return text_; }

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    const std::vector<Quad>& getQuads() const { return quads_; }

    void draw(Renderer& renderer) override;

protected:
    LabelAtlas() = default;

private:
    void updateQuads();

    std::string text_;
    RefPtr<Texture2D> texture_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
    BlendFunc blendFunc_ = BlendFunc::alphaNonPremultiplied();
    std::vector<Quad> quads_;
    std::vector<Quad> colored_;
};

}  // namespace engine
