/*
 * Builds a currency bar from a background, an icon and a number read from the shared profile. The
 * static create sizes and places the widget before build adds the children, because their layout
 * depends on the bar's own size; refresh later rereads the profile into the same label.
 */
#include "ui/IconTextWidthBG.h"

#include "data/Profile.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"
#include "ui/HangarNodes.h"

namespace {

constexpr const char* kBackground = "gold_bg.png";
constexpr const char* kGoldIcon = "icon_gold.png";
constexpr const char* kDiamondIcon = "icon_diamond.png";
constexpr const char* kDigits = "bar_num.png";
constexpr int kDigitWidth = 22;
constexpr int kDigitHeight = 24;

int playerAmount(bool gold)
{
    const Profile* profile = Profile::sharedProfile();
    if (!profile) return 0;
    return gold ? profile->getTrueGold() : profile->getTrueDiamond();
}

}  // namespace

IconTextWidthBG* IconTextWidthBG::create(int textType, const engine::Rect& bounds, engine::Node* parent, int z)
{
    if (!parent) return nullptr;
    auto* bar = new IconTextWidthBG(textType);
    if (!bar->init()) {
        // Nothing else holds the bar yet, so it can be deleted directly.
        delete bar;
        return nullptr;
    }
    HangarNodes::placeWidget(bar, bounds, parent, z);
    bar->build();
    return engine::autoreleased(bar);
}

void IconTextWidthBG::build()
{
    MISprite::create(kBackground, engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, 0, true);
    const char* iconImage = isGold() ? kGoldIcon : kDiamondIcon;
    // The icon takes the full height and the number the rest: if a is 0.25, the number's box is
    // 0.75 wide, centred at 0.625.
    const float a = Utils::getRatioWidth(iconImage, 1.f, this);
    icon_ = MISprite::create(iconImage, engine::Rect(a / 2.f, 0.5f, a, 1.f), this, 1, true);
    // Must come before the label is created, as that call names no digit image or cell size
    // itself.
    MILabelAtlas::initStatic(kDigits, kDigitWidth, kDigitHeight, '0');
    number_ = MILabelAtlas::create(playerAmount(isGold()), engine::Rect(1.f - (1.f - a) / 2.f, 0.5f, 1.f - a, 0.65f),
                                   1, this, MINumberToStringModeCount, 1, 1, true);
    // The profile holds up to nine digits; the bar was drawn for four.
    if (number_) number_->setShrinkToBoxWidth(true);
}

// The argument alone picks the currency and the icon stays as built, so pass isGold() to keep the
// two matching.
void IconTextWidthBG::refresh(bool gold)
{
    if (number_) number_->setNum(playerAmount(gold));
}
