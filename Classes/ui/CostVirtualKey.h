#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "mi/MINode.h"

class MILabelAtlas;
class MIMenuItemImage;
class MISprite;

// A priced button of the plane details: the button image, the currency icon at its left edge, the
// price and a caption saying what it does.
class CostVirtualKey : public MINode {
public:
    enum Kind { kKindCharge = 0, kKindLevelUp = 1, kKindBuy = 2 };
    static constexpr engine::Color3B kDisabledTint{110, 110, 110};

    // Pressing the button calls `target` with the button's image item.
    static CostVirtualKey* create(const engine::Rect& bounds, engine::Node* parent, int z, int cost, bool gold,
                                  engine::MenuItem::Callback target, int kind);

    int getKind() const { return kind_; }
    int getCost() const { return cost_; }
    void setCost(int cost);
    bool getIsGold() const { return gold_; }
    // Switches the icon between gold and diamonds.
    void setIsGold(bool gold);
    // Presses are ignored while disabled.
    void setEnabled(bool enabled);
    bool isEnabled() const;

    MIMenuItemImage* getMenuItemImage() const { return item_; }
    MISprite* getIconSprite() const { return icon_; }
    MILabelAtlas* getGoldLable() const { return label_; }
    MISprite* getTypeText() const { return caption_; }

protected:
    CostVirtualKey(int cost, bool gold, int kind) : kind_(kind), cost_(cost), gold_(gold) {}

private:
    void build(engine::MenuItem::Callback target);
    void createIcon();
    static void tint(engine::Node* node, const engine::Color3B& colour);

    int kind_;
    int cost_;
    bool gold_;
    MIMenuItemImage* item_ = nullptr;  // in a menu of this node
    MISprite* icon_ = nullptr;         // children
    MILabelAtlas* label_ = nullptr;
    MISprite* caption_ = nullptr;
};
