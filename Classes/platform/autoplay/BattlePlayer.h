#pragma once

#include <random>

#include "engine/base/Color.h"
#include "platform/autoplay/Attention.h"
#include "platform/autoplay/FieldView.h"
#include "platform/autoplay/PlayerSettings.h"

class GameMainLayer;

namespace autoplay {

class Hands;

// Plays a battle with the host's gamepad keys: picks the monster to shoot, mixes its colour one
// key stroke at a time (modifier down, colour key down, modifier up), fires with the fire key,
// answers the story lines, and turns the tutorial pictures.
class BattlePlayer {
public:
    BattlePlayer(Hands& hands, long reactionFrames);

    // One look at the battle and at most one input (when the hands are free).
    void play(GameMainLayer& battle, long frame);
    // A new battle: forget what was seen and held.
    void reset();

    long shotsFired() const { return shots_; }
    // Props used and plane skills called.
    long toolsUsed() const { return toolsUsed_; }

private:
    // Finishes a key stroke or a shot in progress; true when it pressed something.
    bool finishHeldKeys();
    // Looks at the popups over the field; true when one is open (it gets the next input).
    bool lookAtPopups();
    void answerPopups();
    // The colour to fire next, or false when nothing is worth a shot yet.
    bool chooseTarget(engine::Color3B& color);
    // Seconds until the monster does harm: reaches the turret line or the neutral hostage.
    float secondsToHarm(const SeenMonster& monster) const;
    // The boss wears that colour (one of its two, for the kind that shows a decoy).
    bool bossWears(engine::Color3B color) const;
    // A shot of `color` would kill a colour-changing hostage.
    bool hitsHostage(engine::Color3B color) const;
    // A colour-changing hostage is about to take a new colour (maybe the one about to be fired).
    bool hostageAboutToChange() const;
    void mixAndFire(engine::Color3B color);
    // Picks up props, and in a tight spot uses the prop held or the plane's skill; true when it
    // pressed something.
    bool useTools(long frame);
    // The field is getting out of hand: a monster about to do harm that cannot be shot in time
    // (or not at all, for a hostage wears its colour), several close at once, or the boss at the
    // turret.
    bool inDanger() const;

    Hands& hands_;
    GameMainLayer* battle_ = nullptr;  // during play()
    bool popupSeen_ = false;
    Attention attention_;
    FieldView view_;
    int heldModifier_ = 0;   // a modifier is down: the stroke's colour key comes next
    int strokeColor_ = 0;
    bool strokeColorSent_ = false;
    bool fireHeld_ = false;
    bool hasTarget_ = false;
    engine::Color3B target_;
    long shots_ = 0;
    long toolsUsed_ = 0;
    long nextToolFrame_ = 0;  // a tool's effect is given time to work before the next
    std::mt19937 random_{1};
    const void* bossPick_ = nullptr;  // the boss whose colour was picked, and with which colours
    engine::Color3B bossPickColors_[2];
    int bossPickIndex_ = 0;
};

}  // namespace autoplay
