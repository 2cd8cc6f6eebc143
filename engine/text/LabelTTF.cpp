/*
 * Keeps a text and its layout settings and turns them into a sprite texture. Every setter stores
 * its value and calls render, which resolves the font, has renderText draw the pixels, and hands
 * texture and size to Sprite. Setters skip values that did not change, because each render draws
 * the whole text anew. Sizes are held in points and scaled to pixels only inside render.
 */
#include "engine/text/LabelTTF.h"

#include <SDL.h>

#include <cmath>

#include "engine/platform/GLView.h"
#include "engine/text/FontMapper.h"

namespace engine {

LabelTTF* LabelTTF::create()
{
    auto* label = new LabelTTF();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    return autoreleased(label);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    return autoreleased(label);
}

bool LabelTTF::init()
{
    return initWithString("", "Arial", 12.f);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Sprite::init()) return false;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    text_ = text;
    // Set before render, which does nothing without it.
    initialised_ = true;
    render();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    // Before initialisation the text is just stored; initWithString later replaces it with its own
    // argument.
    if (initialised_ && text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    if (fontName == fontName_) return;
    fontName_ = fontName;
    render();
}

void LabelTTF::setFontSize(float size)
{
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment == hAlign_) return;
    hAlign_ = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment == vAlign_) return;
    vAlign_ = alignment;
    render();
}

void LabelTTF::render()
{
    if (!initialised_) return;
    // Counts empty and failed renders too, since it comes before those branches.
    ++renders_;
    float scale = GLView::shared().getContentScaleFactor();
    // Both sides must be positive; a size such as 200x0 counts as no box.
    bool boxed = dimensions_.width > 0 && dimensions_.height > 0;
    if (text_.empty()) {
        // Only the sprite lets go of the texture. textTexture_ keeps it, so the next text can
        // reuse the object.
        setTexture(nullptr);
        setTextureRect(Rect(), false, boxed ? dimensions_ : Size());
        return;
    }
    TextStyle style;
    style.fontFile = fontFileForName(fontName_);
    // Rounds to whole pixels, halves away from zero: size 11 at a scale of 1.5 is 16.5 and becomes
    // 17.
    style.pixelSize = static_cast<int>(std::lround(fontSize_ * scale));
    if (boxed) {
        style.boxWidth = static_cast<int>(std::lround(dimensions_.width * scale));
        style.boxHeight = static_cast<int>(std::lround(dimensions_.height * scale));
    }
    style.hAlign = hAlign_;
    style.vAlign = vAlign_;
    SDL_Surface* surface = renderText(text_, style);
    if (!surface) {
        // No font: the label keeps its box and draws nothing (the rasteriser logged the file).
        setTexture(nullptr);
        setTextureRect(Rect(), false, boxed ? dimensions_ : Size());
        return;
    }
    if (textTexture_) {
        // Later renders put new pixels into the same texture object instead of creating another.
        textTexture_->setSurface(surface);
    } else {
        textTexture_.reset(Texture2D::createWithSurface(surface));
    }
    Texture2D* texture = textTexture_.get();
    if (!texture) return;
    // Names the base class, so no override of setTexture is called.
    Sprite::setTexture(texture);
    Size size = texture->getContentSize();
    // The rectangle covers the whole texture, and the same size becomes the sprite's untrimmed
    // size. It is taken from the texture, so the label follows the pixels really rendered.
    setTextureRect(Rect(Vec2(), size), false, size);
}

}  // namespace engine
