/*
 * Draws one cell of the recipe strip, from left to right a light or dark key, a colour key and a
 * sign. The constructor settles the intensity from one colour channel; create() then gives the
 * cell its box, and only after that does build() lay out the children in fractions of it.
 */
#include "ui/GuideCellSprite.h"

#include <string>

#include "battle/BattleNodes.h"
#include "data/Profile.h"
#include "engine/base/Log.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kSizingKey = "virtual_key_light_touched.png";
constexpr const char* kPlusImage = "icon_plus.png";
constexpr const char* kEqualImage = "icon_equal.png";

// The gamepad channels show the keys with their pad buttons.
std::string keyImage(const char* name)
{
    const Profile* profile = Profile::sharedProfile();
    const int channel = profile ? profile->getLoginType() : Profile::kDefaultLoginType;
    // For example "red" gives "virtual_key_red_touched.png", and "n_virtual_key_red_touched.png"
    // on channels 9 and 10.
    const std::string image = std::string("virtual_key_") + name + "_touched.png";
    return channel == 9 || channel == 10 ? "n_" + image : image;
}

}  // namespace

GuideCellSprite::GuideCellSprite(int sign, int key, const engine::Color3B& color) : sign_(sign), key_(key)
{
    // Stays -1 for an unknown key, which leaves the cell without an intensity. A channel value of
    // 0 is a real value and gives the dark key.
    int value = -1;
    switch (key) {
    case kRed: value = color.r; break;
    case kGreen: value = color.g; break;
    case kBlue: value = color.b; break;
    default: break;
    }
    if (value >= 0) intensity_ = value <= 166 ? kDarkKey : kLightKey;
}

GuideCellSprite* GuideCellSprite::create(int sign, int key, const engine::Color3B& color, const engine::Rect& bounds,
                                         engine::Node* parent, int zOrder)
{
    auto* cell = new GuideCellSprite(sign, key, color);
    cell->init();
    cell->setZOrder(zOrder);
    battle::placeInBox(cell, bounds, parent);
    cell->build();
    engine::autoreleased(cell);
    if (parent) parent->addChild(cell, zOrder);
    return cell;
}

void GuideCellSprite::build()
{
    const float a = Utils::getRatioWidth(kSizingKey, 0.9f, this);
    const float w = Utils::getRatioWidth(kEqualImage, 0.3f, this);
    // What remains after two keys, the sign and a margin of 0.05 at each end is split into two
    // gaps. With a = 0.3 and w = 0.1 the gap is 0.1, and the centres lie at 0.2, 0.6 and 0.9.
    const float gap = (1.f - 2.f * a - w - 0.1f) / 2.f;
    const int z = getZOrder();
    if (intensity_ != kNoIntensity) {
        intensitySprite_ = MISprite::create(keyImage(intensity_ == kLightKey ? "light" : "dark"),
                                            engine::Rect(a / 2.f + 0.05f, 0.5f, a, 0.9f), this, z, true);
    }
    const float x1 = a / 2.f + 0.05f + a + gap;
    static const char* const kKeys[] = {"red", "green", "blue"};
    // The range check also guards the index into kKeys.
    if (key_ >= kRed && key_ <= kBlue) {
        keySprite_ = MISprite::create(keyImage(kKeys[key_]), engine::Rect(x1, 0.5f, a, 0.9f), this, z, true);
    } else {
        engine::log("recipe strip: no key %d", key_);
    }
    const engine::Rect signBox(x1 + a / 2.f + gap + w / 2.f, 0.5f, w, 0.3f);
    if (sign_ == kPlus) signSprite_ = MISprite::create(kPlusImage, signBox, this, z, true);
    if (sign_ == kEqual) signSprite_ = MISprite::create(kEqualImage, signBox, this, z, true);
}
