/*
 * Builds the three columns of a plane's detail view and carries out what its buttons start. create
 * places the node, then build lays out the columns and sets the buttons by ownership, which is
 * read from Profile's static level array and not kept here. A buy, level or charge press only
 * checks and asks the hub; nothing is paid until buyPlane, levelUp or chaegeEnergy is called.
 * Those check again, change the profile, save it and then refresh the picture, the money and the
 * buttons from the new state. Equipping and unequipping need no question and save directly.
 */
#include "ui/PlaneDetailSprite.h"

#include <algorithm>
#include <string>

#include "data/Plane.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/base/Log.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/CostVirtualKey.h"
#include "ui/GameMenuLayer.h"
#include "ui/HangarNodes.h"
#include "battle/PlaneSprite.h"
#include "ui/PropTableView.h"
#include "ui/SelectPlaneLayer.h"
#include "ui/TextFormat.h"

namespace {

// Positions and sizes are fractions of this node. The side columns mirror each other about the
// middle: 0.171765 + 0.828235 = 1.
constexpr float kLeftX = 0.171765f;
constexpr float kMiddleX = 0.5f;
constexpr float kRightX = 0.828235f;
// Top edge of the side columns' background, which is centred at 0.50763 and 0.95 high: 0.50763 +
// 0.475 = 0.98263. Both side columns are laid out downwards from here, so it has to follow the
// background if that moves.
constexpr float kColumnTop = 0.982639f;
constexpr float kButtonHeight = 0.076f;

constexpr const char* kColumnBackground = "plane_item_bg.png";
constexpr const char* kBooth = "plane_booth.png";
constexpr const char* kFirstLight = "light_1.png";
constexpr const char* kCostButton = "cost_menu_normal.png";
// Only measured, for the width of the equip item, which is then drawn with the images below.
constexpr const char* kEquipMeasure = "cell_menu_normal.png";
constexpr const char* kEquipNormal = "equiped_menu_normal.png";
constexpr const char* kEquipSelected = "equiped_menu_selected.png";
constexpr const char* kUnequipNormal = "discharged_menu_normal.png";
constexpr const char* kUnequipSelected = "discharged_menu_selected.png";
constexpr const char* kNextLevelText = "next_level_text.png";

// Guards the indexes into Profile's per-plane arrays. It also rejects -1, the id stored when no
// plane is equipped.
bool validPlaneId(int id)
{
    return id >= 0 && id < Profile::kPlaneCount;
}

// Planes 0 to 2 have their own name plate and spotlight; others use the record's images.
std::string nameImageFor(const Plane& plane)
{
    const int id = plane.getId();
    return validPlaneId(id) ? "plane_name_" + std::to_string(id + 1) + ".png" : plane.getNameImage();
}

// The files are numbered from 1, so id 0 gives light_1.png and id 2 gives light_3.png. An id out
// of range falls back to light_1.png, not to an image of the record.
std::string lightFor(const Plane& plane)
{
    const int id = plane.getId();
    return validPlaneId(id) ? "light_" + std::to_string(id + 1) + ".png" : std::string(kFirstLight);
}

// Both prices must be covered; a currency that is not asked for has price 0 and passes. A price of
// 100 gold and 0 diamonds is met by 100 gold and no diamonds.
bool canPay(const Profile& profile, int gold, int diamond)
{
    return profile.getTrueGold() >= gold && profile.getTrueDiamond() >= diamond;
}

// A failed save is only logged: the change stays in memory and is written by the next save that
// succeeds.
void saveProfile(Profile& profile)
{
    if (!profile.save()) engine::log("PlaneDetailSprite: the profile could not be saved");
}

}  // namespace

PlaneDetailSprite::PlaneDetailSprite(Plane* plane) : plane_(plane) {}

// Defined here, where Plane is a complete type for releasing plane_; the header only declares it.
PlaneDetailSprite::~PlaneDetailSprite() = default;

// Null without a plane or a parent. The node can be deleted directly when init fails because
// nothing else holds it yet. build comes after placeWidget because it measures its images against
// this node.
PlaneDetailSprite* PlaneDetailSprite::create(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int z)
{
    if (!plane || !parent) return nullptr;
    auto* details = new PlaneDetailSprite(plane);
    if (!details->init()) {
        delete details;
        return nullptr;
    }
    details->setTag(kTag);
    HangarNodes::placeWidget(details, bounds, parent, z);
    details->build();
    return engine::autoreleased(details);
}

// --- building -------------------------------------------------------------------------------

void PlaneDetailSprite::build()
{
    const float costWidth = Utils::getRatioWidth(kCostButton, kButtonHeight, this);
    const float equipWidth = Utils::getRatioWidth(kEquipMeasure, kButtonHeight, this);
    buildLeftColumn(costWidth, equipWidth);
    buildMiddleColumn();
    buildRightColumn(costWidth);
    refreshEquipItem();
    refreshChargeButton();
    const bool owned = isOwned();
    // The buy button and the equip item share one place in the left column, so exactly one of them
    // may show: buy while the plane is not owned, equip afterwards. The charge and level buttons
    // stay visible and are only disabled.
    buyButton_->setVisible(!owned);
    buyButton_->setEnabled(!owned);
    chargeButton_->setEnabled(owned);
    levelUpButton_->setEnabled(owned);
}

void PlaneDetailSprite::buildLeftColumn(float costWidth, float equipWidth)
{
    using engine::Rect;
    const Plane& plane = *plane_;
    const std::string nameImage = nameImageFor(plane);
    // Each height follows from a fixed width and the image's proportions. The light is measured by
    // light_1.png whichever light is drawn.
    const float nh = Utils::getRatioHeight(plane.getNameImage(), 0.192f, this);
    const float ph = Utils::getRatioHeight(plane.getImage(), 0.272f, this);
    const float lh = Utils::getRatioHeight(kFirstLight, 0.106667f, this);
    const float bh = Utils::getRatioHeight(kBooth, 0.138667f, this);
    // Centres from the top down, each taken from the one above, so a taller image pushes down all
    // that follows. With nh = 0.06 and ph = 0.2, y1 = 0.9336 and y2 = 0.9336 - 0.03 - 0.2 - 0.0475
    // = 0.6561; with lh = 0.1 and bh = 0.08, y3 = 0.6361, y4 = 0.5806, y5 = 0.4551 and y6 =
    // 0.3316.
    const float y1 = kColumnTop - 0.019f - nh / 2.f;
    const float y2 = y1 - nh / 2.f - ph - 0.0475f;
    const float y3 = y2 - lh / 5.f;
    const float y4 = y3 - lh / 1.8f;
    const float y5 = y4 - bh / 2.f - 0.0855f;
    const float y6 = y5 - 0.1235f;

    MISprite::create(kColumnBackground, Rect(kLeftX, 0.50763f, 0.32f, 0.95f), this, 0, true);
    MISprite::create(nameImage, Rect(kLeftX, y1, 0.192f, nh), this, 1, true);
    // Kept in a member because refreshPicture creates the picture anew in the same place after
    // each purchase, level or charge.
    pictureBounds_ = Rect(kLeftX, y2, 0.272f, ph);
    refreshPicture();
    MISprite::create(lightFor(plane), Rect(kLeftX, y3, 0.106667f, lh), this, 5, true);
    MISprite::create(kBooth, Rect(kLeftX, y4, 0.138667f, bh), this, 1, true);

    const bool payGold = plane.isUseGoldChargeEnergy();
    // The button shows a single price, so the record's flag picks both the amount and the
    // currency. refreshChargeButton makes the same choice later; keep the two alike.
    chargeButton_ = CostVirtualKey::create(
        Rect(kLeftX, y5, costWidth, kButtonHeight), this, 1,
        payGold ? plane.getChargeEnergyGold() : plane.getChargeEnergyDiamond(), payGold,
        MIMenuItemImage::bind(this, &PlaneDetailSprite::menuChargeEnergyClickCallback), CostVirtualKey::kKindCharge);

    // Created without a target: refreshEquipItem gives it the callback and images that fit the
    // plane's state, and build calls that before returning.
    equipItem_ = MIMenuItemImage::create(kEquipNormal, kEquipSelected, Rect(kLeftX, y6, equipWidth, kButtonHeight),
                                         this, nullptr);
    Utils::createMenu(this, 1, {equipItem_});
    // Any gold price makes this a gold purchase; otherwise the diamond price is shown.
    // menuBuyClickCallback words its question by the same test.
    const bool buyWithGold = plane.getBuyGold() > 0;
    buyButton_ = CostVirtualKey::create(Rect(kLeftX, y6, costWidth, kButtonHeight), this, 1,
                                        buyWithGold ? plane.getBuyGold() : plane.getBuyDiamond(), buyWithGold,
                                        MIMenuItemImage::bind(this, &PlaneDetailSprite::menuBuyClickCallback),
                                        CostVirtualKey::kKindBuy);
}

void PlaneDetailSprite::buildMiddleColumn()
{
    using engine::Rect;
    MISprite::create(kColumnBackground, Rect(kMiddleX, 0.5f, 0.3f, 0.95f), this, 0, true);
    propTable_ = PropTableView::create(plane_.get(), Rect(kMiddleX, 0.595f, 0.27f, 0.57f), PropTableView::kPropCount, 1,
                                       this);
    const std::string description = plane_->getDisImage();
    // The description's bottom edge stays at 0.12 and a taller image grows upwards: with dh = 0.1
    // its centre is at 0.17.
    const float dh = Utils::getRatioHeight(description, 0.27f, this);
    MISprite::create(description, Rect(kMiddleX, 0.12f + dh / 2.f, 0.27f, dh), this, 1, true);
}

void PlaneDetailSprite::buildRightColumn(float costWidth)
{
    using engine::Rect;
    MISprite::create(kColumnBackground, Rect(kRightX, 0.50763f, 0.32f, 0.95f), this, 0, true);
    const float th = Utils::getRatioHeight(kNextLevelText, 0.192f, this);
    MISprite::create(kNextLevelText, Rect(kRightX, kColumnTop - 0.057f - th / 2.f, 0.192f, th), this, 1, true);
    nextLevelTable_ = RightPropTableView::create(plane_.get(), Rect(kRightX, 0.5f, 0.272f, 0.5225f),
                                                 PropTableView::kPropCount, 1, this);
    // A level is paid in gold alone, hence the fixed true for the currency.
    levelUpButton_ = CostVirtualKey::create(
        Rect(kRightX, 0.12763f, costWidth, kButtonHeight), this, 1, plane_->getLevelUpGold(), true,
        MIMenuItemImage::bind(this, &PlaneDetailSprite::menuPlaneLevelUpClickCallback), CostVirtualKey::kKindLevelUp);
}

// --- state ----------------------------------------------------------------------------------

SelectPlaneLayer* PlaneDetailSprite::screen() const
{
    // Looked up at each use, not stored, so it follows the parent the node has now. Null when
    // there is no parent or it is of another type.
    return dynamic_cast<SelectPlaneLayer*>(getParent());
}

// The hub is two steps up: the parent of the plane screen. Null if either step is missing, so
// callers test it before calling it.
GameMenuLayer* PlaneDetailSprite::hub() const
{
    SelectPlaneLayer* planes = screen();
    return planes ? dynamic_cast<GameMenuLayer*>(planes->getParent()) : nullptr;
}

// Level 0 means not bought. An id out of range also reads as level 0, so a true result proves that
// the id is a valid index; the callers below rely on that.
bool PlaneDetailSprite::isOwned() const
{
    return level() > 0;
}

int PlaneDetailSprite::level() const
{
    const int id = plane_->getId();
    return validPlaneId(id) ? Profile::s_planeLevel[id] : 0;
}

int PlaneDetailSprite::energy() const
{
    const int id = plane_->getId();
    return validPlaneId(id) ? Profile::s_planeEnergy[id] : 0;
}

// The old picture is removed first so that two never lie on top of each other. During the first
// build picture_ is still null.
void PlaneDetailSprite::refreshPicture()
{
    HangarNodes::removeAndForget(picture_);
    picture_ = PlaneSprite::create(plane_.get(), pictureBounds_, this, 10, false);
}

void PlaneDetailSprite::refreshMoney()
{
    if (SelectPlaneLayer* planes = screen()) planes->refreshGoldAndDiamond();
}

void PlaneDetailSprite::refreshEquipItem()
{
    if (!equipItem_) return;
    const Profile* profile = Profile::sharedProfile();
    const bool owned = isOwned();
    equipItem_->setVisible(owned);
    equipItem_->setEnabled(owned);
    // An unowned plane never counts as equipped, even if the profile names its id.
    equipItemUnequips_ = owned && profile && profile->getCurrentEquipedPlane() == plane_->getId();
    if (equipItemUnequips_) {
        HangarNodes::setItemImages(equipItem_, kUnequipNormal, kUnequipSelected);
        // Images and target change together: a press must do what the item shows.
        equipItem_->setTarget(MIMenuItemImage::bind(this, &PlaneDetailSprite::menuDischargedClickCallback));
    } else {
        HangarNodes::setItemImages(equipItem_, kEquipNormal, kEquipSelected);
        equipItem_->setTarget(MIMenuItemImage::bind(this, &PlaneDetailSprite::menuEquipedClickCallback));
    }
}

void PlaneDetailSprite::refreshChargeButton()
{
    if (!chargeButton_) return;
    const bool payGold = plane_->isUseGoldChargeEnergy();
    chargeButton_->setIsGold(payGold);
    chargeButton_->setCost(payGold ? plane_->getChargeEnergyGold() : plane_->getChargeEnergyDiamond());
}

void PlaneDetailSprite::askForGold()
{
    if (GameMenuLayer* menu = hub()) {
        menu->showCurrencyNotEnoughAndRecharge(true);
    } else {
        engine::log("PlaneDetailSprite: no hub to offer gold");
    }
}

// --- presses --------------------------------------------------------------------------------

void PlaneDetailSprite::menuBuyClickCallback(engine::Ref*)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    const Profile* profile = Profile::sharedProfile();
    if (!profile || isOwned()) return;
    const int gold = plane_->getBuyGold();
    const int diamond = plane_->getBuyDiamond();
    // Nothing is deducted here. The question carries the tag of the plane purchase, and buyPlane
    // does the paying once it is confirmed.
    if (canPay(*profile, gold, diamond)) {
        const std::string text =
            gold > 0 ? TextFormat::withNumbers(StringRes::getText("buy_plane_use_gold_remind"), {gold})
                     : TextFormat::withNumbers(StringRes::getText("buy_plane_use_diamond_remind"), {diamond});
        HangarNodes::showQuestion(text, hub(), GameMenuLayer::kBuyPlaneMessageTag);
    } else if (gold > 0) {
        askForGold();
    }
}

void PlaneDetailSprite::menuPlaneLevelUpClickCallback(engine::Ref*)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    const Profile* profile = Profile::sharedProfile();
    if (!profile || !isOwned()) return;
    const int price = plane_->getLevelUpGold();
    // Gold is checked before the level limit, so the notice about the highest level appears only
    // to a player who could pay.
    if (profile->getTrueGold() < price) {
        askForGold();
    } else if (level() < kMaxPlaneLevel) {
        if (GameMenuLayer* menu = hub()) menu->showLevelUpMessage(price);
    } else {
        HangarNodes::playSound(HangarNodes::kNotEnoughSound);
        HangarNodes::showNotice(StringRes::getText("plane_level_max"), hub());
    }
}

void PlaneDetailSprite::menuChargeEnergyClickCallback(engine::Ref*)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    Profile* profile = Profile::sharedProfile();
    if (!profile || !isOwned()) return;
    const int gold = plane_->getChargeEnergyGold();
    const int diamond = plane_->getChargeEnergyDiamond();
    if (!canPay(*profile, gold, diamond)) {
        // The offer of gold is made only for a price purely in gold, such as 100 gold and 0
        // diamonds. A price in both currencies or in neither is logged as a mistake in the data; a
        // price purely in diamonds ends here silently.
        if (diamond <= 0 && gold >= 1) {
            askForGold();
        } else if ((gold > 0 && diamond > 0) || (gold < 1 && diamond < 1)) {
            engine::log("Gold and diamond should not both > 0 or < 0");
        }
        return;
    }
    engine::log("gold:%d,diamond:%d", gold, diamond);
    // For whole numbers this is the same as energy() >= kMaxPlaneEnergy, the test chaegeEnergy
    // repeats. The index below is in range because isOwned has already held.
    if (energy() > Profile::kMaxPlaneEnergy - 1) {
        Profile::s_planeEx[plane_->getId()] = 0;
        saveProfile(*profile);
        HangarNodes::showNotice(StringRes::getText("plane_energy_full"), hub());
        return;
    }
    if (GameMenuLayer* menu = hub()) menu->showChargeEnergyMessage(plane_->isUseGoldChargeEnergy(), gold, diamond);
}

void PlaneDetailSprite::menuEquipedClickCallback(engine::Ref*)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    Profile* profile = Profile::sharedProfile();
    if (!profile || !isOwned()) return;
    // The profile holds a single equipped id, so this replaces whichever plane was equipped
    // before.
    profile->setCurrentEquipedPlane(plane_->getId());
    saveProfile(*profile);
    refreshEquipItem();
}

void PlaneDetailSprite::menuDischargedClickCallback(engine::Ref*)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    Profile* profile = Profile::sharedProfile();
    if (!profile) return;
    // -1 stands for no plane equipped; buyPlane tests for it to equip a newly bought plane.
    profile->setCurrentEquipedPlane(-1);
    saveProfile(*profile);
    refreshEquipItem();
}

// --- confirmed actions ----------------------------------------------------------------------

void PlaneDetailSprite::buyPlane()
{
    Profile* profile = Profile::sharedProfile();
    const int id = plane_->getId();
    const int gold = plane_->getBuyGold();
    const int diamond = plane_->getBuyDiamond();
    // The id needs its own check here: one out of range reads as not owned and would otherwise
    // pass. A second confirmation of the same purchase stops at isOwned, so the price is taken
    // once.
    if (!profile || !validPlaneId(id) || isOwned() || !canPay(*profile, gold, diamond)) {
        engine::log("PlaneDetailSprite: plane %d cannot be bought now", id);
        return;
    }
    buyButton_->setVisible(false);
    buyButton_->setEnabled(false);
    HangarNodes::playSound(HangarNodes::kBuyOrLevelUpSound);
    profile->addGold(-gold);
    profile->addDiamond(-diamond);
    // This is what makes the plane owned. The refreshes and the equipping below read it, so they
    // have to come after it.
    Profile::s_planeLevel[id] += 1;
    // Energy left in the profile is kept and added to, up to the limit: were the limit 5, a plane
    // with 4 would get 5, not 7.
    Profile::s_planeEnergy[id] = std::min(Profile::s_planeEnergy[id] + kEnergyOnPurchase, Profile::kMaxPlaneEnergy);
    saveProfile(*profile);
    refreshPicture();
    refreshMoney();
    refreshEquipItem();
    refreshChargeButton();
    // Bought at level 1: the times now include the plane's first level.
    if (propTable_) propTable_->resetTableView();
    if (nextLevelTable_) nextLevelTable_->resetTableView();
    chargeButton_->setEnabled(true);
    levelUpButton_->setEnabled(true);
    levelUpButton_->setCost(plane_->getLevelUpGold());
    // With nothing equipped the new plane is equipped at once, through the same path as a press:
    // it plays the click, saves again and turns the item to unequip.
    if (profile->getCurrentEquipedPlane() == -1) menuEquipedClickCallback(nullptr);
}

void PlaneDetailSprite::levelUp()
{
    Profile* profile = Profile::sharedProfile();
    const int id = plane_->getId();
    // Read before the level rises, because the same call gives the next level's price for the
    // button at the end.
    const int price = plane_->getLevelUpGold();
    // Level 19 can still be raised to 20; at 20 the call is refused. isOwned also covers the id,
    // so the index below needs no check of its own.
    if (!profile || !isOwned() || level() >= kMaxPlaneLevel || profile->getTrueGold() < price) {
        engine::log("PlaneDetailSprite: plane %d cannot be raised now", id);
        return;
    }
    HangarNodes::playSound(HangarNodes::kBuyOrLevelUpSound);
    Profile::s_planeLevel[id] += 1;
    profile->addGold(-price);
    saveProfile(*profile);
    refreshPicture();
    refreshMoney();
    if (propTable_) propTable_->resetTableView();
    if (nextLevelTable_) nextLevelTable_->resetTableView();
    // The equip item and the charge button are left alone: raising a level does not change
    // ownership or the equipped plane.
    levelUpButton_->setCost(plane_->getLevelUpGold());
}

void PlaneDetailSprite::chaegeEnergy()
{
    Profile* profile = Profile::sharedProfile();
    const int id = plane_->getId();
    // The prices are taken before the energy changes, so the player pays what was checked;
    // refreshChargeButton reads them anew afterwards.
    const int gold = plane_->getChargeEnergyGold();
    const int diamond = plane_->getChargeEnergyDiamond();
    if (!profile || !isOwned() || energy() >= Profile::kMaxPlaneEnergy || !canPay(*profile, gold, diamond)) {
        engine::log("PlaneDetailSprite: plane %d cannot be charged now", id);
        return;
    }
    Profile::s_planeEnergy[id] += 1;
    profile->addGold(-gold);
    profile->addDiamond(-diamond);
    saveProfile(*profile);
    refreshPicture();
    refreshMoney();
    refreshChargeButton();
}
