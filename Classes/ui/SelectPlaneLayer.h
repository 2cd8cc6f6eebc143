#pragma once

#include "ui/HangarScreens.h"
#include "ui/TamoLayer.h"

namespace engine {
class MenuItem;
}

class GameMenuLayer;
class IconTextWidthBG;
class MISprite;
class Plane;
class PlaneDetailSprite;
class SelectPlaneTableView;

// The hangar's plane screen, opened over the hub: the list of planes, and one plane's details
// in its place when the player views it. The player's gold and diamonds are shown at the top.
class SelectPlaneLayer : public TamoLayer, public HangarScreen {
public:
    static constexpr int kTag = HangarScreens::kPlaneScreenTag;

    // Declares what the screen draws; create builds it.
    SelectPlaneLayer();
    // Constructed, added to `parent` at `z`, its files loaded and built; null on failure. The
    // float is accepted for the hub's sake and has no effect.
    static SelectPlaneLayer* create(engine::Node* parent, int z, float unused);

    bool init() override;

    // Hides the list and shows `plane`'s details in its place.
    void showPlaneDetails(Plane* plane);
    // Back from the details to the list; from the list back to the hub, or on to the level
    // selection when the hub was opened to show this screen.
    void backMenuClickCallback(engine::Ref* sender);
    void refreshGoldAndDiamond() override;

    bool getIsShowPlaneItem() const { return isShowPlaneItem_; }
    SelectPlaneTableView* getTableView() const { return tableView_; }
    PlaneDetailSprite* getPlaneDetail() const { return planeDetail_; }
    MISprite* getTitleSprite() const { return title_; }
    IconTextWidthBG* getGoldBar() const { return goldBar_; }
    IconTextWidthBG* getDiamondBar() const { return diamondBar_; }
    engine::MenuItem* getBackItem() const { return backItem_; }
    const engine::Rect& getTableBounds() const { return tableBounds_; }

private:
    void declareResources();
    void setTitle(const char* image);
    GameMenuLayer* hub() const;

    engine::Rect tableBounds_;
    engine::Rect titleBounds_;
    bool isShowPlaneItem_ = false;
    // Children.
    SelectPlaneTableView* tableView_ = nullptr;
    PlaneDetailSprite* planeDetail_ = nullptr;
    MISprite* title_ = nullptr;
    IconTextWidthBG* goldBar_ = nullptr;
    IconTextWidthBG* diamondBar_ = nullptr;
    engine::MenuItem* backItem_ = nullptr;
};
