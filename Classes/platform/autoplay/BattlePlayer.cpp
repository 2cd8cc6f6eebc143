#include "platform/autoplay/BattlePlayer.h"

#include <algorithm>
#include <cstdint>

#include "battle/GameMainLayer.h"
#include "battle/PlaneSprite.h"
#include "engine/scene/MenuItem.h"
#include "platform/autoplay/ColorRecipe.h"
#include "platform/autoplay/Hands.h"
#include "platform/autoplay/SceneReading.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/ToturialPopupLayer.h"

namespace autoplay {

namespace {

// Where a monster attacks the turret, and the turret's half width (fractions of the field).
constexpr double kTurretLine = 0.4;
constexpr double kTurretHalfWidth = 0.11;
// The neutral hostage falls in here and then walks at half its base pace.
constexpr float kWalkerFallLine = 0.8f;
constexpr double kWalkerSpeed = 0.0005;
// Showcase monsters come after everything else (they only stand there).
constexpr float kShowcaseUrgency = 1000.f;
// With a boss on the field: a monster this close to doing harm is shot anyway; the others wait
// this much longer than they would.
constexpr float kMustShootSeconds = 2.f;
constexpr float kBossFirstSeconds = 1000.f;
constexpr float kKeepTargetSeconds = 1.f;
// Danger: a monster this close cannot be shot in time; this many this close are too many.
constexpr float kTooLateSeconds = 0.8f;
constexpr float kCloseSeconds = 2.f;
constexpr int kCrowdedCount = 3;
// A crystal is worth it on a crowded field.
constexpr std::size_t kCrystalCrowd = 5;
constexpr std::size_t kPlaneFullCrowd = 3;
// After a prop or a skill, a second before the next.
constexpr long kToolPauseFrames = 60;
// A colour-changing hostage's bar this close to empty: hold the shot.
constexpr float kHostageChangeMargin = 0.08f;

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
        } else if (!view_.inputOff && !view_.gameOver && !useTools(frame)) {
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

float BattlePlayer::secondsToHarm(const SeenMonster& m) const
{
    const double fps = 60.0;
    // A bound or paused monster walks on later at about its old pace.
    const double speed = std::max(static_cast<double>(m.speed), 0.0008);
    double seconds = std::max(0.0, (m.at.x - kTurretLine) / (speed * fps));
    const SeenWalker& w = view_.walker;
    if (w.present && m.at.x > w.x - w.halfWidth && w.x <= kWalkerFallLine) {
        const double gap = m.at.x - (w.x + w.halfWidth);
        if (gap <= 0.0) return 0.f;
        const double closing = speed - kWalkerSpeed;
        if (closing > 0.0) seconds = std::min(seconds, gap / (closing * fps));
    }
    return static_cast<float>(seconds);
}

bool BattlePlayer::hitsHostage(engine::Color3B color) const
{
    for (const SeenHostage& h : view_.hostages)
        if (h.color == color) return true;
    return false;
}

bool BattlePlayer::hostageAboutToChange() const
{
    for (const SeenHostage& h : view_.hostages)
        if (h.changeIn < kHostageChangeMargin) return true;
    return false;
}

bool BattlePlayer::bossWears(engine::Color3B color) const
{
    const SeenBoss& boss = view_.boss;
    for (int i = 0; i < boss.colorCount; ++i)
        if (boss.colors[i] == color) return true;
    return false;
}

bool BattlePlayer::chooseTarget(engine::Color3B& color)
{
    // The colour that does the most good and can be fired safely. Without a boss: the monster
    // that will do harm first (showcase monsters, which only stand there, when they are all
    // there is). With a boss on the field every shot of another colour makes it dash at the
    // turret, so monsters are shot only when they are about to do harm, or when they wear the
    // boss's colour.
    const SeenBoss& boss = view_.boss;
    const bool bossSeen = boss.present && attention_.see(boss.who, boss.colors[0]);
    bool found = false;
    float best = 0.f;
    float current = -1.f;  // the urgency of the colour already being mixed
    auto consider = [&](engine::Color3B c, float urgency) {
        if (!isMixable(c) || hitsHostage(c)) return;
        if (hasTarget_ && c == target_ && (current < 0.f || urgency < current)) current = urgency;
        if (!found || urgency < best) {
            found = true;
            best = urgency;
            color = c;
        }
    };
    for (const SeenMonster& m : view_.monsters) {
        if (!attention_.see(m.who, m.color)) continue;
        if (m.showcase) {
            consider(m.color, kShowcaseUrgency + m.at.x);
            continue;
        }
        float urgency = secondsToHarm(m);
        if (bossSeen && !bossWears(m.color) && urgency > kMustShootSeconds) urgency += kBossFirstSeconds;
        consider(m.color, urgency);
    }
    if (bossSeen) {
        // Kind 2 wears a real and a decoy colour that look alike: pick one of them, and pick
        // again when they change.
        if (bossPick_ != boss.who || !(bossPickColors_[0] == boss.colors[0]) ||
            !(bossPickColors_[1] == boss.colors[1])) {
            bossPick_ = boss.who;
            bossPickColors_[0] = boss.colors[0];
            bossPickColors_[1] = boss.colors[1];
            bossPickIndex_ = boss.colorCount > 1 ? static_cast<int>(random_() % 2u) : 0;
        }
        consider(boss.colors[bossPickIndex_], kMustShootSeconds);
    }
    if (!found) return false;
    // Keep mixing the colour already on the way unless something else is clearly sooner.
    if (current >= 0.f && current <= best + kKeepTargetSeconds) color = target_;
    target_ = color;
    return true;
}

bool BattlePlayer::inDanger() const
{
    int close = 0;
    for (const SeenMonster& m : view_.monsters) {
        if (m.showcase) continue;
        const float harm = secondsToHarm(m);
        if (harm < kTooLateSeconds) return true;
        if (harm < kCloseSeconds) {
            if (hitsHostage(m.color)) return true;
            ++close;
        }
    }
    if (close >= kCrowdedCount) return true;
    const SeenBoss& boss = view_.boss;
    if (boss.present && !boss.stunned) {
        const double speed = std::max(static_cast<double>(boss.speed), 0.0002);
        const double reach = std::max(0.0, boss.x - view_.turretX - kTurretHalfWidth) / (speed * 60.0);
        if (boss.attacking || reach < kCloseSeconds) return true;
    }
    return false;
}

bool BattlePlayer::useTools(long frame)
{
    const SeenProps& props = view_.props;
    // A prop on the field is picked up when the hands are free; it waits at the bottom.
    if (props.onField > 0 && props.heldType == 0) {
        hands_.press(HostEvent::SelectProp);
        return true;
    }
    if (frame < nextToolFrame_) return false;
    const bool danger = inDanger();
    // Crystals strike any creature with their channel, colour-changing hostages included.
    const bool crystal = props.heldType >= 2 && props.heldType <= 4;
    const bool propHelps = props.heldType != 0 && (!crystal || view_.hostages.empty());
    const bool crowded = view_.monsters.size() >= kCrystalCrowd;
    const SeenPlane& plane = view_.plane;
    const bool planeReady = plane.present && plane.energy > 0 && !plane.busy && plane.type != 3;
    // The plane's skill also stuns the boss, so that monsters can be shot without making it dash;
    // a full plane gathers no more energy, so its skill is spent on a busy field.
    const bool bossFight = view_.boss.present && !view_.boss.stunned && plane.energy >= 2;
    const bool planeFull = plane.energy >= PlaneSprite::kMaxEnergy && view_.monsters.size() >= kPlaneFullCrowd;
    bool pressed = false;
    if (propHelps && (danger || (crystal && crowded))) {
        hands_.press(HostEvent::UseProp);
        pressed = true;
    } else if (planeReady && (danger || bossFight || planeFull)) {
        hands_.press(HostEvent::TouchPlane);
        pressed = true;
    }
    if (!pressed) return false;
    ++toolsUsed_;
    nextToolFrame_ = frame + kToolPauseFrames;
    return true;
}

void BattlePlayer::mixAndFire(engine::Color3B color)
{
    KeyStroke stroke;
    switch (nextMixStep(view_.turret, color, view_.chaosType, stroke)) {
        case MixStep::Done:
            // Wait out a colour change of a hostage, which may take this very colour.
            if (!view_.turretReleased || hostageAboutToChange()) return;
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
