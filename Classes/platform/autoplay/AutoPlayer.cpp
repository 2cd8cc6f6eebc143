#include "platform/autoplay/AutoPlayer.h"

#include <cmath>

#include "battle/GameMainLayer.h"
#include "data/Profile.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"
#include "mi/MIMessageLayer.h"
#include "platform/autoplay/Attention.h"
#include "platform/autoplay/BattlePlayer.h"
#include "platform/autoplay/Hands.h"
#include "platform/autoplay/SceneReading.h"
#include "ui/CGLayer.h"
#include "ui/FirstLayer.h"
#include "engine/ui/TableViewCell.h"
#include "ui/GameLevelTableView.h"
#include "ui/GameMenuLayer.h"
#include "ui/GameOverFrameSprite.h"
#include "ui/GameOverLayer.h"
#include "ui/GameOverRules.h"
#include "ui/LevelChosenLayer.h"
#include "ui/SynopsisLayer.h"

namespace autoplay {

namespace {

// Converts seconds to whole frames, rounded to the nearest: 0.25 s at an interval of 1/60 s gives
// 15. The director's interval is read at the moment of the call, so a later change of frame rate
// does not alter counts already computed.
long framesFor(float seconds)
{
    const double interval = engine::Director::shared().getAnimationInterval();
    // Also keeps the division below from an interval of zero. Zero frames means acting without
    // delay.
    if (seconds <= 0.f || interval <= 0.0) return 0;
    return static_cast<long>(std::lround(seconds / interval));
}

bool everyLevelWon()
{
    for (int state : Profile::s_levelsState)
        if (state != 2) return false;
    return true;
}

// The answer a player who wants to win gives to a message box: yes to the game-over screen's
// offers (a stronger turret, a plane), no to leaving the game and to anything else it asks.
int answerFor(const MIMessageLayer& box)
{
    // This comes before the tags because a box with a single button is confirmed whatever it asks.
    if (box.getMode() == MIMessageLayer::MODE_ONE_BUTTON) return MIMessageLayer::TAG_CONFIRM;
    switch (box.getTag()) {
        case GameOverRules::kTagBarbetteUpgrade:
        case GameOverRules::kTagPlanePurchase:
        case GameOverRules::kTagPlaneUpgrade: return MIMessageLayer::TAG_CONFIRM;
        default: return MIMessageLayer::TAG_CANCEL;
    }
}

// What a player would call the scene on screen, for the run's log.
const char* sceneName(const TamoMainLayer* layer)
{
    if (!layer) return "none";
    if (dynamic_cast<const GameMainLayer*>(layer)) return "battle";
    if (dynamic_cast<const CGLayer*>(layer)) return "intro";
    if (dynamic_cast<const GameMenuLayer*>(layer)) return "title menu";
    if (dynamic_cast<const LevelChosenLayer*>(layer)) return "level selection";
    if (dynamic_cast<const GameOverLayer*>(layer)) return "game over";
    if (dynamic_cast<const SynopsisLayer*>(layer)) return "story book";
    if (dynamic_cast<const FirstLayer*>(layer)) return "logo";
    return "another scene";
}

}  // namespace

AutoPlayer::AutoPlayer(PlayerSettings settings)
    : settings_(settings),
      reactionFrames_(framesFor(settings.reactionSeconds)),
      hands_(std::make_unique<Hands>(static_cast<int>(framesFor(settings.keyGapSeconds)))),
      battle_(std::make_unique<BattlePlayer>(*hands_, reactionFrames_)),
      attention_(std::make_unique<Attention>(reactionFrames_))
{
    hands_->setSender(settings_.send);
}

// Defined here because the header only forward-declares the types held by the unique pointers, and
// deleting them needs the full types.
AutoPlayer::~AutoPlayer() = default;

long AutoPlayer::shotsFired() const
{
    return battle_->shotsFired();
}

long AutoPlayer::toolsUsed() const
{
    return battle_->toolsUsed();
}

long AutoPlayer::inputsSent() const
{
    return hands_->inputsSent();
}

void AutoPlayer::tick()
{
    ++frame_;
    hands_->tick();
    // A new main layer may reuse the address of one long gone: each one counts as new from its
    // construction on, seen through the current main layer, which changes with every switch.
    if (TamoMainLayer::currentMainLayer() != scene_) {
        scene_ = TamoMainLayer::currentMainLayer();
        // Naming the scene follows the pointer, which is fine only because it has just been read
        // as the current layer.
        engine::log("autoplay: scene %s at frame %ld", sceneName(scene_), frame_);
        // Lets the next game-over screen be counted even if it gets the address of the previous
        // one.
        countedGameOver_ = nullptr;
        battle_->reset();
        attention_->forget();
    }
    TamoMainLayer* layer = playableMainLayer();
    if (!layer) return;
    playScene(*layer);
}

// Must run between beginLook and endLook. An item that cannot be pressed is not looked at, so its
// sighting lapses and the wait starts again once it can be. With a reaction of 15 frames, an item
// first seen at frame 100 is tapped at frame 115 at the earliest, or later if the hands are busy.
void AutoPlayer::press(const void* item)
{
    auto* menuItem = static_cast<const engine::MenuItem*>(item);
    if (!isPressable(menuItem) || !attention_->see(menuItem) || !hands_->ready()) return;
    hands_->tap(screenCentre(menuItem));
}

void AutoPlayer::playScene(TamoMainLayer& layer)
{
    if (auto* battle = dynamic_cast<GameMainLayer*>(&layer)) {
        battle_->play(*battle, frame_);
        return;
    }
    attention_->beginLook(frame_);
    attention_->see(&layer);
    // While a box is open the scene's own buttons are not looked at, so their sightings are
    // dropped by endLook and the reaction time runs anew after the box closes.
    if (!answerMessageBox(layer)) {
        if (auto* intro = dynamic_cast<CGLayer*>(&layer)) {
            // The blinking prompt says a touch goes on.
            if (intro->getCanContinue() && attention_->see(intro->getPrompt()) && hands_->ready())
                hands_->tap(screenCentre(intro));
        } else if (auto* menu = dynamic_cast<GameMenuLayer*>(&layer)) {
            if (menu->getIsShowingMenu()) press(menu->getStartItem());
        } else if (auto* selection = dynamic_cast<LevelChosenLayer*>(&layer)) {
            playLevelSelection(*selection);
        } else if (dynamic_cast<GameOverLayer*>(&layer)) {
            playGameOver(layer);
        } else if (auto* story = dynamic_cast<SynopsisLayer*>(&layer)) {
            press(story->getBackItem());
        }
    }
    attention_->endLook();
}

bool AutoPlayer::answerMessageBox(TamoMainLayer& layer)
{
    MIMessageLayer* box = topMessageBox(&layer);
    if (!box) return false;
    attention_->see(box);
    press(messageButton(box, answerFor(*box)));
    // True even when no tap went out yet: the box holds the scene back for as long as it is there.
    return true;
}

void AutoPlayer::playLevelSelection(LevelChosenLayer& selection)
{
    // The newest open level is selected on arrival: the next one to win.
    if (isPressable(selection.getStartItem())) {
        press(selection.getStartItem());
        return;
    }
    // A locked level is selected (progress went missing): the first open card in view, or the
    // strip pulled back towards the first levels.
    GameLevelTableView* strip = selection.getTableView();
    if (!strip || !attention_->see(strip) || !hands_->ready()) return;
    // Half the size is taken from the centre to get the corner the rectangle starts at: a strip of
    // 800 by 300 centred at (400, 240) starts at (0, 90).
    const engine::Rect view(screenCentre(strip) - engine::Vec2(strip->getContentSize().width / 2.f,
                                                               strip->getContentSize().height / 2.f),
                            strip->getContentSize());
    for (engine::TableViewCell* cell : strip->getUsedCells()) {
        engine::Node* logo = cell->getChildByTag(GameLevelTableView::kLogoTag);
        engine::Node* lock = cell->getChildByTag(GameLevelTableView::kLockTag);
        // A cell in use may still have its logo's centre outside the strip, where a tap would miss
        // it.
        if (!logo || isShown(lock) || !view.containsPoint(screenCentre(logo))) continue;
        hands_->tap(screenCentre(logo));
        return;
    }
    const engine::Vec2 middle = screenCentre(strip);
    // The drag runs from 0.4 of the width left of the middle to 0.4 right of it, so a strip 1000
    // wide is pulled 800 to the right.
    const float reach = strip->getContentSize().width * 0.4f;
    hands_->drag(middle - engine::Vec2(reach, 0.f), middle + engine::Vec2(reach, 0.f), 20);
}

void AutoPlayer::playGameOver(TamoMainLayer& layer)
{
    auto& screen = static_cast<GameOverLayer&>(layer);
    if (!countedGameOver_) {
        countedGameOver_ = &screen;
        lastLevel_ = screen.getLevelId();
        if (screen.getFailed()) {
            ++levelsLost_;
        } else {
            ++levelsWon_;
        }
        // The score makes the line a record of the run that another machine's run can be set against.
        const Profile* profile = Profile::sharedProfile();
        engine::log("autoplay: level %d %s at frame %ld, score %d", lastLevel_, screen.getFailed() ? "lost" : "won",
                    frame_, profile ? profile->getTrueCurrentSocre() : -1);
        if (!screen.getFailed() && everyLevelWon()) {
            done_ = true;
            engine::log("autoplay: every level won (%d wins, %d losses, frame %ld)", levelsWon_, levelsLost_, frame_);
        }
    }
    if (done_ || screen.isLeaving()) return;
    GameOverFrameSprite* panel = screen.getFrameSprite();
    if (!panel) return;
    engine::MenuItem* next = panel->getNextLevelItem();
    if (!screen.getFailed() && isPressable(next)) {
        press(next);
    } else {
        press(panel->getReplayItem());
    }
}

}  // namespace autoplay
