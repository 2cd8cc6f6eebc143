/*
 * Shows the player's barbette beside the next level's and sells the step between them. The
 * constructor picks both records from the profile and declares the files, so that create() can
 * then load them and have init() build the screen. Everything drawn later follows from current_
 * and next_: a refit pays, raises the level in the profile, picks the two records again and
 * redraws from them. Sprites and feature pictures are rebuilt on each refresh, while the money
 * bars and the refit control stay and only update their contents.
 */
#include "ui/BarbetteRefitLayer.h"

#include <cmath>
#include <set>
#include <string>

#include "battle/BarbetteSprite.h"
#include "data/Barbette.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/GameMenuLayer.h"
#include "ui/HangarNodes.h"
#include "ui/IconTextWidthBG.h"
#include "ui/RefitInfoAndBtnSprite.h"

namespace {

// Positions and sizes are fractions of the layer. The two columns mirror each other about the
// middle, since 0.272 + 0.728 = 1.
constexpr float kLeftX = 0.272f;
constexpr float kRightX = 0.728f;
constexpr float kBoothY = 0.384725f;
constexpr float kBoothHeight = 0.522f;
constexpr float kTitleY = 0.84365f;
// The barbette stands on its booth: this share of the booth's height, and inset from its outer
// edge by this share of its width.
constexpr float kBarbetteHeightShare = 0.40389973f;
constexpr float kBarbetteInsetShare = 0.2440678f;

constexpr const char* kBackground = "menu_bg_1.jpg";
constexpr const char* kPanel = "plane_table_bg.png";
constexpr const char* kTitleBar = "plane_title_bg_1.png";
constexpr const char* kTitle = "text_refit_barbette.png";
// Used in this class only to measure a height that keeps the picture's proportions, as is
// kRefitButtonMeasure; neither is drawn here directly.
constexpr const char* kBarMeasure = "gold_bg.png";
constexpr const char* kBackNormal = "plane_select_layer_menu_back_normal.png";
constexpr const char* kBackSelected = "plane_select_layer_menu_back_selected.png";
constexpr const char* kBoothBackground = "barbette_booth_bg.png";
constexpr const char* kCurrentBooth = "current_barbette_booth.png";
constexpr const char* kNextBooth = "refited_barbette_booth.png";
constexpr const char* kRefitButtonMeasure = "refit_button_bg.png";
constexpr const char* kNoMoreRefits = "feature_image_6.png";

// The file names written out at the end appear nowhere else in this class, but they are loaded
// together with the screen's own pictures.
constexpr const char* kImages[] = {
    kBackground, kPanel, kTitleBar, kTitle, kBarMeasure, kBackNormal, kBackSelected, kBoothBackground, kCurrentBooth,
    kNextBooth, kRefitButtonMeasure, kNoMoreRefits, "icon_gold.png", "icon_diamond.png", "bar_num.png",
    "refit_button_bg_press.png", "refit_gold_text_bg.png", "button_refit_release.png",
};

// The barbette sprites' sheets: image, then the sheet.
constexpr const char* kSheets[][2] = {
    {"barbette.png", "barbette.plist"},
    {"protictive_cover_1.png", "protictive_cover_1.plist"},
    {"protictive_cover_2.png", "protictive_cover_2.plist"},
};

}  // namespace

// Both steps have to be done before create() calls initAsSubLayer, which loads what was declared
// here and builds from the chosen records.
BarbetteRefitLayer::BarbetteRefitLayer()
{
    setTag(kTag);
    chooseBarbettes();
    declareResources();
}

// At level 2 this gives records 2 and 3; at level 4 next_ becomes the same record as current_. The
// drawing code recognises "nothing to refit to" by those equal ids.
void BarbetteRefitLayer::chooseBarbettes()
{
    const Profile* profile = Profile::sharedProfile();
    // Without a profile the screen falls back to level 0.
    const int level = profile ? profile->getCurrentBarbetteLevle() : 0;
    current_.reset(Barbette::getBarbetteByLevel(level));
    Barbette* next = level < kMaxLevel ? Barbette::getBarbetteByLevel(level + 1) : nullptr;
    // The fallback also covers a missing record for the level above, so next_ is null only when
    // current_ is null too.
    next_.reset(next ? next : current_.get());
    if (!current_) engine::log("BarbetteRefitLayer: no barbette record for level %d", level);
}

void BarbetteRefitLayer::declareResources()
{
    // The set keeps a picture shared by several barbettes, or already in kImages, from being
    // declared twice.
    std::set<std::string> images(std::begin(kImages), std::end(kImages));
    if (engine::Array* barbettes = Barbette::s_pBarbetteArray) {
        // The pictures of every barbette are declared, not just the two on show, because a refit
        // moves on to a further level while the screen stays open.
        for (engine::Ref* object : *barbettes) {
            const std::string& feature = static_cast<const Barbette*>(object)->getFeatureImage();
            if (!feature.empty()) images.insert(feature);
        }
    }
    for (const std::string& image : images) addUsedImageName(image);
    for (const auto& sheet : kSheets) {
        addUsedImageName(sheet[0]);
        addPlistFile(sheet[1]);
    }
    addSoundFile(HangarNodes::kClickSound, true);
    addSoundFile(HangarNodes::kRefitSound);
    addSoundFile(HangarNodes::kNotEnoughSound);
}

BarbetteRefitLayer::~BarbetteRefitLayer() = default;

// A null parent is refused before anything is allocated. The layer joins the parent before it is
// built, so init() can already rely on its place in the tree and its z order.
BarbetteRefitLayer* BarbetteRefitLayer::create(engine::Node* parent, int z)
{
    if (!parent) return nullptr;
    auto* layer = new BarbetteRefitLayer();
    layer->setZOrder(z);
    parent->addChild(layer, z, kTag);
    // From here the parent's reference keeps the layer alive, so removing it after a failed build
    // also frees it, and the returned pointer is borrowed.
    layer->release();
    if (!layer->initAsSubLayer(nullptr)) {
        engine::log("BarbetteRefitLayer: the refit screen could not be built");
        layer->removeFromParentAndCleanup(true);
        return nullptr;
    }
    return layer;
}

bool BarbetteRefitLayer::init()
{
    if (!TamoLayer::init()) return false;
    using engine::Rect;
    // Children stack from the layer's own z: background, panels and booths at z, feature pictures
    // at z + 1, barbettes at z + 2 and the refit control at z + 100.
    const int z = getZOrder();
    HangarNodes::addCoveringBackground(kBackground, this, z);
    MISprite::create(kPanel, Rect(0.5f, 0.5f, 0.89f, 0.87f), this, z, true);
    MISprite::create(kTitleBar, Rect(0.5f, kTitleY, 0.801f, 0.1305f), this, z, true);
    // The width follows from the fixed height, and adding half of it to the centre pins the
    // title's left edge at 0.13955 whatever the picture's proportions.
    const float d = Utils::getRatioWidth(kTitle, 0.09135f, this);
    MISprite::create(kTitle, Rect(0.13955f + d / 2.f, kTitleY, d, 0.09135f), this, z, true);

    const float g = Utils::getRatioHeight(kBarMeasure, 0.1602f, this);
    goldBar_ = IconTextWidthBG::create(IconTextWidthBG::kTextTypeGold, Rect(0.78035f, kTitleY, 0.1602f, g), this, z);
    diamondBar_ = IconTextWidthBG::create(0, Rect(0.5801f, kTitleY, 0.1602f, g), this, z);

    const float backHeight = Utils::getRatioHeight(kBackNormal, 0.0712f, this);
    backItem_ = MIMenuItemImage::create(kBackNormal, kBackSelected, Rect(0.055f, 0.935f, 0.0712f, backHeight), this,
                                        this, &BarbetteRefitLayer::backMenuClickCallback);
    Utils::createMenu(this, z, {backItem_});

    MISprite::create(kBoothBackground, Rect(kLeftX, 0.41735f, 0.356f, 0.6525f), this, z, true);
    MISprite::create(kBoothBackground, Rect(kRightX, 0.41735f, 0.356f, 0.6525f), this, z, true);
    // refreshBarbetteSprite and refreshBarFea place things by this width, so it must be measured
    // before the refresh at the end of init(). The right booth reuses the left picture's width.
    boothWidth_ = Utils::getRatioWidth(kCurrentBooth, kBoothHeight, this);
    MISprite::create(kCurrentBooth, Rect(kLeftX, kBoothY, boothWidth_, kBoothHeight), this, z, true);
    MISprite::create(kNextBooth, Rect(kRightX, kBoothY, boothWidth_, kBoothHeight), this, z, true);

    const float r = Utils::getRatioHeight(kRefitButtonMeasure, 0.15f, this);
    // The control counts from 1: record id 0 is shown as 1 and id 4 as 5. A missing record also
    // gives 1.
    const int shownLevel = current_ ? current_->getId() + 1 : 1;
    refitControl_ = RefitInfoAndBtnSprite::create(shownLevel, Rect(0.5f, 0.065f + 1.5f * r, 0.15f, r), this, z + 100);

    refreshBarbetteSprite();
    return true;
}

// Null when the parent is some other kind of node, so callers check the result.
GameMenuLayer* BarbetteRefitLayer::hub() const
{
    return dynamic_cast<GameMenuLayer*>(getParent());
}

// Replaces both barbettes and then, through refreshBarFea, both feature pictures, so one call
// brings the booths in line with current_ and next_.
void BarbetteRefitLayer::refreshBarbetteSprite()
{
    HangarNodes::removeAndForget(currentSprite_);
    HangarNodes::removeAndForget(nextSprite_);
    // In front of the feature pictures below them, which are redrawn after the barbettes.
    const int z = getZOrder() + 2;
    const float s = kBarbetteHeightShare * kBoothHeight;
    const float e = kBarbetteInsetShare * boothWidth_;
    const float y = kBoothY - 0.03f;
    if (current_) {
        // The width comes from the body frame's proportions. With a booth 0.3 wide, e is about
        // 0.073 and the barbette's left edge lies at 0.272 - 0.15 + 0.073 = 0.195; half of c more
        // gives its centre.
        const float c = Utils::getRatioFrameWidth(current_->getBodyImage(), s, this);
        currentSprite_ = BarbetteSprite::create(
            current_.get(), engine::Rect(kLeftX - boothWidth_ / 2.f + e + c / 2.f, y, c, s), this, z);
    }
    if (next_) {
        const float c = Utils::getRatioFrameWidth(next_->getBodyImage(), s, this);
        nextSprite_ = BarbetteSprite::create(
            next_.get(), engine::Rect(kRightX + boothWidth_ / 2.f - e - c / 2.f, y, c, s), this, z);
        // A negative horizontal scale turns the right barbette to face the left one; taking fabs
        // first keeps its size and makes the result mirrored whatever sign it had.
        if (nextSprite_) {
            nextSprite_->setScaleX(-std::fabs(nextSprite_->getScaleX()));
            // At the top level there is nothing to refit to.
            nextSprite_->setVisible(current_ && next_->getId() != current_->getId());
        }
    }
    refreshBarFea();
}

void BarbetteRefitLayer::refreshBarFea()
{
    HangarNodes::removeAndForget(currentFeature_);
    HangarNodes::removeAndForget(nextFeature_);
    const int z = getZOrder() + 1;
    // Both pictures are 0.6 of a booth wide, and adding half the height to 0.141125 keeps their
    // bottom edges level even when their heights differ.
    const float w = 0.6f * boothWidth_;
    if (current_) {
        const std::string& image = current_->getFeatureImage();
        const float f = Utils::getRatioHeight(image, w, this);
        currentFeature_ = MISprite::create(image, engine::Rect(kLeftX, 0.141125f + f / 2.f, w, f), this, z, true);
    }
    // A missing current record counts as the top level, so the right booth then shows the "no more
    // refits" picture.
    const bool atTop = !current_ || current_->getId() >= kMaxLevel;
    const std::string image = atTop || !next_ ? std::string(kNoMoreRefits) : next_->getFeatureImage();
    const float f = Utils::getRatioHeight(image, w, this);
    nextFeature_ = MISprite::create(image, engine::Rect(kRightX, 0.141125f + f / 2.f, w, f), this, z, true);
}

void BarbetteRefitLayer::refreshGoldAndDiamond()
{
    if (diamondBar_) diamondBar_->refresh(false);
    if (goldBar_) goldBar_->refresh(true);
}

void BarbetteRefitLayer::upgradeBarbette()
{
    Profile* profile = Profile::sharedProfile();
    if (!profile || !current_) {
        engine::log("BarbetteRefitLayer: nothing to refit");
        return;
    }
    // The limit is tested on the record's id, which relies on a record's id being equal to its
    // level.
    if (current_->getId() >= kMaxLevel) {
        HangarNodes::showNotice(StringRes::getText("barbette_level_max"), nullptr);
        return;
    }
    const int gold = current_->getLevelUpGold();
    const int diamond = current_->getLevelUpDiamond();
    // Both currencies must cover the price: 500 gold against 300 does not help if 2 diamonds face
    // a price of 5. Nothing has been charged or changed when this returns.
    if (profile->getTrueGold() < gold || profile->getTrueDiamond() < diamond) {
        if (current_->getId() == 0) {
            if (GameMenuLayer* menu = hub()) menu->showCurrencyNotEnoughAndRecharge(true);
        }
        return;
    }
    HangarNodes::playSound(HangarNodes::kRefitSound);
    // The price goes in as negative amounts, and the single save comes after both charges and the
    // new level, so what is stored holds all three together.
    profile->addDiamond(-diamond);
    profile->addGold(-gold);
    profile->barbetteLevelUp();
    // A failed save is only logged: the refit stands in memory and the screen moves on to the new
    // level.
    if (!profile->save()) engine::log("BarbetteRefitLayer: the profile could not be saved");
    // The records must be chosen again first, because the sprites and the refit control's numbers
    // below are taken from them.
    chooseBarbettes();
    refreshBarbetteSprite();
    refreshGoldAndDiamond();
    if (refitControl_) refitControl_->refreshLabelNum(current_.get());
}

void BarbetteRefitLayer::backMenuClickCallback(engine::Ref*)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    GameMenuLayer* menu = hub();
    if (!menu) {
        engine::log("BarbetteRefitLayer: no hub to go back to");
        return;
    }
    // While the hub has a show type set, leaving is handed to its start callback and this layer
    // does not remove itself; otherwise the hub's menu is switched on again and the screen closes.
    if (menu->getShowType() != GameMenuLayer::kShowNone) {
        menu->menuStartClickCallback(nullptr);
    } else {
        menu->setMenuEnable(true);
        // Kept last, since removal can destroy this layer and no member may be touched afterwards.
        removeFromParentAndCleanup(true);
    }
}
