/*
 * Builds TrueType labels whose text box comes from a rectangle, and can shrink the font so that
 * the text fits that box. An init resolves the box, font and pixel size; a number label then
 * formats its value through setNum. Numbers and plain texts both end in setString, which refits
 * the font while shrinking is on. Each fit starts from the font size remembered when shrinking was
 * switched on, not from the last shrunk size, so a shorter text can grow back.
 */
#include "mi/ui/MILabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/GLView.h"
#include "engine/text/FontMapper.h"
#include "engine/text/TextRasterizer.h"
#include "mi/MI.h"
#include "mi/util/Utils.h"

namespace {

std::string fontName()
{
    MI* mi = MI::sharedMI();
    return mi ? mi->getFontName() : std::string("Arial");
}

engine::TextHAlignment hAlignment(int value)
{
    // Values other than 0 and 2 mean centre, here and in vAlignment.
    switch (value) {
    case 0:
        return engine::TextHAlignment::Left;
    case 2:
        return engine::TextHAlignment::Right;
    default:
        return engine::TextHAlignment::Center;
    }
}

engine::TextVAlignment vAlignment(int value)
{
    switch (value) {
    case 0:
        return engine::TextVAlignment::Top;
    case 2:
        return engine::TextVAlignment::Bottom;
    default:
        return engine::TextVAlignment::Center;
    }
}

}  // namespace

MILabelTTF* MILabelTTF::create(const std::string& text, float fontSize, const engine::Rect& rect, int z,
                               engine::Node* parent, bool add, int hAlign, int vAlign)
{
    auto* label = new MILabelTTF();
    if (!label->init(text, fontSize, rect, z, parent, MINumberToStringModeNone, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    if (add && parent) parent->addChild(label, z);
    return engine::autoreleased(label);
}

MILabelTTF* MILabelTTF::create(std::int64_t number, float fontSize, const engine::Rect& rect, int z,
                               engine::Node* parent, int mode, bool add, int hAlign, int vAlign)
{
    auto* label = new MILabelTTF();
    if (!label->init(number, fontSize, rect, z, parent, mode, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    if (add && parent) parent->addChild(label, z);
    return engine::autoreleased(label);
}

bool MILabelTTF::init(const std::string& text, float fontSize, const engine::Rect& rect, int z, engine::Node* parent,
                      int mode, int hAlign, int vAlign)
{
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
    // The size depends on the screen height, not on the parent as the box does: 0.05 on a frame
    // 1000 high gives 50 pixels under any parent.
    const float pixels = fontSize * engine::GLView::shared().getFrameSize().height;
    if (!initWithString(text, fontName(), pixels, box.size, hAlignment(hAlign), vAlignment(vAlign))) return false;
    mode_ = mode;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(box.origin);
    setZOrder(z);
    return true;
}

bool MILabelTTF::init(std::int64_t number, float fontSize, const engine::Rect& rect, int z, engine::Node* parent,
                      int mode, int hAlign, int vAlign)
{
    // Starts with an empty text, since the mode that setNum formats with is stored by this call.
    if (!init(std::string(), fontSize, rect, z, parent, mode, hAlign, vAlign)) return false;
    setNum(number);
    return true;
}

void MILabelTTF::setString(const std::string& text)
{
    engine::LabelTTF::setString(text);
    if (shrinkToOneLine_) fitFontSize();
}

void MILabelTTF::setShrinkToOneLine(bool shrink)
{
    // Only the change from off to on records the size; a repeated call would otherwise take an
    // already shrunk size as the wanted one. The value is still 0 if shrinking was never on, and
    // switching it off then leaves the font alone.
    if (shrink && !shrinkToOneLine_) wantedFontSize_ = getFontSize();
    shrinkToOneLine_ = shrink;
    if (shrink) {
        fitFontSize();
    } else if (wantedFontSize_ > 0.f) {
        setFontSize(wantedFontSize_);
    }
}

// Measures the text at the wanted size and scales by the stricter of the width and height ratios.
// With a wanted size of 40 and a box 200 wide, a text 300 wide gives 26.67, rounded down to 26; if
// it still measures too wide at 26, 25 is tried next. The size does not go below 1, even for a box
// without width or height.
void MILabelTTF::fitFontSize()
{
    const engine::Size box = getDimensions();
    const std::string font = engine::fontFileForName(getFontName());
    const engine::Size text = engine::measureText(getString(), font, static_cast<int>(wantedFontSize_));
    float size = wantedFontSize_;
    if (text.width > box.width && text.width > 0.f) size = std::min(size, wantedFontSize_ * box.width / text.width);
    if (text.height > box.height && text.height > 0.f)
        size = std::min(size, wantedFontSize_ * box.height / text.height);
    // Whole pixels, rounded down: the rasterizer's sizes are whole. Glyph widths do not scale
    // exactly with the size, so smaller sizes are tried until the line fits (a few steps at most).
    size = std::max(1.f, std::floor(size));
    // A text that fits at a whole wanted size skips this loop, as the size was not reduced.
    for (int step = 0; step < 8 && size > 1.f && size < wantedFontSize_; ++step) {
        const engine::Size at = engine::measureText(getString(), font, static_cast<int>(size));
        if (at.width <= box.width && at.height <= box.height) break;
        size -= 1.f;
    }
    if (size != getFontSize()) setFontSize(size);
}

bool MILabelTTF::isTimeMode() const
{
    return mode_ == MINumberToStringModeHourMinuteSecond || mode_ == MINumberToStringModeMinuteSecond ||
           mode_ == MINumberToStringModeSecond;
}

void MILabelTTF::setNum(std::int64_t num)
{
    // The number is kept even when the mode gives no text. Going through setString refits the font
    // for each new number while shrinking is on.
    number_ = num;
    if (const char* text = Utils::Num2String(num, mode_, thousandThreshold_, millionThreshold_)) setString(text);
}
