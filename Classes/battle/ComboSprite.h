#pragma once

#include "engine/base/Geometry.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
}
class MILabelAtlas;

// The pulsing combo badge: a background and a text of the combo's tier, and the number.
class ComboSprite : public MINode {
public:
    static ComboSprite* create(int combo, const engine::Rect& bounds, engine::Node* parent, int zOrder);

    bool init() override;

    virtual int getComboNum() const { return comboNum_; }
    virtual void setComboNum(int combo) { comboNum_ = combo; }

    // Shows the number and the images of its tier.
    void refreash();

    engine::Sprite* getBackgroundSprite() const { return background_; }
    engine::Sprite* getTextSprite() const { return text_; }
    MILabelAtlas* getNumberLabel() const { return number_; }

protected:
    explicit ComboSprite(int combo) : comboNum_(combo) {}

private:
    // Swaps the image and keeps the sprite covering the same part of the badge.
    void showImage(engine::Sprite* sprite, const char* image, const engine::Rect& bounds);

    int comboNum_ = 0;
    float textHeight_ = 0.f;
    engine::Sprite* background_ = nullptr;  // children
    engine::Sprite* text_ = nullptr;
    MILabelAtlas* number_ = nullptr;
};
