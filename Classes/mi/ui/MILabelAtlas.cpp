/*
 * Builds atlas labels that keep their text scaled to and aligned in a box. An init turns the
 * rectangle into the box, loads the shared character strip and sets the first text; later changes
 * come through setNum, which formats the number and hands it to setString. A new content size sets
 * the scale, and setPosition then aligns the text by its scaled size, so scaling has to come
 * before aligning. The strip statics are read during init, so they must be registered before a
 * label is created.
 */
#include "mi/ui/MILabelAtlas.h"

#include <cinttypes>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "mi/util/Utils.h"

std::string MILabelAtlas::s_pCharMapFile;
int MILabelAtlas::s_itemWidth = 0;
int MILabelAtlas::s_itemHeight = 0;
int MILabelAtlas::s_startCharMap = 0;

namespace {

// Every label starts with this many characters so its quad buffer never grows for the numbers
// the game shows.
const char* const kReservedText = "00000000000000000";

}  // namespace

void MILabelAtlas::initStatic(const std::string& image, int itemWidth, int itemHeight, int startChar)
{
    s_pCharMapFile = image;
    s_itemWidth = itemWidth;
    s_itemHeight = itemHeight;
    s_startCharMap = startChar;
}

MILabelAtlas* MILabelAtlas::create(const std::string& text, const engine::Rect& rect, int z, engine::Node* parent,
                                   int hAlign, int vAlign, bool add)
{
    // A label that fails init is deleted here, before it enters the autorelease pool. With `add`
    // false, the caller has to add or retain the returned label before the pool drains.
    auto* label = new MILabelAtlas();
    if (!label->init(text, rect, z, parent, MINumberToStringModeNone, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    if (add && parent) parent->addChild(label, z);
    return engine::autoreleased(label);
}

MILabelAtlas* MILabelAtlas::create(std::int64_t number, const engine::Rect& rect, int z, engine::Node* parent,
                                   int mode, int hAlign, int vAlign, bool add)
{
    auto* label = new MILabelAtlas();
    if (!label->init(number, rect, z, parent, mode, hAlign, vAlign)) {
        delete label;
        return nullptr;
    }
    if (add && parent) parent->addChild(label, z);
    return engine::autoreleased(label);
}

bool MILabelAtlas::init(const std::string& text, const engine::Rect& rect, int z, engine::Node* parent, int mode,
                        int hAlign, int vAlign)
{
    // The box and alignments are stored before initWithString because the setContentSize and
    // setString overrides read them.
    box_ = Utils::Bounds2Rect(rect, parent);
    boxCentre_ = box_.origin;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    mode_ = mode;
    engine::Texture2D* strip = engine::TextureCache::shared().textureForKey(s_pCharMapFile);
    if (!strip) engine::log("MILabelAtlas: character strip not loaded: %s", s_pCharMapFile.c_str());
    if (!initWithString(text.empty() ? kReservedText : text, strip, s_itemWidth, s_itemHeight, s_startCharMap)) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(box_.origin);
    setZOrder(z);
    return true;
}

bool MILabelAtlas::init(std::int64_t number, const engine::Rect& rect, int z, engine::Node* parent, int mode,
                        int hAlign, int vAlign)
{
    if (!init(std::string(), rect, z, parent, mode, hAlign, vAlign)) return false;
    setNum(number);
    return true;
}

void MILabelAtlas::setContentSize(const engine::Size& size)
{
    engine::LabelAtlas::setContentSize(size);
    // An empty height would divide by zero below, so the previous scale stays.
    if (size.height <= 0.f) return;
    // For a box of 100 x 20, a text of 300 x 40 gets scale 0.5 and is 150 wide; when shrinking,
    // the scale becomes 100 / 300, making it 100 wide and about 13 high.
    float scale = box_.size.height / size.height;
    if (shrinkToBoxWidth_ && size.width * scale > box_.size.width && size.width > 0.f)
        scale = box_.size.width / size.width;
    setScale(scale);
}

void MILabelAtlas::setShrinkToBoxWidth(bool shrink)
{
    shrinkToBoxWidth_ = shrink;
    // Setting the same size again recomputes the scale under the new rule; the changed width then
    // needs a new alignment.
    const engine::Size size = getContentSize();
    setContentSize(size);
    setPosition(boxCentre_);
}

void MILabelAtlas::setPosition(const engine::Vec2& position)
{
    boxCentre_ = position;
    const engine::Rect shown = boundingBox();
    float x = position.x;
    // In a box 100 wide centred at x = 200, a text shown 40 wide goes to 170 when left-aligned
    // (150 to 190) and to 230 when right-aligned.
    if (hAlign_ == 0) {
        x = position.x - box_.size.width / 2 + shown.size.width / 2;
    } else if (hAlign_ == 2) {
        x = position.x + box_.size.width / 2 - shown.size.width / 2;
    }
    float y = position.y;
    if (vAlign_ == 0) {
        y = position.y + box_.size.height / 2 - shown.size.height / 2;
    } else if (vAlign_ == 2) {
        y = position.y - box_.size.height / 2 + shown.size.height / 2;
    }
    engine::LabelAtlas::setPosition(engine::Vec2(x, y));
}

void MILabelAtlas::setString(const std::string& text)
{
    engine::LabelAtlas::setString(text);
    setPosition(boxCentre_);
}

bool MILabelAtlas::isTimeMode() const
{
    return mode_ == MINumberToStringModeHourMinuteSecond || mode_ == MINumberToStringModeMinuteSecond ||
           mode_ == MINumberToStringModeSecond;
}

void MILabelAtlas::setNum(std::int64_t num)
{
    // Stored before formatting, so getNum returns the new number even if the mode yields no text.
    number_ = num;
    const char* text = Utils::Num2String(num, mode_, thousandThreshold_, millionThreshold_);
    if (!text) return;
    if (!hasMaximum_) {
        setString(text);
        return;
    }
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s/%" PRId64, text, maximum_);
    setString(buffer);
}

void MILabelAtlas::setMaximum(std::int64_t maximum)
{
    // A separate flag lets 0 count as a maximum.
    hasMaximum_ = true;
    maximum_ = maximum;
}
