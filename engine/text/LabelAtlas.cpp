/*
 * Lays out a string as textured quads, one per character that has a cell in the image. updateQuads
 * builds white quads and the content size when the text changes, and draw copies them into a
 * second buffer with the current tint. Colour and opacity changes therefore need no new layout.
 * Both buffers must keep the same length, which updateQuads sees to.
 */
#include "engine/text/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Numbers the game shows fit in this many characters; their buffers never grow.
constexpr std::size_t kReservedCharacters = 17;

}  // namespace

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startCharMap)
{
    auto* label = new LabelAtlas();
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) {
        delete label;
        return nullptr;
    }
    return autoreleased(label);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startCharMap)
{
    Texture2D* texture = TextureCache::shared().addImage(charMapFile);
    return initWithString(text, texture, itemWidth, itemHeight, startCharMap);
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, int itemWidth, int itemHeight,
                                int startCharMap)
{
    if (!NodeRGBA::init()) return false;
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: bad cell size %dx%d", itemWidth, itemHeight);
        // The label stays usable: with zero cells updateQuads makes no quads and the content size
        // is zero.
        itemWidth = itemHeight = 0;
    }
    texture_.reset(texture);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startCharMap;
    quads_.reserve(kReservedCharacters);
    colored_.reserve(kReservedCharacters);
    text_ = text;
    // Reads the texture, cell size, start character and text, so it comes after all of them are
    // set.
    updateQuads();
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    updateQuads();
}

void LabelAtlas::updateQuads()
{
    quads_.clear();
    float scale = GLView::shared().getContentScaleFactor();
    // Cell sizes are in image pixels and positions in points: 16 pixels at a scale of 2 give a
    // cell 8 wide.
    float cellW = itemWidth_ / scale, cellH = itemHeight_ / scale;
    int texW = texture_ ? texture_->getPixelsWide() : 0;
    int texH = texture_ ? texture_->getPixelsHigh() : 0;
    int columns = itemWidth_ > 0 ? texW / itemWidth_ : 0;
    int rows = itemHeight_ > 0 ? texH / itemHeight_ : 0;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Through unsigned char, bytes above 127 stay positive. With a start of 48, the character
        // '3' (51) is cell 3.
        int cell = static_cast<unsigned char>(text_[i]) - startChar_;
        if (columns <= 0 || cell < 0 || cell >= columns * rows) continue;
        int col = cell % columns, row = cell / columns;
        // In a 64x32 image with 16x16 cells (4 columns, 2 rows), cell 5 is column 1, row 1: u runs
        // from 0.25 to 0.5, v from 0.5 to 1.
        float u0 = static_cast<float>(col * itemWidth_) / texW, u1 = static_cast<float>((col + 1) * itemWidth_) / texW;
        float v0 = static_cast<float>(row * itemHeight_) / texH, v1 = static_cast<float>((row + 1) * itemHeight_) / texH;
        // Uses the index in the text, not the quad count, so a skipped character still takes up
        // its width.
        float x = static_cast<float>(i) * cellW;
        Quad q;
        const Color4B white{255, 255, 255, 255};
        // Image rows count downwards while y goes up, so the bottom corners take the larger v.
        q.bl = {{x, 0}, white, {u0, v1}};
        q.br = {{x + cellW, 0}, white, {u1, v1}};
        q.tl = {{x, cellH}, white, {u0, v0}};
        q.tr = {{x + cellW, cellH}, white, {u1, v0}};
        quads_.push_back(q);
    }
    colored_.resize(quads_.size());
    // Virtual, so a label that fits itself into a box hears of every new width.
    setContentSize(Size(static_cast<float>(text_.size()) * cellW, cellH));
}

void LabelAtlas::draw(Renderer& renderer)
{
    if (!texture_ || quads_.empty()) return;
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (isOpacityModifyRGB()) {
        // Premultiplies in int and rounds down: 200 at alpha 128 becomes 100.
        color.r = static_cast<std::uint8_t>(color.r * color.a / 255);
        color.g = static_cast<std::uint8_t>(color.g * color.a / 255);
        color.b = static_cast<std::uint8_t>(color.b * color.a / 255);
    }
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        colored_[i] = quads_[i];
        colored_[i].setColor(color);
    }
    renderer.setBlendFunc(blendFunc_);
    renderer.drawQuads(texture_.get(), colored_.data(), colored_.size(), worldTransform());
}

}  // namespace engine
