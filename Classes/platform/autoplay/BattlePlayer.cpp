#include "platform/autoplay/BattlePlayer.h"

#include <cstdint>

#include "battle/GameMainLayer.h"
#include "engine/scene/MenuItem.h"
#include "platform/autoplay/ColorRecipe.h"
#include "platform/autoplay/Hands.h"
#include "platform/autoplay/SceneReading.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/ToturialPopupLayer.h"

namespace autoplay {

namespace {

// Lets a sighting of a popup start afresh when what it shows changes (a page, a line).
engine::Color3B stage(int n)
{
    return engine::Color3B{static_cast<std::uint8_t>(n & 0xff), static_cast<std::uint8_t>((n >> 8) & 0xff), 1};
}

}  // namespace

BattlePlayer::BattlePlayer(Hands& hands, long reactionFrames) : hands_(hands), attention_(reactionFrames) {}

void BattlePlayer::reset()
{
    attention_.forget();
    heldModifier_ = 0;
    strokeColorSent_ = false;
    fireHeld_ = false;
    hasTarget_ = false;
}

void BattlePlayer::play(GameMainLayer& battle, long frame)
{
    battle_ = &battle;
    view_.read(battle);
    // Everything in view is looked at every frame, so the reaction time runs while the hands
    // are busy too.
    attention_.beginLook(frame);
    engine::Color3B color;
    const bool haveTarget = chooseTarget(color);
    popupSeen_ = lookAtPopups();
    attention_.endLook();

    if (hands_.ready() && !finishHeldKeys()) {
        if (popupSeen_) {
            answerPopups();
        } else if (!view_.inputOff && !view_.gameOver) {
            hasTarget_ = haveTarget;
            if (haveTarget) mixAndFire(color);
        }
    }
    battle_ = nullptr;
}

bool BattlePlayer::finishHeldKeys()
{
    if (heldModifier_ != 0) {
        if (!strokeColorSent_) {
            hands_.press(HostEvent::TouchKeyCode, strokeColor_);
            strokeColorSent_ = true;
        } else {
            // Lifting the modifier lets go of every held key; the turret keeps its colour.
            hands_.press(HostEvent::GamepadKeyUp, heldModifier_);
            heldModifier_ = 0;
        }
        return true;
    }
    if (fireHeld_) {
        hands_.press(HostEvent::GamepadKeyUp, kCodeFire);
        fireHeld_ = false;
        return true;
    }
    return false;
}

bool BattlePlayer::lookAtPopups()
{
    bool open = false;
    if (view_.tutorial) {
        attention_.see(view_.tutorial, stage(view_.tutorial->getCurrentPage()));
        open = true;
    }
    if (view_.pause) {
        attention_.see(view_.pause);
        open = true;
    }
    if (view_.dialog) {
        attention_.see(view_.dialog, stage(view_.dialog->getCurrentDialogIndex()));
        open = true;
    }
    return open;
}

void BattlePlayer::answerPopups()
{
    // The topmost first: the tutorial pictures, then the pause screen, then a story line.
    if (view_.tutorial) {
        if (view_.tutorial->getIsTouchEnabled() &&
            attention_.see(view_.tutorial, stage(view_.tutorial->getCurrentPage())))
            hands_.tap(screenCentre(battle_));
        return;
    }
    if (view_.pause) {
        engine::MenuItem* resume = view_.pause->getContinueItem();
        if (isPressable(resume) && attention_.see(view_.pause)) hands_.tap(screenCentre(resume));
        return;
    }
    if (view_.dialog && attention_.see(view_.dialog, stage(view_.dialog->getCurrentDialogIndex())))
        hands_.press(HostEvent::AnswerDialogOrPause);
}

bool BattlePlayer::chooseTarget(engine::Color3B& color)
{
    // Showcase monsters first (the wave waits for them), then the monster nearest the turret.
    const SeenMonster* best = nullptr;
    for (const SeenMonster& m : view_.monsters) {
        if (!attention_.see(m.who, m.color) || !isMixable(m.color)) continue;
        if (!best || (m.showcase && !best->showcase) || (m.showcase == best->showcase && m.at.x < best->at.x))
            best = &m;
    }
    // Keep mixing the colour already on the way while a monster still wears it, unless the
    // nearest monster is a different one that comes first.
    if (hasTarget_ && best && !(best->color == target_)) {
        for (const SeenMonster& m : view_.monsters) {
            if (m.color == target_ && m.showcase == best->showcase && m.at.x <= best->at.x + 0.05f) {
                color = target_;
                return true;
            }
        }
    }
    if (!best) return false;
    target_ = best->color;
    color = best->color;
    return true;
}

void BattlePlayer::mixAndFire(engine::Color3B color)
{
    KeyStroke stroke;
    switch (nextMixStep(view_.turret, color, view_.chaosType, stroke)) {
        case MixStep::Done:
            if (!view_.turretReleased) return;
            hands_.press(HostEvent::TouchKeyCode, kCodeFire);
            fireHeld_ = true;
            ++shots_;
            return;
        case MixStep::Reset: hands_.press(HostEvent::ResetColor); return;
        case MixStep::Stroke:
            hands_.press(HostEvent::TouchKeyCode, stroke.modifierCode);
            heldModifier_ = stroke.modifierCode;
            strokeColor_ = stroke.colorCode;
            strokeColorSent_ = false;
            return;
        case MixStep::Unmixable: return;
    }
}

}  // namespace autoplay
