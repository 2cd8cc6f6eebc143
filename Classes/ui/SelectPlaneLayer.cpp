/*
 * Builds the plane screen and switches it between two states, the list and one plane's details.
 * The constructor declares the files, create attaches the layer and has it built, and init lays
 * the pieces out in fractions of the layer, most of them derived from the panel's height. A card's
 * view button leads to showPlaneDetails, which hides the table instead of removing it; the back
 * button undoes that, or leaves the screen when the list is showing. The flag isShowPlaneItem_
 * decides which of the two a press means, so it must change together with the table's visibility
 * and the detail node.
 */
#include "ui/SelectPlaneLayer.h"

#include <set>
#include <string>

#include "data/Plane.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/GameMenuLayer.h"
#include "ui/HangarNodes.h"
#include "ui/IconTextWidthBG.h"
#include "ui/PlaneDetailSprite.h"
#include "ui/SelectPlaneTableView.h"

namespace {

constexpr const char* kBackground = "menu_bg_1.jpg";
constexpr const char* kPanel = "plane_table_bg.png";
constexpr const char* kTitleBar = "plane_title_bg_1.png";
constexpr const char* kListTitle = "plane_title.png";
constexpr const char* kDetailsTitle = "plane_details_text.png";
constexpr const char* kBarMeasure = "gold_bg.png";
constexpr const char* kBackNormal = "plane_select_layer_menu_back_normal.png";
constexpr const char* kBackSelected = "plane_select_layer_menu_back_selected.png";

// The screen's own images; the planes' pictures come from the plane table.
constexpr const char* kImages[] = {
    kBackground, kPanel, kTitleBar, kListTitle, kDetailsTitle, kBarMeasure, kBackNormal, kBackSelected,
    "icon_gold.png", "icon_diamond.png", "bar_num.png",
    // cards
    "plane_item_bg.png", "plane_booth.png", "light_1.png", "light_2.png", "light_3.png", "plane_shadow.png",
    "stunt_title.png", "button_view_release.png", "button_view_press.png", "wait_text.png",
    "plane_name_1.png", "plane_name_2.png", "plane_name_3.png",
    // details
    "cost_menu_normal.png", "cost_menu_selected.png", "cell_menu_normal.png", "equiped_menu_normal.png",
    "equiped_menu_selected.png", "discharged_menu_normal.png", "discharged_menu_selected.png",
    "charge_energy_text.png", "level_up_text.png", "buy_plane_text.png", "num.png", "next_level_text.png",
    "plane_details_right_frame_time_text.png", "plane_energy_bar.png", "plane_energy_bar_bg.png",
    "plane_num.png", "prop_1.png", "prop_2.png", "prop_3.png", "prop_4.png", "prop_5.png",
    "prop_time_text_1.png", "prop_time_text_2.png", "prop_time_text_3.png", "prop_time_text_4.png",
    "prop_time_text_5.png",
    // the plane pictures' level, energy and experience
    "plane_level_icon.png", "icon_lighting.png", "plane_energy_num.png", "prop_time_num_2.png",
};

}  // namespace

SelectPlaneLayer::SelectPlaneLayer()
{
    setTag(kTag);
    declareResources();
}

void SelectPlaneLayer::declareResources()
{
    // A set, because planes may share pictures with each other or with the fixed list; each name
    // is then declared once.
    std::set<std::string> images(std::begin(kImages), std::end(kImages));
    if (engine::Array* planes = Plane::s_pPlaneArray) {
        for (engine::Ref* object : *planes) {
            const auto* plane = static_cast<const Plane*>(object);
            for (const std::string& image :
                 {plane->getImage(), plane->getNameImage(), plane->getSkillNameImage(), plane->getDisImage()})
                if (!image.empty()) images.insert(image);
        }
    }
    for (const std::string& image : images) addUsedImageName(image);
    addUsedImageName("propeller_flash.png");
    addPlistFile("propeller_flash.plist");
    addSoundFile(HangarNodes::kClickSound, true);
    addSoundFile(HangarNodes::kBuyOrLevelUpSound);
    addSoundFile(HangarNodes::kNotEnoughSound);
}

SelectPlaneLayer* SelectPlaneLayer::create(engine::Node* parent, int z, float)
{
    if (!parent) return nullptr;
    auto* layer = new SelectPlaneLayer();
    layer->setZOrder(z);
    parent->addChild(layer, z, kTag);
    // The parent now holds the reference that keeps the layer alive, so on failure removing it
    // from the parent is enough and no second release is needed.
    layer->release();
    if (!layer->initAsSubLayer(nullptr)) {
        engine::log("SelectPlaneLayer: the plane screen could not be built");
        layer->removeFromParentAndCleanup(true);
        return nullptr;
    }
    return layer;
}

bool SelectPlaneLayer::init()
{
    if (!TamoLayer::init()) return false;
    using engine::Rect;
    const int z = getZOrder();
    HangarNodes::addCoveringBackground(kBackground, this, z);

    // Only the width of 0.8 is fixed; b is the height that keeps the panel image's proportions,
    // and the table, title bar and back button below are placed from it.
    const float b = Utils::getRatioHeight(kPanel, 0.8f, this);
    MISprite::create(kPanel, Rect(0.5f, 0.5f, 0.8f, b), this, z, true);

    // The table fills the lower four fifths of the panel and leaves the rest for the title bar.
    // With b = 0.8 the panel spans 0.10 to 0.90 in height and the table, centred at 0.42 and 0.64
    // high, spans 0.10 to 0.74.
    tableBounds_ = Rect(0.5f, 0.5f - 0.1f * b, 0.76f, 0.8f * b);
    tableView_ = SelectPlaneTableView::create(tableBounds_, this, z);
    if (tableView_) tableView_->reloadData();

    const float t = Utils::getRatioHeight(kTitleBar, 0.76f, this);
    // Centre of the title bar, whose top edge lies 0.05 * b under the panel's top. With b = 0.8
    // and t = 0.1, u is 0.81 and the bar spans 0.76 to 0.86.
    const float u = 0.5f + b / 2.f - 0.05f * b - t / 2.f;
    MISprite::create(kTitleBar, Rect(0.5f, u, 0.76f, t), this, z + 10, true);
    // The height stays 0 here because setTitle works it out anew for each title image.
    titleBounds_ = Rect(0.272f, u, 0.228f, 0.f);
    setTitle(kListTitle);

    const float g = Utils::getRatioHeight(kBarMeasure, 0.1292f, this);
    goldBar_ = IconTextWidthBG::create(IconTextWidthBG::kTextTypeGold, Rect(0.7774f, u, 0.1292f, g), this, z + 50);
    diamondBar_ = IconTextWidthBG::create(0, Rect(0.6159f, u, 0.1292f, g), this, z + 50);

    // Here the height of 0.1 is fixed and the width follows from the image; adding w / 2 to the
    // centre keeps the left edge at 0.09 whatever the width.
    const float w = Utils::getRatioWidth(kBackNormal, 0.1f, this);
    backItem_ = MIMenuItemImage::create(kBackNormal, kBackSelected, Rect(w / 2.f + 0.09f, b / 2.f + 0.5f - 0.04f, w, 0.1f),
                                        this, this, &SelectPlaneLayer::backMenuClickCallback);
    Utils::createMenu(this, z + 10, {backItem_});
    return true;
}

void SelectPlaneLayer::setTitle(const char* image)
{
    HangarNodes::removeAndForget(title_);
    const float h = Utils::getRatioHeight(image, titleBounds_.size.width, this);
    title_ = MISprite::create(image, engine::Rect(titleBounds_.origin.x, titleBounds_.origin.y, titleBounds_.size.width, h),
                              this, getZOrder() + 10, true);
}

GameMenuLayer* SelectPlaneLayer::hub() const
{
    // Null when the parent is some other node; the back button then still closes the details but
    // cannot leave the list.
    return dynamic_cast<GameMenuLayer*>(getParent());
}

void SelectPlaneLayer::showPlaneDetails(Plane* plane)
{
    // A second request while details are open is ignored, so planeDetail_ never loses track of a
    // node that is still on screen.
    if (!plane || isShowPlaneItem_) return;
    isShowPlaneItem_ = true;
    if (tableView_) tableView_->setVisible(false);
    setTitle(kDetailsTitle);
    planeDetail_ = PlaneDetailSprite::create(plane, tableBounds_, this, getZOrder() + 1);
}

void SelectPlaneLayer::backMenuClickCallback(engine::Ref*)
{
    HangarNodes::playSound(HangarNodes::kClickSound);
    if (isShowPlaneItem_) {
        if (tableView_) {
            tableView_->setVisible(true);
            // Refills the cards, so that changes made to a plane while its details were open show
            // up in the list.
            tableView_->reloadData();
        }
        setTitle(kListTitle);
        HangarNodes::removeAndForget(planeDetail_);
        isShowPlaneItem_ = false;
        return;
    }
    GameMenuLayer* menu = hub();
    if (!menu) {
        engine::log("SelectPlaneLayer: no hub to go back to");
        return;
    }
    if (menu->getShowType() == GameMenuLayer::kShowNone) {
        menu->setMenuEnable(true);
        // This may destroy the layer, as the parent's reference can be the last one, so no member
        // may be touched afterwards.
        removeFromParentAndCleanup(true);
    } else {
        menu->menuStartClickCallback(nullptr);
    }
}

void SelectPlaneLayer::refreshGoldAndDiamond()
{
    if (goldBar_) goldBar_->refresh(true);
    if (diamondBar_) diamondBar_->refresh(false);
}
