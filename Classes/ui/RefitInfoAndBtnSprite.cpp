/*
 * Builds the refit button in fractions of its own box and holds a reference to the barbette whose
 * upgrade is priced. A press upgrades nothing here: it is passed to the direct parent, which has
 * to be a BarbetteRefitLayer, and is only logged otherwise. build picks gold or diamonds once from
 * the barbette; refreshLabelNum later changes the existing label and swaps the icon, always to
 * diamonds.
 */
#include "ui/RefitInfoAndBtnSprite.h"

#include "data/Barbette.h"
#include "engine/base/Log.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/HangarNodes.h"

namespace {

constexpr const char* kButtonNormal = "refit_button_bg.png";
constexpr const char* kButtonPressed = "refit_button_bg_press.png";
constexpr const char* kPriceBackground = "refit_gold_text_bg.png";
constexpr const char* kCaption = "button_refit_release.png";
constexpr const char* kGoldIcon = "icon_gold.png";
constexpr const char* kDiamondIcon = "icon_diamond.png";
constexpr const char* kDigits = "bar_num.png";
constexpr int kDigitWidth = 22;
constexpr int kDigitHeight = 24;

}  // namespace

RefitInfoAndBtnSprite* RefitInfoAndBtnSprite::create(int shownLevel, const engine::Rect& bounds, engine::Node* parent,
                                                     int z)
{
    if (!parent) return nullptr;
    // The lookup uses one less than the number shown, so shownLevel 1 asks for level 0. A null
    // result is accepted here and build prices it at 0.
    auto* control = new RefitInfoAndBtnSprite(Barbette::getBarbetteByLevel(shownLevel - 1));
    if (!control->init()) {
        delete control;
        return nullptr;
    }
    // build works out image proportions against this node, so the node gets its bounds first.
    HangarNodes::placeWidget(control, bounds, parent, z);
    control->build();
    return engine::autoreleased(control);
}

RefitInfoAndBtnSprite::RefitInfoAndBtnSprite(Barbette* barbette) : barbette_(barbette) {}

RefitInfoAndBtnSprite::~RefitInfoAndBtnSprite() = default;

void RefitInfoAndBtnSprite::setCurrentBarbertte(Barbette* barbette)
{
    barbette_.reset(barbette);
}

void RefitInfoAndBtnSprite::build()
{
    using engine::Rect;
    button_ = MIMenuItemImage::create(kButtonNormal, kButtonPressed, Rect(0.5f, 0.5f, 1.f, 1.f), this, this,
                                      &RefitInfoAndBtnSprite::reiftButtonClickCallback);
    Utils::createMenu(this, 0, {button_});

    // Priced in gold from the first level only.
    const bool gold = !barbette_ || barbette_->getId() == 0;
    // Without a barbette the price is 0 beside a gold icon; id 0 reads the gold cost and other ids
    // the diamond cost.
    const int price = !barbette_ ? 0 : gold ? barbette_->getLevelUpGold() : barbette_->getLevelUpDiamond();
    const float t = Utils::getRatioHeight(kPriceBackground, 0.6f, this);
    // Bounds are a centre and a size, so taking off t / 2 pins the plate's top edge at 0.8: t =
    // 0.2 puts the centre at 0.7.
    const Rect priceBounds(0.55f, 0.8f - t / 2.f, 0.6f, t);
    MISprite::create(kPriceBackground, priceBounds, this, 1, true);
    MILabelAtlas::initStatic(kDigits, kDigitWidth, kDigitHeight, '0');
    price_ = MILabelAtlas::create(price, priceBounds, 2, this, MINumberToStringModeCount, 1, 1, true);
    if (price_) price_->setShrinkToBoxWidth(true);

    const float i = Utils::getRatioHeight(kDiamondIcon, 0.25f, this);
    iconBounds_ = Rect(0.125f, 1.f - i / 2.f, 0.25f, i);
    setIcon(gold ? kGoldIcon : kDiamondIcon);

    const float w = Utils::getRatioWidth(kCaption, 0.4f, this);
    MISprite::create(kCaption, Rect(0.95f - w / 2.f, 0.3f, w, 0.4f), this, 1, true);
}

void RefitInfoAndBtnSprite::setIcon(const char* image)
{
    // The old icon is removed first because its replacement takes the same iconBounds_, which
    // build must have set by then.
    HangarNodes::removeAndForget(icon_);
    icon_ = MISprite::create(image, iconBounds_, this, 2, true);
}

void RefitInfoAndBtnSprite::refreshLabelNum(Barbette* barbette)
{
    setCurrentBarbertte(barbette);
    if (price_) price_->setNum(barbette ? barbette->getLevelUpDiamond() : 0);
    setIcon(kDiamondIcon);
}

void RefitInfoAndBtnSprite::reiftButtonClickCallback(engine::Ref*)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    if (auto* screen = dynamic_cast<BarbetteRefitLayer*>(getParent())) {
        screen->upgradeBarbette();
    } else {
        engine::log("RefitInfoAndBtnSprite: not on the refit screen");
    }
}
