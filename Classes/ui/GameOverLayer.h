#pragma once

#include "ui/GameOverRules.h"
#include "ui/TamoMainLayer.h"

namespace engine {
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

class GameOverFrameSprite;

// The scene after a battle, won or lost: the result, the reward (granted by the result panel),
// at most one purchase offer the player can afford, and the ways on: the next level, a replay,
// the level selection, or the hangar's plane or barbette screen.
class GameOverLayer : public TamoMainLayer {
public:
    // Where the screen's buttons lead.
    enum Target { kToLevelSelection, kToReplay, kToNextLevel, kToPlanes, kToBarbette };

    // Declares the resources; init builds the screen.
    GameOverLayer(int levelId, bool failed);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // As the back button, without its click.
    void keyBackClicked() override;
    int onMessageLayerResult(int buttonTag, int messageTag, engine::Ref* userObject) override;

    void barbetteMenuClickCallback(engine::Ref* sender);
    void planeMenuClickCallback(engine::Ref* sender);

    // The one scene switch of this screen: later requests (a second press, another button, the
    // back key) are ignored. False when nothing was switched.
    bool leaveTo(int target);
    // The new main layer for a target (one reference for the caller), or null.
    static TamoMainLayer* sceneFor(int target, int levelId);

    int getLevelId() const { return levelId_; }
    bool getFailed() const { return failed_; }
    GameOverFrameSprite* getFrameSprite() const { return frameSprite_; }
    engine::MenuItem* getPlaneItem() const { return planeItem_; }
    engine::MenuItem* getBarbetteItem() const { return barbetteItem_; }
    engine::Sprite* getResultIcon() const { return resultIcon_; }
    // The offer shown on this screen (tag 0 for none).
    const GameOverRules::Offer& getOffer() const { return offer_; }
    bool isLeaving() const { return leaving_; }

private:
    void declareResources();
    void showOffer();
    void answerOffer(int tag);

    int levelId_;
    bool failed_;
    bool offerMade_ = false;
    int openOfferTag_ = 0;  // the offer still waiting for its answer
    GameOverRules::Offer offer_;
    bool leaving_ = false;

    // Children.
    GameOverFrameSprite* frameSprite_ = nullptr;
    engine::MenuItem* planeItem_ = nullptr;
    engine::MenuItem* barbetteItem_ = nullptr;
    engine::Sprite* resultIcon_ = nullptr;
};
