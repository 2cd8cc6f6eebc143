/*
 * Builds the pause popup on top of a battle, stops the director once the popup's entry has
 * finished and starts it again on every way out. The stop is tracked by one flag, so the button
 * callbacks, the exit and the destructor can all release it without doing so twice. A second flag
 * makes continue, restart and a successful change to level selection final: later presses of those
 * three do nothing. The two sound switches leave the popup open and work on the shared profile,
 * which also gives them their first tint.
 */
#include "ui/GamePausePopupLayer.h"

#include <string>

#include "data/Profile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "mi/MIMainLayer.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Random.h"
#include "mi/util/Utils.h"
#include "platform/HostMessages.h"
#include "ui/BattleScreensTarget.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/SceneFlow.h"
#include "ui/ScreenActions.h"
#include "ui/TamoMainLayer.h"

namespace {

constexpr const char* kBackground = "game_pause_bg.png";
constexpr const char* kFrame = "game_pause_frame.png";
constexpr const char* kContinueNormal = "button_continue_release.png";
constexpr const char* kContinuePressed = "button_continue_press.png";
constexpr const char* kRestartNormal = "button_restart_release.png";
constexpr const char* kRestartPressed = "button_restart_press.png";
constexpr const char* kSelectLevelNormal = "button_select_level_release.png";
constexpr const char* kSelectLevelPressed = "button_select_level_.png";
constexpr const char* kSound = "button_sound_effect_release.png";
constexpr const char* kMusic = "button_background_music_release.png";

// The tint is the only sign of a switch's state, because its normal and pressed images are the
// same file. A missing item is skipped.
void tint(engine::MenuItem* item, bool muted)
{
    if (item) item->setColor(muted ? GamePausePopupLayer::kMutedTint : GamePausePopupLayer::kUnmutedTint);
}

}  // namespace

GamePausePopupLayer* GamePausePopupLayer::create(TamoMainLayer* battle)
{
    if (!battle) {
        engine::logError("pause screen: no battle to pause");
        return nullptr;
    }
    // Until the popup is handed to the autorelease pool this function owns it, so a failed set-up
    // has to release it here. Once added, the battle holds it as a child, and the callbacks reach
    // the battle through getParent().
    auto* popup = new GamePausePopupLayer();
    if (!popup->initAsSubLayer(nullptr)) {
        popup->release();
        return nullptr;
    }
    engine::autoreleased(popup);
    battle->addChild(popup);
    return popup;
}

GamePausePopupLayer::GamePausePopupLayer()
{
    // The images are registered in the constructor, before init() makes sprites and buttons from
    // them.
    for (const char* image : {kBackground, kFrame, kContinueNormal, kContinuePressed, kRestartNormal, kRestartPressed,
                              kSelectLevelNormal, kSelectLevelPressed, kSound, kMusic})
        addUsedImageName(image);
}

GamePausePopupLayer::~GamePausePopupLayer()
{
    // Does nothing when onExit() or a button has already let the scene go.
    releaseScene();
}

bool GamePausePopupLayer::init()
{
    if (!TamoPopupLayer::init()) return false;
    const int z = getZOrder();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 70));
    dim->setPosition(0.f, 0.f);
    addChild(dim, z);

    // Heights follow from each image's aspect at the given width. The frame is tied to the
    // background instead: a background height of 0.6 gives a frame 0.48 high.
    const float bh = Utils::getRatioHeight(kBackground, 0.7f, this);
    const float mh = Utils::getRatioHeight(kMusic, 0.08f, this);
    MISprite::create(kBackground, engine::Rect(0.5f, 0.5f, 0.7f, bh), this, z, true);
    MISprite::create(kFrame, engine::Rect(0.5f, 0.5f, 0.49f, 0.8f * bh), this, z, true);

    struct Button {
        float x;
        const char* normal;
        const char* pressed;
        void (GamePausePopupLayer::*callback)(engine::Ref*);
        // Address of the member that receives the finished item, so that one loop can fill all
        // five.
        engine::MenuItem** item;
    };
    const Button buttons[] = {
        {0.315f, kContinueNormal, kContinuePressed, &GamePausePopupLayer::buttonContinueClickCallback, &continueItem_},
        {0.401375f, kRestartNormal, kRestartPressed, &GamePausePopupLayer::buttonRestartClickCallback, &restartItem_},
        {0.5f, kSelectLevelNormal, kSelectLevelPressed, &GamePausePopupLayer::buttonSelecteLevelClickCallback,
         &selectLevelItem_},
        {0.586375f, kSound, kSound, &GamePausePopupLayer::buttonSoundEffectClickCallback, &soundItem_},
        {0.67275f, kMusic, kMusic, &GamePausePopupLayer::buttonBgMusicClickCallback, &musicItem_},
    };
    // Every button gets the height worked out for the music image at width 0.08, which keeps the
    // row even.
    for (const Button& button : buttons) {
        *button.item = MIMenuItemImage::create(button.normal, button.pressed, engine::Rect(button.x, 0.5f, 0.08f, mh),
                                               this, this, button.callback);
        Utils::createMenu(this, z, {*button.item});
    }
    // Without a profile both switches show as not muted.
    const Profile* profile = Profile::sharedProfile();
    tint(soundItem_, profile && profile->getSoundMute());
    tint(musicItem_, profile && profile->getMusicMute());
    return true;
}

void GamePausePopupLayer::onEnterTransitionDidFinish()
{
    // The freeze waits for the end of the entry, since a stopped director would also hold up any
    // action the entry still has to run.
    TamoPopupLayer::onEnterTransitionDidFinish();
    actionShowEndCallback();
}

void GamePausePopupLayer::onExit()
{
    releaseScene();
    TamoPopupLayer::onExit();
}

void GamePausePopupLayer::actionShowEndCallback()
{
    // A blocking layer still up on the owner is taken down before the freeze.
    hideOwnersBlockingLayer();
    freezeScene();
}

void GamePausePopupLayer::freezeScene()
{
    engine::Director::shared().pause();
    holdsPause_ = true;
}

void GamePausePopupLayer::releaseScene()
{
    // The flag is cleared before resuming and checked first, so of several calls in a row only the
    // first resumes. A popup that leaves before its entry finished never paused anything and
    // resumes nothing here.
    if (!holdsPause_) return;
    holdsPause_ = false;
    engine::Director::shared().resume();
}

void GamePausePopupLayer::hideOwnersBlockingLayer()
{
    // A parent that is no main layer, or none at all, is left alone.
    auto* owner = dynamic_cast<MIMainLayer*>(getParent());
    if (owner && owner->isBlocking()) owner->hideBlockingLayer();
}

bool GamePausePopupLayer::ownerShowsDialog() const
{
    const engine::Node* owner = getParent();
    if (!owner) return false;
    // Only direct children of the owner are looked at, not dialogs nested deeper.
    for (const engine::Node* child : owner->getChildren())
        if (dynamic_cast<const DialogBoxPopupLayer*>(child)) return true;
    return false;
}

void GamePausePopupLayer::buttonContinueClickCallback(engine::Ref*)
{
    if (leaving_) return;
    leaving_ = true;
    // Removal from the parent can drop the last reference while this callback is still running;
    // the local reference keeps the object alive to the end.
    const engine::RefPtr<GamePausePopupLayer> keep(this);
    ScreenActions::playClick();
    hideOwnersBlockingLayer();
    // The parent has to be asked for before the popup is removed, as it has none afterwards.
    if (auto* battle = dynamic_cast<BattleScreensTarget*>(getParent())) {
        battle->gameResume();
        // Story lines paused under this screen still keep the field closed until answered.
        battle->setIsShowingDiaOrPause(ownerShowsDialog());
    } else {
        engine::log("pause screen: its parent is no battle; nothing to resume");
    }
    // Removal may lead to onExit(), whose own release then finds the flag cleared.
    releaseScene();
    removeFromParentAndCleanup(true);
    HostMessages::hideArrow();
}

void GamePausePopupLayer::buttonRestartClickCallback(engine::Ref*)
{
    if (leaving_) return;
    leaving_ = true;
    const engine::RefPtr<GamePausePopupLayer> keep(this);
    ScreenActions::playClick();
    ScreenActions::stopMusic();
    // The popup closes and the scene runs again even when the parent is no battle; only the
    // restart itself is left out.
    if (auto* battle = dynamic_cast<BattleScreensTarget*>(getParent())) {
        battle->restart();
    } else {
        engine::log("pause screen: its parent is no battle; nothing to restart");
    }
    releaseScene();
    removeFromParentAndCleanup(true);
}

void GamePausePopupLayer::buttonSelecteLevelClickCallback(engine::Ref*)
{
    if (leaving_) return;
    ScreenActions::playClick();
    ScreenActions::stopMusic();
    // The director has to run again before the switch, or the next screen would start under a
    // stopped one.
    releaseScene();
    // The flag takes the result of the switch, so after a failed one the three leaving buttons
    // still answer.
    leaving_ = ScreenActions::switchTo(&SceneFlow::newLevelSelection);
    // With nowhere to go the scene stays paused under the popup, as before the press.
    if (!leaving_) freezeScene();
}

void GamePausePopupLayer::buttonSoundEffectClickCallback(engine::Ref*)
{
    // The click comes before the switch: heard when sound goes off, silent when it comes on.
    ScreenActions::playClick();
    Profile* profile = Profile::sharedProfile();
    if (!profile) return;
    // The new state is the opposite of the stored one, and tint, profile and running effects all
    // follow this one value.
    const bool muted = !profile->getSoundMute();
    tint(soundItem_, muted);
    profile->setSoundMute(muted);
    // A storm or a sweep already under way must fall silent too, not only the sounds to come.
    if (muted) engine::AudioEngine::shared().stopLoopingEffects();
    // Saved at once, as the music switch is: a switch left for a later save is lost when the
    // game is closed before one comes.
    profile->save();
}

void GamePausePopupLayer::buttonBgMusicClickCallback(engine::Ref*)
{
    ScreenActions::playClick();
    Profile* profile = Profile::sharedProfile();
    if (!profile) return;
    // The stored state is still the old one here, so a muted profile means the press turns music
    // on.
    if (profile->getMusicMute()) {
        tint(musicItem_, false);
        profile->setMusicMute(false);
        profile->save();
        // An even draw between two tracks: 0.7 picks the first, 0.5 or less the second.
        ScreenActions::playMusic(Random::uniform() > 0.5 ? "bg_music_0.mp3" : "bg_music_1.mp3", true);
    } else {
        tint(musicItem_, true);
        profile->setMusicMute(true);
        ScreenActions::stopMusic();
        profile->save();
    }
}
