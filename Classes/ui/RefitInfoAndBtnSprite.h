#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class MenuItem;
}

class Barbette;
class MILabelAtlas;
class MISprite;

// The refit screen's one control: a button with the price of the next refit and its currency.
// Pressing it asks the refit screen (its parent) to refit.
class RefitInfoAndBtnSprite : public MINode {
public:
    // `shownLevel` is the current barbette level + 1 (1 to 5); `bounds` in fractions of `parent`.
    static RefitInfoAndBtnSprite* create(int shownLevel, const engine::Rect& bounds, engine::Node* parent, int z);

    // After a refit: the new current barbette, its diamond price and the diamond icon.
    void refreshLabelNum(Barbette* barbette);
    void reiftButtonClickCallback(engine::Ref* sender);
    ~RefitInfoAndBtnSprite() override;

    Barbette* getCurrentBarbertte() const { return barbette_.get(); }
    void setCurrentBarbertte(Barbette* barbette);
    MISprite* getIconSprite() const { return icon_; }
    MILabelAtlas* getLevelUpGoldLabel() const { return price_; }
    engine::MenuItem* getButton() const { return button_; }

protected:
    explicit RefitInfoAndBtnSprite(Barbette* barbette);

private:
    void build();
    void setIcon(const char* image);

    engine::RefPtr<Barbette> barbette_;
    engine::Rect iconBounds_;
    // Children.
    engine::MenuItem* button_ = nullptr;
    MILabelAtlas* price_ = nullptr;
    MISprite* icon_ = nullptr;
};
