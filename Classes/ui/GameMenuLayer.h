#pragma once

#include "ui/TamoMainLayer.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

class PlaneDetailActions;

// The title menu, which is also the hangar hub: start (level selection), tutorial, story book,
// and the barbette and plane screens as sub-layers over it. It hands out the first-visit gift,
// asks before the app ends, and owns the confirmations of the plane screen and the offer to
// exchange diamonds for gold.
class GameMenuLayer : public TamoMainLayer {
public:
    static constexpr int kTag = 40000;
    // Message boxes, by tag.
    static constexpr int kExchangeMessageTag = 40005;
    static constexpr int kExitMessageTag = 40020;
    static constexpr int kBuyPlaneMessageTag = 40025;
    static constexpr int kChargeEnergyMessageTag = 40030;
    static constexpr int kLevelUpMessageTag = 40035;
    // The first visit's gift.
    static constexpr int kGiftDiamonds = 15;
    static constexpr int kGiftGold = 2600;
    // One exchange when gold runs short: these diamonds for this gold, as the offer says.
    static constexpr int kExchangeDiamonds = 10;
    static constexpr int kExchangeGold = 3000;
    // Sub-screen to open on arrival.
    static constexpr int kShowNone = -1;
    static constexpr int kShowBarbette = 0;
    static constexpr int kShowPlanes = 1;

    // `fromStart`: entered from the start-up scenes (kept; nothing depends on it). `showType`:
    // the sub-screen to open at once. Declares the resources; init builds the menu.
    GameMenuLayer(bool fromStart, int showType);
    // Constructed, its resources loaded at once, built; autoreleased. Null on failure.
    static GameMenuLayer* create(bool fromStart, int showType);

    bool init() override;
    // The exit prompt, while the menu itself is active.
    void keyBackClicked() override;
    int onMessageLayerResult(int buttonTag, int messageTag, engine::Ref* userObject) override;

    void menuStartClickCallback(engine::Ref* sender);
    void menuTouturialClickCallback(engine::Ref* sender);
    void menuStoryClickCallback(engine::Ref* sender);
    void menuBarbetteClickCallback(engine::Ref* sender);
    void menuPlaneClickCallback(engine::Ref* sender);

    // All five buttons together; also whether the menu itself is active.
    void setMenuEnable(bool enable);
    void showPlaneSeleLayer();
    void showRefitBarbetteLayer();
    // The plane screen's confirmations.
    void showLevelUpMessage(int gold);
    void showChargeEnergyMessage(bool payWithGold, int gold, int diamond);
    // Gold is short (`gold` true): the diamond exchange when the player has the diamonds.
    void showCurrencyNotEnoughAndRecharge(bool gold);
    // The money displays of the open sub-screens.
    void refreshGoldAndDiamond();

    bool getIsShowingMenu() const { return isShowingMenu_; }
    void setIsShowingMenu(bool showing) { isShowingMenu_ = showing; }
    int getShowType() const { return showType_; }
    void setShowType(int type) { showType_ = type; }
    bool getFromStart() const { return fromStart_; }
    bool isExitPromptShowing() const { return isExitPromptShowing_; }

    engine::Sprite* getLogo() const { return logo_; }
    engine::MenuItem* getStartItem() const { return startItem_; }
    engine::MenuItem* getTutorialItem() const { return tutorialItem_; }
    engine::MenuItem* getStoryItem() const { return storyItem_; }
    engine::MenuItem* getBarbetteItem() const { return barbetteItem_; }
    engine::MenuItem* getPlaneItem() const { return planeItem_; }
    engine::Sprite* getBarbetteIcon() const { return barbetteIcon_; }
    engine::Sprite* getMonsterCenter() const { return monsterCenter_; }

private:
    void declareResources();
    void giveFirstVisitGift();
    void buildMenu();
    // Waits, plays the flash, then puts the star on the logo's corner and starts again.
    void startLogoFlash();
    void logoFlashEndCallback(engine::Node* logo);
    void exchangeDiamondsForGold();
    // The details of the open plane screen, or null.
    PlaneDetailActions* openPlaneDetail() const;
    void replaceWith(TamoMainLayer* next);

    engine::Sprite* logo_ = nullptr;  // children of this layer
    engine::Sprite* barbetteIcon_ = nullptr;
    engine::Sprite* monsterCenter_ = nullptr;
    engine::MenuItem* startItem_ = nullptr;
    engine::MenuItem* tutorialItem_ = nullptr;
    engine::MenuItem* storyItem_ = nullptr;
    engine::MenuItem* barbetteItem_ = nullptr;
    engine::MenuItem* planeItem_ = nullptr;
    bool isShowingMenu_ = false;
    bool isExitPromptShowing_ = false;
    int showType_ = kShowNone;
    bool fromStart_ = false;
    // A scene switch has been asked for: further presses do nothing.
    bool leaving_ = false;
};
