#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
}

// One step of the recipe strip: the intensity key and the colour key of one channel, then a
// plus or an equals sign.
class GuideCellSprite : public MINode {
public:
    enum Sign { kPlus = 0, kEqual = 1 };
    enum Key { kRed = 0, kGreen = 1, kBlue = 2 };
    enum Intensity { kNoIntensity = -1, kLightKey = 0, kDarkKey = 1 };

    // `color` keeps only the cell's own channel; its value picks the light key (167 and above)
    // or the dark key.
    static GuideCellSprite* create(int sign, int key, const engine::Color3B& color, const engine::Rect& bounds,
                                   engine::Node* parent, int zOrder);

    int getSign() const { return sign_; }
    int getKey() const { return key_; }
    int getIntensity() const { return intensity_; }
    engine::Sprite* getIntensitySprite() const { return intensitySprite_; }
    engine::Sprite* getKeySprite() const { return keySprite_; }
    engine::Sprite* getSignSprite() const { return signSprite_; }

private:
    GuideCellSprite(int sign, int key, const engine::Color3B& color);
    void build();

    int sign_;
    int key_;
    int intensity_ = kNoIntensity;
    engine::Sprite* intensitySprite_ = nullptr;  // children
    engine::Sprite* keySprite_ = nullptr;
    engine::Sprite* signSprite_ = nullptr;
};
