#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"
#include "ui/HangarScreens.h"

class CostVirtualKey;
class GameMenuLayer;
class MIMenuItemImage;
class Plane;
class PropTableView;
class RightPropTableView;
class SelectPlaneLayer;

// One plane's details on the plane screen: its picture on the booth, what its level does to the
// props, and the buttons that buy it, raise its level, charge its energy and equip or unequip it.
// Prices are confirmed in the hub's message boxes; the hub then calls the confirmed action here.
// Every change of money or equipment is saved at once.
class PlaneDetailSprite : public MINode, public PlaneDetailActions {
public:
    static constexpr int kTag = HangarScreens::kPlaneDetailTag;
    static constexpr int kMaxPlaneLevel = 20;
    static constexpr int kEnergyOnPurchase = 3;

    // `bounds` in fractions of `parent` (the plane screen), which the details are added to at `z`.
    static PlaneDetailSprite* create(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int z);

    // Presses: each checks the player's money and asks the hub for a confirmation (or its offer
    // to exchange diamonds for gold when gold is short).
    void menuBuyClickCallback(engine::Ref* sender);
    void menuPlaneLevelUpClickCallback(engine::Ref* sender);
    void menuChargeEnergyClickCallback(engine::Ref* sender);
    void menuEquipedClickCallback(engine::Ref* sender);
    void menuDischargedClickCallback(engine::Ref* sender);

    // Confirmed actions. Each checks again that it can be paid and is still possible (a stale
    // confirmation changes nothing) and saves the profile.
    void buyPlane() override;
    void levelUp() override;
    void chaegeEnergy() override;
    ~PlaneDetailSprite() override;

    Plane* getPlane() const { return plane_.get(); }
    PropTableView* getPropTable() const { return propTable_; }
    RightPropTableView* getNextLevelTable() const { return nextLevelTable_; }
    engine::Node* getPlanePicture() const { return picture_; }
    CostVirtualKey* getChargeButton() const { return chargeButton_; }
    CostVirtualKey* getLevelUpButton() const { return levelUpButton_; }
    CostVirtualKey* getBuyButton() const { return buyButton_; }
    MIMenuItemImage* getEquipItem() const { return equipItem_; }
    // Whether the equip item now unequips (this plane is the equipped one).
    bool isEquipItemUnequip() const { return equipItemUnequips_; }

protected:
    explicit PlaneDetailSprite(Plane* plane);

private:
    void build();
    void buildLeftColumn(float costWidth, float equipWidth);
    void buildMiddleColumn();
    void buildRightColumn(float costWidth);

    SelectPlaneLayer* screen() const;
    GameMenuLayer* hub() const;
    bool isOwned() const;
    int level() const;
    int energy() const;

    void refreshPicture();
    void refreshMoney();
    // The equip item for the plane's state: unequip for the equipped plane, equip for another
    // owned one, hidden for a plane not owned.
    void refreshEquipItem();
    // The charge price and its currency for the plane's energy.
    void refreshChargeButton();
    void askForGold();

    engine::RefPtr<Plane> plane_;
    engine::Rect pictureBounds_;
    // Children.
    engine::Node* picture_ = nullptr;
    PropTableView* propTable_ = nullptr;
    RightPropTableView* nextLevelTable_ = nullptr;
    CostVirtualKey* chargeButton_ = nullptr;
    CostVirtualKey* levelUpButton_ = nullptr;
    CostVirtualKey* buyButton_ = nullptr;
    MIMenuItemImage* equipItem_ = nullptr;  // in a menu of this node
    bool equipItemUnequips_ = false;
};
