/*
 * Shows the guide picture over a dimmed owner layer and, beside it, the key maps the host supplies
 * as text. The static create builds the popup and hangs it on its owner; init reads the host's
 * text, lets readMaps turn it into headed lists and picks one of two layouts. Without maps the
 * picture stands alone in the middle. With maps buildWithMaps sets picture and panel side by side,
 * then addMap fills the panel, one column per map.
 */
#include "ui/GuidePopupLayer.h"

#include <vector>

#include "engine/scene/LayerColor.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "platform/HostBridge.h"
#include "platform/HostServices.h"
#include "ui/TamoMainLayer.h"

namespace {

// One map of the host's text: its heading and its "keys, what they do" lines.
struct KeyMap {
    std::string heading;
    std::vector<std::pair<std::string, std::string>> lines;
};

// A line without a tab opens a new map as its heading; a line with one adds a keys/action pair to
// the latest map, split at the first tab only. "Keyboard\nW\tUp" gives one map, "Keyboard",
// holding ("W", "Up"). Blank lines are skipped, so empty text yields no maps.
std::vector<KeyMap> readMaps(const std::string& text)
{
    std::vector<KeyMap> maps;
    for (const std::string& line : Utils::splitString(text, "\n")) {
        if (line.empty()) continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            maps.push_back(KeyMap{line, {}});
            continue;
        }
        // A pair that comes before any heading gets a map with an empty heading; without it back()
        // would be called on an empty vector.
        if (maps.empty()) maps.push_back(KeyMap{});
        maps.back().lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return maps;
}

// Fractions of the screen for the host's maps beside the picture.
constexpr float kPanelLeft = 0.44f;
constexpr float kPanelRight = 0.985f;
constexpr float kPanelBottom = 0.04f;
constexpr float kPanelTop = 0.96f;
constexpr float kHeadingY = 0.91f;
constexpr float kLinesTop = 0.87f;
// From kLinesTop down to kPanelBottom there is 0.83 of the screen, so 17 lines of this height fit
// on the panel.
constexpr float kLineHeight = 0.047f;
constexpr float kFontSize = 0.026f;
constexpr float kHeadingSize = 0.034f;
constexpr float kKeysShare = 0.5f;  // of a column, the keys' part

// A line wider than its box would wrap onto the next one: its font shrinks until it fits.
void fitOnOneLine(MILabelTTF* label)
{
    if (!label || label->getString().empty()) return;
    const float room = label->getDimensions().width;
    // Measured with a second label that has no box, since the boxed one reports the room and not
    // the width its text wants.
    engine::LabelTTF* natural = engine::LabelTTF::create(label->getString(), label->getFontName(), label->getFontSize());
    if (!natural) return;
    const float width = natural->getContentSize().width;
    // Scales by room over width, with 2% to spare for rounding: size 20 and width 120 in a room of
    // 100 gives about 16.3.
    if (width > room && width > 0.f) label->setFontSize(label->getFontSize() * room / width * 0.98f);
}

}  // namespace

GuidePopupLayer* GuidePopupLayer::create(TamoMainLayer* owner)
{
    if (!owner) return nullptr;
    auto* popup = new GuidePopupLayer();
    engine::autoreleased(popup);
    popup->initAsSubLayer(nullptr);
    owner->addChild(popup, owner->getZOrder() + Z_ABOVE_MAIN_LAYER);
    return popup;
}

GuidePopupLayer::GuidePopupLayer()
{
    addUsedImageName(IMAGE);
}

bool GuidePopupLayer::init()
{
    if (!TamoPopupLayer::init()) return false;
    setTouchEnabled(true);
    const int z = getZOrder();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    dim->setPosition(0.f, 0.f);
    addChild(dim, z);
    HostServices* host = HostBridge::services();
    // A missing host counts as empty text and so leads to the layout without maps.
    const std::vector<KeyMap> maps = readMaps(host ? host->keyGuideText() : std::string());
    if (maps.empty()) {
        float w = 0.85f;
        float h = Utils::getRatioHeight(IMAGE, w, this);
        // A picture too tall for the screen is fitted by height instead, and its width is worked
        // out again so that the proportions hold.
        if (h > 0.9f) {
            h = 0.9f;
            w = Utils::getRatioWidth(IMAGE, h, this);
        }
        MISprite::create(IMAGE, engine::Rect(0.5f, 0.5f, w, h), this, z, true);
        return true;
    }
    buildWithMaps();
    for (std::size_t i = 0; i < maps.size(); ++i) addMap(i, maps.size(), maps[i].heading, maps[i].lines);
    return true;
}

void GuidePopupLayer::buildWithMaps()
{
    const int z = getZOrder();
    // The picture on the left half, whole; the maps on a panel of their own on the right.
    float w = kPanelLeft - 0.03f;
    float h = Utils::getRatioHeight(IMAGE, w, this);
    if (h > 0.9f) {
        h = 0.9f;
        w = Utils::getRatioWidth(IMAGE, h, this);
    }
    MISprite::create(IMAGE, engine::Rect(kPanelLeft / 2.f, 0.5f, w, h), this, z, true);
    const engine::Size size = getContentSize();
    // Unlike the sprites, which take a centre and fractions, this layer is given its size and
    // lower-left corner in the popup's own units, hence the products with the content size.
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(18, 16, 46, 235),
                                                           (kPanelRight - kPanelLeft) * size.width,
                                                           (kPanelTop - kPanelBottom) * size.height);
    panel->setPosition(kPanelLeft * size.width, kPanelBottom * size.height);
    addChild(panel, z);
}

void GuidePopupLayer::addMap(std::size_t index, std::size_t count, const std::string& heading,
                             const std::vector<std::pair<std::string, std::string>>& lines)
{
    const int z = getZOrder() + 1;
    // The panel's width less a 0.01 margin on each side, shared equally: two maps get 0.2625 each
    // and start at 0.45 and 0.7125. The count is at least 1, as init calls this once per map.
    const float column = (kPanelRight - kPanelLeft - 0.02f) / static_cast<float>(count);
    const float left = kPanelLeft + 0.01f + column * static_cast<float>(index);
    MILabelTTF* title =
        MILabelTTF::create(heading, kHeadingSize, engine::Rect(left + column / 2.f, kHeadingY, column, 0.06f), z, this, true, 1, 1);
    if (title) title->setColor(engine::Color3B(255, 214, 90));
    const float keysWidth = column * kKeysShare;
    const float doesWidth = column - keysWidth;
    // One line each: the keys right-aligned against what they do.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The half step gives the centre of the row: 0.8465 for the first line, 0.7995 for the
        // second.
        const float y = kLinesTop - kLineHeight * (static_cast<float>(i) + 0.5f);
        MILabelTTF* keys = MILabelTTF::create(lines[i].first, kFontSize,
                                              engine::Rect(left + keysWidth / 2.f, y, keysWidth - 0.012f, kLineHeight), z, this,
                                              true, 2, 1);
        fitOnOneLine(keys);
        if (keys) keys->setColor(engine::Color3B(150, 220, 255));
        fitOnOneLine(MILabelTTF::create(lines[i].second, kFontSize,
                                        engine::Rect(left + keysWidth + doesWidth / 2.f, y, doesWidth - 0.012f, kLineHeight), z,
                                        this, true, 0, 1));
    }
}
