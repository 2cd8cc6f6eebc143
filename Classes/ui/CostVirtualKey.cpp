/*
 * Assembles a priced button from an image item, a currency icon, a price label and a caption, all
 * sized as fractions of one node. create places that node, then build adds the parts; the setters
 * later change them in place or, for the icon, replace it. Whether the key is enabled is held only
 * by the image item, which the icon and the tint follow.
 */
#include "ui/CostVirtualKey.h"

#include <utility>

#include "engine/scene/ColorOpacity.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"
#include "ui/HangarNodes.h"

namespace {

constexpr const char* kNormal = "cost_menu_normal.png";
constexpr const char* kSelected = "cost_menu_selected.png";
constexpr const char* kGoldIcon = "icon_gold.png";
constexpr const char* kDiamondIcon = "icon_diamond.png";
constexpr const char* kDigits = "num.png";
constexpr int kDigitWidth = 47;
constexpr int kDigitHeight = 80;
constexpr int kFirstDigitChar = 37;
// The three captions share the level-up caption's proportions.
constexpr const char* kCaptionMeasure = "level_up_text.png";

const char* captionFor(int kind)
{
    switch (kind) {
    case CostVirtualKey::kKindCharge: return "charge_energy_text.png";
    case CostVirtualKey::kKindLevelUp: return "level_up_text.png";
    // Any kind other than charge and level-up, kKindBuy included, gets the purchase caption.
    default: return "buy_plane_text.png";
    }
}

}  // namespace

CostVirtualKey* CostVirtualKey::create(const engine::Rect& bounds, engine::Node* parent, int z, int cost, bool gold,
                                       engine::MenuItem::Callback target, int kind)
{
    if (!parent) return nullptr;
    auto* key = new CostVirtualKey(cost, gold, kind);
    if (!key->init()) {
        delete key;
        return nullptr;
    }
    // Placed before build, which measures its images against this node.
    HangarNodes::placeWidget(key, bounds, parent, z);
    key->build(std::move(target));
    return engine::autoreleased(key);
}

void CostVirtualKey::build(engine::MenuItem::Callback target)
{
    const float itemHeight = Utils::getRatioHeight(kNormal, 1.f, this);
    item_ = MIMenuItemImage::create(kNormal, kSelected, engine::Rect(0.5f, 0.5f, 1.f, itemHeight), this,
                                    std::move(target));
    Utils::createMenu(this, 0, {item_});
    createIcon();
    MILabelAtlas::initStatic(kDigits, kDigitWidth, kDigitHeight, kFirstDigitChar);
    label_ = MILabelAtlas::create(cost_, engine::Rect(0.35f, 0.5f, 0.7f, 0.4f), 1, this, MINumberToStringModeCount, 1,
                                  1, true);
    if (label_) label_->setShrinkToBoxWidth(true);
    const float captionHeight = Utils::getRatioHeight(kCaptionMeasure, 0.4f, this);
    caption_ = MISprite::create(captionFor(kind_), engine::Rect(0.7f, 0.5f, 0.4f, captionHeight), this, 1, true);
}

void CostVirtualKey::createIcon()
{
    HangarNodes::removeAndForget(icon_);
    const char* image = gold_ ? kGoldIcon : kDiamondIcon;
    // Centred on the left edge at 1.2 times the key's height, so the icon stands out by 0.1 above
    // and below and by half its width to the left.
    const float w = Utils::getRatioWidth(image, 1.2f, this);
    icon_ = MISprite::create(image, engine::Rect(0.f, 0.5f, w, 1.2f), this, 2, true);
    // A new sprite starts untinted, so a currency switch on a disabled key has to grey the icon
    // again. build makes item_ before the icon because isEnabled reads it.
    if (icon_ && !isEnabled()) icon_->setColor(kDisabledTint);
}

void CostVirtualKey::setCost(int cost)
{
    cost_ = cost;
    if (label_) label_->setNum(cost);
}

void CostVirtualKey::setIsGold(bool gold)
{
    if (gold == gold_) return;
    gold_ = gold;
    createIcon();
}

void CostVirtualKey::setEnabled(bool enabled)
{
    if (item_) item_->setEnabled(enabled);
    // The pack has no disabled image for the button: a grey tint over all of it says it cannot be
    // pressed.
    tint(this, enabled ? engine::Color3B::white() : kDisabledTint);
}

// Walks the descendants depth first and leaves the node itself uncoloured; a child without colour
// support is passed through to reach those below it.
void CostVirtualKey::tint(engine::Node* node, const engine::Color3B& colour)
{
    for (engine::Node* child : node->getChildren()) {
        auto* coloured = dynamic_cast<engine::ColorOpacity*>(child);
        if (coloured) coloured->setColor(colour);
        // A node that passes its colour on has tinted its children already.
        if (!coloured || !coloured->isCascadeColorEnabled()) tint(child, colour);
    }
}

bool CostVirtualKey::isEnabled() const
{
    // A key whose image item is missing counts as disabled.
    return item_ && item_->isEnabled();
}
