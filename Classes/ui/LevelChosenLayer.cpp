/*
 * Builds the level selection screen: a strip of level cards, a panel with the chosen level's
 * texts, and the back and start buttons. On opening, init selects the newest unlocked level and
 * scrolls the strip to it, then shows its details with or without the start button, depending on
 * whether the level is unlocked. showLevelDescription also records the level that the start button
 * will launch. Both ways out, to a battle or to the title menu, go through SceneSwitch and share
 * leaving_, so that once a switch has succeeded further presses do nothing.
 */
#include "ui/LevelChosenLayer.h"

#include <algorithm>

#include "data/Level.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItem.h"
#include "mi/MI.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/ui/UIConst.h"
#include "mi/util/Utils.h"
#include "platform/HostMessages.h"
#include "ui/GameLevelTableView.h"
#include "ui/GameMenuLayer.h"
#include "ui/SceneFlow.h"
#include "ui/SceneSwitch.h"
#include "ui/TextFormat.h"

namespace {

constexpr const char* kClickSound = "menu_click_sound.mp3";
constexpr int kCardsInView = 3;
const engine::Color3B kTextColour(255, 243, 211);

constexpr const char* kImages[] = {
    "menu_bg_1.jpg", "level_chosen_layer_title.png", "scrall_bar_bg.png", "level_chose_menu_back_nor.png",
    "level_chose_menu_back_sel.png", "level_chose_menu_start_nor.png", "level_chose_menu_start_sel.png",
    "plane_table_bg.png", "message_layer_frame.png", "plane_title_bg_1.png",
    "plane_select_layer_menu_back_normal.png", "plane_select_layer_menu_back_selected.png",
    // The strip's scroll bar is drawn from it.
    "scrall_bar.png",
};

void playClick()
{
    if (MI* mi = MI::sharedMI()) mi->playSound(kClickSound, false);
}

}  // namespace

LevelChosenLayer::LevelChosenLayer()
{
    setTag(kTag);
    for (const char* image : kImages) addUsedImageName(image);
    // The cards' image goes with the plist named below, so the two are declared together.
    addUsedImageName("level_chosen_cell.png");
    addPlistFile("level_chosen_cell.plist");
}

LevelChosenLayer::~LevelChosenLayer() = default;

LevelChosenLayer* LevelChosenLayer::create()
{
    auto* layer = new LevelChosenLayer();
    if (!layer->initAsSubLayer(nullptr)) {
        // The new layer's single reference is still held here, so a failed build gives it up; on
        // success it passes to the autorelease pool.
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

// Index of the leftmost card, chosen so that the newest unlocked level stands in the middle of the
// three where possible. With 5 unlocked it returns 3, which shows indices 3 to 5 around the
// newest, 4. With 1 unlocked it returns 0, and with 44 unlocked 41, which puts the newest at the
// right end.
int LevelChosenLayer::firstVisibleCard(int unlockedLevels, int levelCount)
{
    const int n = unlockedLevels;
    int k = n == 1 ? n - 1 : (n == 44 ? n - 3 : n - 2);
    // Past the end the strip would show empty space.
    return std::clamp(k, 0, std::max(0, levelCount - kCardsInView));
}

bool LevelChosenLayer::init()
{
    if (!TamoMainLayer::init()) return false;
    const int z = getZOrder();
    using engine::Rect;

    float bgW = 1.f;
    float bgH = Utils::getRatioHeight("menu_bg_1.jpg", 1.f, this);
    // At full width the picture would leave a gap above and below, so it takes the full height and
    // runs over the sides.
    if (bgH < 1.f) {
        bgW = Utils::getRatioWidth("menu_bg_1.jpg", 1.f, this);
        bgH = 1.f;
    }
    MISprite::create("menu_bg_1.jpg", Rect(0.5f, 0.5f, bgW, bgH), this, z, true);
    MISprite::create("plane_table_bg.png", Rect(0.5f, 0.5f, 0.95f, 0.9f), this, z, true);
    MISprite::create("plane_title_bg_1.png", Rect(0.5f, 0.8645f, kPanelWidth, 0.135f), this, z, true);
    MISprite::create("level_chosen_layer_title.png",
                     Rect(0.5f, 0.8645f, Utils::getRatioWidth("level_chosen_layer_title.png", 0.11475f, this), 0.11475f),
                     this, z, true);
    MISprite::create("message_layer_frame.png", Rect(0.5f, 0.5765f, kPanelWidth, 0.405f), this, z, true);

    tableView_ = GameLevelTableView::create(Rect(0.5f, 0.5765f, 0.81225f, 0.38475f), kCardsInView, z, this);
    if (tableView_) {
        tableView_->createScrollBar("scrall_bar.png", 0.02f);
        engine::Array* levels = Level::s_pLevelArray;
        // A missing table counts as empty, so levels is only dereferenced below when count is
        // above 0.
        const int count = levels ? static_cast<int>(levels->count()) : 0;
        const Profile* profile = Profile::sharedProfile();
        // Without a profile only the first level counts as unlocked.
        const int unlocked = profile ? profile->getDeblockingLevelsNum() : 1;
        if (count > 0) {
            // A save that claims more levels than the table has selects the last one.
            Level* newest = dynamic_cast<Level*>(levels->objectAtIndex(static_cast<std::size_t>(
                std::clamp(unlocked - 1, 0, count - 1))));
            engine::Array* selection = engine::Array::create();
            if (newest) selection->addObject(newest);
            tableView_->setCheckedDataArray(selection, false);
        } else {
            engine::log("LevelChosenLayer: the level table is empty");
        }
        tableView_->reloadData();
        const float width = tableView_->getViewSize().width;
        const int k = firstVisibleCard(unlocked, count);
        // Each card is a third of the view wide and the content moves left, hence the minus sign:
        // a first card of 3 shifts the strip by exactly one view width.
        tableView_->setContentOffset(engine::Vec2(-static_cast<float>(k) * width / kCardsInView, 0.f), false);
    }

    MISprite::create("scrall_bar_bg.png", Rect(0.5f, 0.377125f, 0.77163744f, 0.03f), this, z, true);
    MISprite::create("message_layer_frame.png", Rect(0.5f, 0.24775f, kPanelWidth, 0.22275f), this, z, true);

    // The labels start empty and get their strings from showTexts, so they must exist before the
    // description is shown at the end of init.
    auto label = [this, z](const Rect& rect, float fontSize, int hAlign) {
        MILabelTTF* text = MILabelTTF::create("", fontSize, rect, z, this, true, hAlign, 0);
        if (text) text->setColor(kTextColour);
        return text;
    };
    descriptionLabel_ = label(Rect(0.6359375f, 0.24775f, 0.49479167f, 0.1109375f), 0.035f, 0);
    nameLabel_ = label(Rect(0.21927083f, 0.29827082f, 0.20625f, 0.060625f), 0.05f, 1);
    scoreLabel_ = label(Rect(0.21927083f, 0.24775f, 0.171875f, 0.05052083f), UIConst::FONT_SIZE_LARGE, 1);
    comboLabel_ = label(Rect(0.21927083f, 0.19722915f, 0.171875f, 0.05052083f), UIConst::FONT_SIZE_LARGE, 1);
    // One line each, at any screen shape and score.
    for (MILabelTTF* line : {nameLabel_, scoreLabel_, comboLabel_})
        if (line) line->setShrinkToOneLine(true);

    const float h = Utils::getRatioHeight("level_chose_menu_back_nor.png", 0.15f, this);
    // Rects are centred, so taking off half the height fixes the button's top edge at 0.118375
    // whatever its aspect, just under the lower frame, which ends at 0.136375. The value is kept
    // because the start button is made later and has to line up.
    buttonY_ = 0.118375f - h / 2.f;
    if (MIMenuItemImage* back =
            MIMenuItemImage::create("level_chose_menu_back_nor.png", "level_chose_menu_back_sel.png",
                                    Rect(0.5f - kPanelWidth / 2.f + 0.075f, buttonY_, 0.15f, h), this, this,
                                    &LevelChosenLayer::menuBackClickCallback)) {
        backItem_ = back;
        Utils::createMenu(this, z, {back});
    }

    const Level* selected = tableView_ ? tableView_->getSelectedLevel() : nullptr;
    if (selected && selected->getIsDeblocking()) {
        showLevelDescription();
    } else {
        // Only an inconsistent save gets here: never offer to start a locked level.
        onlyShowDescirption();
    }
    return true;
}

void LevelChosenLayer::onEnterTransitionDidFinish()
{
    TamoMainLayer::onEnterTransitionDidFinish();
    HostMessages::showArrow();
}

void LevelChosenLayer::showTexts(const Level* level)
{
    if (!level) return;
    const int id = level->getId();
    // The score and combo tables are only indexed with an id in this range; a level outside it
    // shows 0 for both.
    const bool known = id >= 0 && id < Profile::kLevelCount;
    if (descriptionLabel_) descriptionLabel_->setString(level->getDescription());
    if (nameLabel_) nameLabel_->setString(level->getName());
    if (scoreLabel_)
        scoreLabel_->setString(
            TextFormat::withNumbers(StringRes::getText("level_score"), {known ? Profile::s_levelScore[id] : 0}));
    if (comboLabel_)
        comboLabel_->setString(
            TextFormat::withNumbers(StringRes::getText("level_combo"), {known ? Profile::s_levelCombo[id] : 0}));
}

// Shows the selected level as one that can be started. The start button is made on the first call,
// at the panel's right edge opposite the back button, and later calls only make it visible again.
// With no selection nothing changes.
void LevelChosenLayer::showLevelDescription()
{
    Level* level = tableView_ ? tableView_->getSelectedLevel() : nullptr;
    if (!level) return;
    // The start button launches this level and does not ask the strip again.
    currentLevel_.reset(level);
    showTexts(level);
    if (startItem_) {
        startItem_->setVisible(true);
        return;
    }
    const float h = Utils::getRatioHeight("level_chose_menu_start_nor.png", 0.15f, this);
    if (MIMenuItemImage* start =
            MIMenuItemImage::create("level_chose_menu_start_nor.png", "level_chose_menu_start_sel.png",
                                    engine::Rect(0.5f + kPanelWidth / 2.f - 0.075f, buttonY_, 0.15f, h), this, this,
                                    &LevelChosenLayer::buttonBeginClickCallback)) {
        startItem_ = start;
        Utils::createMenu(this, getZOrder(), {start});
    }
}

// Shows the texts without a way to start. currentLevel_ keeps its earlier value, so hiding the
// start button is what prevents that earlier level from being launched under another level's
// description.
void LevelChosenLayer::onlyShowDescirption()
{
    showTexts(tableView_ ? tableView_->getSelectedLevel() : nullptr);
    if (startItem_) startItem_->setVisible(false);
}

void LevelChosenLayer::buttonBeginClickCallback(engine::Ref* /*sender*/)
{
    if (leaving_ || !currentLevel_) return;
    playClick();
    // The flag is set only when the switch succeeded; after a failed one the buttons keep working.
    if (SceneSwitch::to(SceneFlow::newBattle(currentLevel_->getId(), false))) leaving_ = true;
}

void LevelChosenLayer::menuBackClickCallback(engine::Ref* /*sender*/)
{
    if (leaving_) return;
    playClick();
    goBack();
}

void LevelChosenLayer::keyBackClicked()
{
    if (leaving_) return;
    goBack();
}

// Does not look at leaving_ itself; the back button and the back key both check it before they
// call this.
void LevelChosenLayer::goBack()
{
    if (SceneSwitch::to(new GameMenuLayer(false, GameMenuLayer::kShowNone))) leaving_ = true;
}
