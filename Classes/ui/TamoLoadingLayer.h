#pragma once

#include "mi/MILoadingLayer.h"

class MonsterSprite;
class MIProgressTimerEx;

// The game's loading screen: background, title, a progress bar with a monster walking along it,
// and a random tip. Its own images are loaded (and kept) as it is constructed, so it never needs
// a loading screen of its own.
class TamoLoadingLayer : public MILoadingLayer {
public:
    // The walking monster's pace: its animation runs at twice a battle monster's usual speed.
    static constexpr float kMonsterSpeed = 0.004f;

    TamoLoadingLayer();

    bool initCustom(int total) override;
    // f = done / total: the bar shows f × 100 %, the monster has walked f of the bar's length
    // minus its own width.
    void onLoading(int done, int total) override;

    MIProgressTimerEx* getProgressBar() const { return progressBar_; }
    MonsterSprite* getMonster() const { return monster_; }
    float getMonsterStartX() const { return monsterStartX_; }

private:
    MIProgressTimerEx* progressBar_ = nullptr;  // children
    MonsterSprite* monster_ = nullptr;
    float monsterStartX_ = 0.f;
};
