#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "ui/HangarScreens.h"
#include "ui/TamoLayer.h"

namespace engine {
class MenuItem;
}

class Barbette;
class BarbetteSprite;
class GameMenuLayer;
class IconTextWidthBG;
class MISprite;
class RefitInfoAndBtnSprite;

// The hangar's barbette screen, opened over the hub: the current barbette and the next one on
// two booths with what each brings, the player's money, and the refit control. A refit happens
// at once when the player can pay (there is no confirmation) and is saved at once.
class BarbetteRefitLayer : public TamoLayer, public HangarScreen {
public:
    static constexpr int kTag = HangarScreens::kBarbetteScreenTag;
    static constexpr int kMaxLevel = 4;

    // Chooses the current and next barbette from the profile and declares what the screen draws.
    BarbetteRefitLayer();
    ~BarbetteRefitLayer() override;
    // Constructed, added to `parent` at `z`, its files loaded and built; null on failure.
    static BarbetteRefitLayer* create(engine::Node* parent, int z);

    bool init() override;

    void backMenuClickCallback(engine::Ref* sender);
    // Refits to the next level when the player can pay it.
    void upgradeBarbette();
    void refreshBarbetteSprite();
    void refreshBarFea();
    void refreshGoldAndDiamond() override;

    Barbette* getCurrentBarbette() const { return current_.get(); }
    Barbette* getNextBarbette() const { return next_.get(); }
    BarbetteSprite* getCurrentBarbetteSprite() const { return currentSprite_; }
    BarbetteSprite* getNextBarbetteSprite() const { return nextSprite_; }
    MISprite* getCurrentFeature() const { return currentFeature_; }
    MISprite* getNextFeature() const { return nextFeature_; }
    IconTextWidthBG* getGoldBar() const { return goldBar_; }
    IconTextWidthBG* getDiamondBar() const { return diamondBar_; }
    RefitInfoAndBtnSprite* getRefitControl() const { return refitControl_; }
    engine::MenuItem* getBackItem() const { return backItem_; }

private:
    void declareResources();
    // Current = the profile's level, next = the level above (the current one again at the top).
    void chooseBarbettes();
    GameMenuLayer* hub() const;

    engine::RefPtr<Barbette> current_;
    engine::RefPtr<Barbette> next_;
    // The booth pictures' width, measured while building.
    float boothWidth_ = 0.f;
    // Children.
    BarbetteSprite* currentSprite_ = nullptr;
    BarbetteSprite* nextSprite_ = nullptr;
    MISprite* currentFeature_ = nullptr;
    MISprite* nextFeature_ = nullptr;
    IconTextWidthBG* goldBar_ = nullptr;
    IconTextWidthBG* diamondBar_ = nullptr;
    RefitInfoAndBtnSprite* refitControl_ = nullptr;
    engine::MenuItem* backItem_ = nullptr;
};
