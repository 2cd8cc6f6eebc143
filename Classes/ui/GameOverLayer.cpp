/*
 * Runs the screen shown after a battle, from the sound and the result panel to the one scene
 * change that ends it. init lays everything out and, by creating the panel, pays the reward; once
 * the entry transition is over, showOffer asks GameOverRules for a purchase the player might make.
 * The answer returns through onMessageLayerResult to answerOffer, which buys, saves and confirms.
 * Two flags keep this in order: openOfferTag_ admits one answer per offer, and leaving_ stops
 * further scene changes and a late offer.
 */
#include "ui/GameOverLayer.h"

#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItem.h"
#include "mi/MI.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "platform/HostMessages.h"
#include "ui/GameOverFrameSprite.h"
#include "ui/ScreenActions.h"
#include "ui/SceneFlow.h"

namespace {

constexpr const char* kBackground = "game_over_layer_bg.jpg";
constexpr const char* kPlaneNormal = "menu_plane_nor.png";
constexpr const char* kPlaneSelected = "menu_plane_sele.png";
constexpr const char* kBarbetteNormal = "menu_barbette_nor.png";
constexpr const char* kBarbetteSelected = "menu_barbette_sele.png";
constexpr const char* kWinIcon = "win_icon.png";
constexpr const char* kFailedIcon = "faild_icon.png";
constexpr const char* kFailedSound = "failed_sound.wav";
constexpr const char* kWinSound = "win_sound.mp3";

// The hub's sub-screens to open on arrival.
constexpr int kHubBarbette = 0;
// These two values are passed as the title menu's showType and must stay equal to
// GameMenuLayer::kShowBarbette and kShowPlanes.
constexpr int kHubPlanes = 1;

}  // namespace

GameOverLayer::GameOverLayer(int levelId, bool failed) : levelId_(levelId), failed_(failed)
{
    declareResources();
}

void GameOverLayer::declareResources()
{
    addSoundFile(kFailedSound);
    addSoundFile(kWinSound);
    // The result panel declares no resources of its own, so its pictures are listed here too. A
    // picture added to the panel belongs in this list as well.
    for (const char* image :
         {kBackground, GameOverFrameSprite::kFrameImage, "num.png", "current_double_kill_text.png",
          "current_score_text.png", "high_double_kill_text.png", "high_score_text.png", "star.png",
          "level_chosen_button_normal.png", "level_chosen_button_selected.png", kWinIcon, kFailedIcon,
          "replay_menu_normal.png", "replay_menu_selected.png", "next_level_menu_normal.png",
          "next_level_menu_selected.png", "unable_image.png", "icon_diamond.png", "icon_gold.png",
          "game_over_remind_text.png", "game_over_frame_inside.png", kPlaneSelected, kPlaneNormal,
          kBarbetteSelected, kBarbetteNormal})
        addUsedImageName(image);
}

bool GameOverLayer::init()
{
    if (!TamoMainLayer::init()) return false;
    setTouchEnabled(true);
    // The battle's results are saved before the panel is built; the panel saves again after adding
    // the reward.
    if (Profile* profile = Profile::sharedProfile()) profile->save();
    ScreenActions::stopMusic();
    ScreenActions::playSound(failed_ ? kFailedSound : kWinSound);

    const int z = getZOrder();
    float w = 1.f;
    // The background covers the whole screen without distortion. If full width gives a height of
    // only 0.8, the height is raised to 1 and the width grows to 1.25, running over the sides.
    float h = Utils::getRatioHeight(kBackground, 1.f, this);
    if (h < 1.f) {
        h = 1.f;
        w = Utils::getRatioWidth(kBackground, 1.f, this);
    }
    MISprite::create(kBackground, engine::Rect(0.5f, 0.5f, w, h), this, z, true);

    const float d = Utils::getRatioWidth(GameOverFrameSprite::kFrameImage, 0.7f, this);
    // Creating the panel grants the reward, so init must run just once per result. The anchor is
    // changed afterwards and only moves the finished panel: its bottom lies at 1 - 1.26 * 0.7 =
    // 0.118.
    frameSprite_ = GameOverFrameSprite::create(levelId_, failed_, engine::Rect(0.5f, 1.f, d, 0.7f), this, z);
    // Hung from the top: the panel spans heights 0.118 to 0.818.
    frameSprite_->setAnchorPoint(engine::Vec2(0.5f, 1.26f));

    const float mh = Utils::getRatioHeight(kPlaneSelected, 0.1f, this);
    // Half the panel's width plus half a button's width puts the buttons flush against the panel's
    // right edge. With d at 0.6, x is 0.85 and a button spans 0.80 to 0.90.
    const float x = 0.5f + d / 2.f + 0.05f;
    planeItem_ = MIMenuItemImage::create(kPlaneNormal, kPlaneSelected, engine::Rect(x, 0.5333333f, 0.1f, mh), this,
                                         this, &GameOverLayer::planeMenuClickCallback);
    // A step of 1.2 button heights leaves a gap of a fifth of a button between the two.
    barbetteItem_ = MIMenuItemImage::create(kBarbetteNormal, kBarbetteSelected,
                                            engine::Rect(x, 0.5333333f - 1.2f * mh, 0.1f, mh), this, this,
                                            &GameOverLayer::barbetteMenuClickCallback);
    Utils::createMenu(this, z, {planeItem_, barbetteItem_});

    const float v = 0.55f * d;
    const float u = Utils::getRatioHeight(kWinIcon, v, this);
    // The icon's top edge ends up a fifth of its height above 0.9: with u at 0.3 the centre is
    // 0.81 and the top 0.96. It overlaps the panel, hence z + 1. Both icons take their size from
    // the win picture.
    const float y = 0.9f - u / 2.f + u / 5.f;
    resultIcon_ = failed_ ? MISprite::create(kFailedIcon, engine::Rect(0.5f + v / 5.f, y, v, u), this, z + 1, true)
                          : MISprite::create(kWinIcon, engine::Rect(0.5f - v / 10.f, y, v, u), this, z + 1, true);
    return true;
}

// The offer waits for the end of the transition, so the message box does not open over a scene
// still coming in.
void GameOverLayer::onEnterTransitionDidFinish()
{
    TamoMainLayer::onEnterTransitionDidFinish();
    HostMessages::showArrow();
    showOffer();
}

void GameOverLayer::showOffer()
{
    if (offerMade_ || leaving_) return;
    // Set before the profile and offer checks, so entering the screen again never makes a second
    // attempt, even if nothing was shown.
    offerMade_ = true;
    const Profile* profile = Profile::sharedProfile();
    MI* mi = MI::sharedMI();
    if (!profile || !mi) return;
    offer_ = GameOverRules::chooseOffer(*profile, levelId_);
    if (offer_.tag == 0) return;
    // The tag is recorded before the box opens, so that its answer finds a match.
    openOfferTag_ = offer_.tag;
    const std::string text = GameOverRules::formatCounts(StringRes::getText(offer_.key), offer_.owned, offer_.price);
    mi->showMessageLayer(text, this, MIMessageLayer::MODE_TWO_BUTTONS, std::string(), nullptr, offer_.tag);
}

int GameOverLayer::onMessageLayerResult(int buttonTag, int messageTag, engine::Ref*)
{
    // This also turns away the answer to the success message, whose tag is -1, because no offer is
    // open by then.
    if (messageTag != openOfferTag_ || openOfferTag_ == 0) return 1;
    // One answer per offer, whatever reaches this screen afterwards.
    openOfferTag_ = 0;
    if (buttonTag == MIMessageLayer::TAG_CONFIRM) answerOffer(messageTag);
    return 1;
}

// The buying functions test the price again against the current profile, so a confirmed offer can
// still be refused. In that case nothing is saved and no message appears.
void GameOverLayer::answerOffer(int tag)
{
    Profile* profile = Profile::sharedProfile();
    if (!profile) return;
    bool bought = false;
    const char* success = "";
    switch (tag) {
    case GameOverRules::kTagBarbetteUpgrade:
        bought = GameOverRules::buyBarbetteUpgrade(*profile);
        success = "barbette_up_grade_success";
        break;
    case GameOverRules::kTagPlaneUpgrade:
        bought = GameOverRules::buyPlaneUpgrade(*profile);
        success = "up_grade_plane_success";
        break;
    case GameOverRules::kTagPlanePurchase:
        bought = GameOverRules::buyPlane(*profile, levelId_);
        success = "buy_plane_success";
        break;
    default:
        return;
    }
    if (!bought) return;
    // The buying functions change the profile in memory only; saving is left to this place.
    profile->save();
    updateDataToUI();
    if (MI* mi = MI::sharedMI())
        mi->showMessageLayer(StringRes::getText(success), this, MIMessageLayer::MODE_ONE_BUTTON, std::string(), nullptr,
                             -1);
}

void GameOverLayer::keyBackClicked()
{
    leaveTo(kToLevelSelection);
}

void GameOverLayer::barbetteMenuClickCallback(engine::Ref*)
{
    ScreenActions::playClick();
    leaveTo(kToBarbette);
}

void GameOverLayer::planeMenuClickCallback(engine::Ref*)
{
    ScreenActions::playClick();
    leaveTo(kToPlanes);
}

bool GameOverLayer::leaveTo(int target)
{
    if (leaving_) return false;
    // The flag takes the result of the switch, so after a failed one the buttons and the back key
    // still work.
    leaving_ = ScreenActions::switchTo(sceneFor(target, levelId_));
    return leaving_;
}

// Static, so that a panel without a game-over screen can use it too. It does not test whether the
// next level is unlocked; the caller must do that first.
TamoMainLayer* GameOverLayer::sceneFor(int target, int levelId)
{
    switch (target) {
    case kToLevelSelection: return SceneFlow::newLevelSelection();
    case kToReplay: return SceneFlow::newBattle(levelId, false);
    case kToNextLevel: return SceneFlow::newBattle(levelId + 1, false);
    case kToPlanes: return SceneFlow::newTitleMenu(false, kHubPlanes);
    case kToBarbette: return SceneFlow::newTitleMenu(false, kHubBarbette);
    default: break;
    }
    engine::log("game over: no scene for target %d", target);
    return nullptr;
}
