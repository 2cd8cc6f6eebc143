#pragma once

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

// Text in a TrueType font, rendered into a texture of its own and drawn as a sprite (so it takes
// colour, opacity and blending like one). With dimensions the text wraps and aligns in that box
// and is cut at its edges; without, the label is as large as its text. The texture is rendered
// again only when the text or its layout changes.
class LabelTTF : public Sprite {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign,
                            TextVAlignment vAlign = TextVAlignment::Top);

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Center,
                        TextVAlignment vAlign = TextVAlignment::Top);

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // How often the text has been rendered (tests).
    unsigned int getRenderCount() const { return renders_; }

protected:
    LabelTTF() = default;

private:
    void render();

    std::string text_;
    std::string fontName_ = "Arial";
    float fontSize_ = 12.f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    RefPtr<Texture2D> textTexture_;
    unsigned int renders_ = 0;
    bool initialised_ = false;
};

}  // namespace engine
