#pragma once

#include "engine/base/Geometry.h"
#include "mi/MINode.h"

class MILabelAtlas;
class MISprite;

// A currency bar of the hangar: a glass background, the gold or diamond icon at its left and the
// player's amount in the bar digits.
class IconTextWidthBG : public MINode {
public:
    static constexpr int kTextTypeGold = 1;

    // `textType` kTextTypeGold shows gold, anything else diamonds. Shows the amount at once.
    static IconTextWidthBG* create(int textType, const engine::Rect& bounds, engine::Node* parent, int z);

    // Shows the player's gold (true) or diamonds (false).
    void refresh(bool gold);

    int getTextType() const { return textType_; }
    bool isGold() const { return textType_ == kTextTypeGold; }
    MILabelAtlas* getNumberLabel() const { return number_; }
    MISprite* getIconSprite() const { return icon_; }

protected:
    explicit IconTextWidthBG(int textType) : textType_(textType) {}

private:
    void build();

    int textType_;
    MISprite* icon_ = nullptr;       // children
    MILabelAtlas* number_ = nullptr;
};
