#pragma once

#include "engine/base/Color.h"
#include "ui/TamoPopupLayer.h"

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine

class TamoMainLayer;

// The battle's pause screen: it freezes the whole scene (the director stops stepping schedules
// and actions) and offers continue, restart, level selection and the sound and music switches.
// Every way out lets the scene run again.
class GamePausePopupLayer : public TamoPopupLayer {
public:
    static constexpr engine::Color3B kMutedTint{166, 166, 166};
    static constexpr engine::Color3B kUnmutedTint{255, 255, 255};

    // Built and added to the battle layer; null without one.
    static GamePausePopupLayer* create(TamoMainLayer* battle);

    GamePausePopupLayer();
    ~GamePausePopupLayer() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // A popup taken away by any other route still lets the scene run again.
    void onExit() override;

    // The entry has finished: the scene freezes.
    void actionShowEndCallback();
    void buttonContinueClickCallback(engine::Ref* sender);
    void buttonRestartClickCallback(engine::Ref* sender);
    void buttonSelecteLevelClickCallback(engine::Ref* sender);
    void buttonSoundEffectClickCallback(engine::Ref* sender);
    void buttonBgMusicClickCallback(engine::Ref* sender);

    engine::MenuItem* getContinueItem() const { return continueItem_; }
    engine::MenuItem* getRestartItem() const { return restartItem_; }
    engine::MenuItem* getSelectLevelItem() const { return selectLevelItem_; }
    engine::MenuItem* getSoundItem() const { return soundItem_; }
    engine::MenuItem* getMusicItem() const { return musicItem_; }

private:
    void freezeScene();
    void releaseScene();
    void hideOwnersBlockingLayer();
    bool ownerShowsDialog() const;

    bool holdsPause_ = false;
    bool leaving_ = false;

    // Children (each in a menu of its own).
    engine::MenuItem* continueItem_ = nullptr;
    engine::MenuItem* restartItem_ = nullptr;
    engine::MenuItem* selectLevelItem_ = nullptr;
    engine::MenuItem* soundItem_ = nullptr;
    engine::MenuItem* musicItem_ = nullptr;
};
