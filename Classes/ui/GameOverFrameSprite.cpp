/*
 * Draws the result panel and pays the run's reward while doing so: create sizes the panel, then
 * build adds the figures, the buttons and the reward, in that order. The profile supplies the
 * scores, the combo and the kill count, and receives the gold and diamonds that GameOverRules
 * works out from them. Because building has this lasting effect, a second panel for the same
 * result would pay again. The button callbacks all end in leaveTo, which passes the request to a
 * GameOverLayer parent or switches scenes itself.
 */
#include "ui/GameOverFrameSprite.h"

#include <string>

#include "battle/BattleNodes.h"
#include "data/Profile.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MIIconText.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"
#include "ui/GameOverLayer.h"
#include "ui/GameOverRules.h"
#include "ui/ScreenActions.h"

namespace {

// Rows, buttons and rewards lie this far above the frame and the inner panels.
constexpr int kZFront = 5;

constexpr const char* kInsideImage = "game_over_frame_inside.png";
constexpr const char* kBackNormal = "level_chosen_button_normal.png";
constexpr const char* kBackSelected = "level_chosen_button_selected.png";
constexpr const char* kNextNormal = "next_level_menu_normal.png";
constexpr const char* kNextSelected = "next_level_menu_selected.png";
constexpr const char* kReplayNormal = "replay_menu_normal.png";
constexpr const char* kReplaySelected = "replay_menu_selected.png";
constexpr const char* kUnableImage = "unable_image.png";
constexpr const char* kGoldIcon = "icon_gold.png";
constexpr const char* kDiamondIcon = "icon_diamond.png";
constexpr const char* kRemindText = "game_over_remind_text.png";

// The digit setup is static, not per label, so it is repeated right before each row and reward
// label. Another user of MILabelAtlas may have changed it in between.
void useNumberDigits()
{
    MILabelAtlas::initStatic("num.png", 47, 80, 37);
}

// An id outside the table reads as 0 instead of indexing past the profile's arrays.
int levelEntry(const int* values, int levelId)
{
    return levelId >= 0 && levelId < Profile::kLevelCount ? values[levelId] : 0;
}

}  // namespace

GameOverFrameSprite::GameOverFrameSprite(int levelId, bool failed) : levelId_(levelId), failed_(failed) {}

// A null parent is accepted: the panel is then merely autoreleased, and a caller who wants to keep
// it must retain it.
GameOverFrameSprite* GameOverFrameSprite::create(int levelId, bool failed, const engine::Rect& bounds,
                                                 engine::Node* parent, int zOrder)
{
    auto* panel = new GameOverFrameSprite(levelId, failed);
    panel->init();
    panel->setZOrder(zOrder);
    // The box must be set before build, because build asks Utils for picture ratios relative to
    // this panel's own size.
    battle::placeInBox(panel, bounds, parent);
    panel->build();
    engine::autoreleased(panel);
    if (parent) parent->addChild(panel, zOrder);
    return panel;
}

void GameOverFrameSprite::build()
{
    MISprite::create(kFrameImage, engine::Rect(0.5f, 0.5f, 1.f, Utils::getRatioHeight(kFrameImage, 1.f, this)), this,
                     0, true);
    // The rows are created before the inner panels but still show on top, since they use kZFront
    // and the panels use 0.
    buildRows();
    // The two inner panels cover heights 0.57 to 0.87 and 0.14 to 0.50. The best figures at 0.77
    // and 0.67 fall in the upper one, this run's figures and the reward in the lower one, and the
    // reminder text goes near the gap between them.
    MISprite::create(kInsideImage, engine::Rect(0.5f, 0.72f, 0.9f, 0.3f), this, 0, true);
    MISprite::create(kInsideImage, engine::Rect(0.5f, 0.32f, 0.9f, 0.36f), this, 0, true);
    buildButtons();
    grantReward();
    const float rh = Utils::getRatioHeight(kRemindText, 0.7f, this);
    MISprite::create(kRemindText, engine::Rect(0.5f, 0.52f + rh / 8.f, 0.7f, rh), this, kZFront, true);
}

void GameOverFrameSprite::buildRows()
{
    const Profile* profile = Profile::sharedProfile();
    struct RowSpec {
        float y;
        const char* caption;
        int number;
    };
    // The order must follow the Row enum, because getRow uses the enum value as index into rows_.
    // Without a profile this run's two figures show 0.
    const RowSpec specs[kRowCount] = {
        {0.77f, "high_score_text.png", levelEntry(Profile::s_levelScore, levelId_)},
        {0.67f, "high_double_kill_text.png", levelEntry(Profile::s_levelCombo, levelId_)},
        {0.42f, "current_double_kill_text.png", profile ? profile->getCurrentComboMax() : 0},
        {0.32f, "current_score_text.png", profile ? profile->getTrueCurrentSocre() : 0},
    };
    for (int i = 0; i < kRowCount; ++i) {
        useNumberDigits();
        rows_[i] = MIIconText::create(specs[i].caption, specs[i].number, engine::Rect(0.5f, specs[i].y, 0.8f, 0.08f),
                                      this, kZFront, MINumberToStringModeCount, MIIconText::LABEL_ATLAS, true);
    }
}

void GameOverFrameSprite::buildButtons()
{
    // The back picture's ratio gives the height for all three buttons, so they stay equal in size.
    const float bh = Utils::getRatioHeight(kBackNormal, 0.2f, this);
    backItem_ = MIMenuItemImage::create(kBackNormal, kBackSelected, engine::Rect(0.05f, 0.1f, 0.2f, bh), this, this,
                                        &GameOverFrameSprite::buttonBackClickCallback);
    nextLevelItem_ = MIMenuItemImage::create(kNextNormal, kNextSelected, engine::Rect(0.95f, 0.1f, 0.2f, bh), this,
                                             this, &GameOverFrameSprite::nextLevelMenuCallback);
    replayItem_ = MIMenuItemImage::create(kReplayNormal, kReplaySelected, engine::Rect(0.5f, 0.f, 0.2f, bh), this, this,
                                          &GameOverFrameSprite::replayeMenuCallback);
    const Profile* profile = Profile::sharedProfile();
    // The next level is open only if the profile says so; with no profile it counts as locked. The
    // callback tests this again, so disabling the item is not the sole guard.
    if (nextLevelItem_ && !(profile && profile->isLevelDeblockingById(levelId_ + 1))) {
        nextLevelItem_->setEnabled(false);
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(nextLevelItem_)) {
            // The mirrored picture takes the normal image's place at the item's size.
            const engine::Size size = item->getContentSize();
            engine::Sprite* unable = MISprite::create(kUnableImage, engine::Rect(0.5f, 0.5f, 1.f, 1.f), item, 0, false);
            unable->setFlipX(true);
            item->setNormalImage(unable);
            // The size saved before the image change is put back first, because setBounds then
            // fits the picture to the item's size.
            item->setContentSize(size);
            unable->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            Utils::setBounds(0.5f, 0.5f, 1.f, 1.f, unable, item);
        }
    }
    Utils::createMenu(this, kZFront, {backItem_, nextLevelItem_, replayItem_});
}

void GameOverFrameSprite::grantReward()
{
    // The flag is set before any work, so a repeated call neither adds labels nor pays twice.
    if (rewardGranted_) return;
    rewardGranted_ = true;
    Profile* profile = Profile::sharedProfile();
    const int killed = profile ? profile->getTrueCurrentKilledMonster() : 0;
    const int combo = profile ? profile->getCurrentComboMax() : 0;
    // With no profile both counts are 0, which gives 100 gold after a win, 50 after a loss, and no
    // diamonds. The labels still show these amounts, though nothing is credited.
    addGold_ = GameOverRules::rewardGold(killed, levelId_, failed_);
    addDiamond_ = GameOverRules::rewardDiamonds(combo, levelId_, failed_);

    useNumberDigits();
    goldLabel_ = MILabelAtlas::create("*" + std::to_string(addGold_), engine::Rect(0.3f, 0.22f, 0.1f, 0.08f),
                                      kZFront, this, 0, 1, true);
    // Half the icon's width is taken off so that its right edge meets the left edge of the label's
    // box: 0.3 - 0.05 = 0.25 for gold, 0.7 - 0.05 = 0.65 for diamonds. Both icons share the width
    // computed here.
    const float gw = Utils::getRatioWidth(kGoldIcon, 0.08f, this);
    MISprite::create(kGoldIcon, engine::Rect(0.25f - gw / 2.f, 0.22f, gw, 0.08f), this, kZFront, true);

    useNumberDigits();
    diamondLabel_ = MILabelAtlas::create("*" + std::to_string(addDiamond_), engine::Rect(0.7f, 0.22f, 0.1f, 0.08f),
                                         kZFront, this, 0, 1, true);
    MISprite::create(kDiamondIcon, engine::Rect(0.65f - gw / 2.f, 0.22f, gw, 0.08f), this, kZFront, true);

    if (!profile) {
        engine::logError("game over: no profile; the reward of %d gold and %d diamonds is lost", addGold_,
                         addDiamond_);
        return;
    }
    // The money is added during construction, so an offer chosen later by the game-over screen
    // already counts it.
    profile->addGold(addGold_);
    profile->addDiamond(addDiamond_);
    profile->save();
}

void GameOverFrameSprite::leaveTo(int target)
{
    if (auto* screen = dynamic_cast<GameOverLayer*>(getParent())) {
        screen->leaveTo(target);
        return;
    }
    if (leaving_) return;
    // The flag keeps the result of the switch, so a switch that did not happen leaves the buttons
    // usable.
    leaving_ = ScreenActions::switchTo(GameOverLayer::sceneFor(target, levelId_));
}

void GameOverFrameSprite::buttonBackClickCallback(engine::Ref*)
{
    ScreenActions::playClick();
    leaveTo(GameOverLayer::kToLevelSelection);
}

void GameOverFrameSprite::replayeMenuCallback(engine::Ref*)
{
    ScreenActions::playClick();
    leaveTo(GameOverLayer::kToReplay);
}

void GameOverFrameSprite::nextLevelMenuCallback(engine::Ref*)
{
    ScreenActions::playClick();
    const Profile* profile = Profile::sharedProfile();
    // The click sounds even for a locked level, but no scene is requested.
    if (!(profile && profile->isLevelDeblockingById(levelId_ + 1))) return;
    leaveTo(GameOverLayer::kToNextLevel);
}
