#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// One on-screen key of the battle: a normal image shown while released, a touched image shown
// while pressed, and a pulsing guide ring the colour guides can show.
class VirtualKeySprite : public MINode {
public:
    static VirtualKeySprite* create(const std::string& normalImage, const std::string& touchedImage,
                                    const engine::Rect& bounds, engine::Node* parent, int zOrder);

    bool init() override;

    // The released image's texture.
    virtual engine::Texture2D* getTexture() const;
    virtual bool getIsPressed() const { return isPressed_; }
    virtual void setIsPressed(bool pressed) { isPressed_ = pressed; }

    // Hit test in the parent's space. A hit presses the key, a miss releases it.
    bool isPressed(const engine::Vec2& point);
    void press();
    void release();
    void showPress();
    void showRelease();
    void setOpacityFull();
    void setOpacityNormal();
    // One zoom pulse (none while one runs); with `showGuide` the guide ring appears too.
    void showZoomAction(bool showGuide);
    // A fresh, hidden guide ring.
    void setSingleKeyGuideAction();
    void reset();

    engine::Sprite* getTouchedSprite() const { return touchedSprite_; }
    engine::Sprite* getNormalSprite() const { return normalSprite_; }
    engine::Sprite* getGuideSprite() const { return guideSprite_; }
    bool getIsZooming() const { return isZooming_; }

protected:
    VirtualKeySprite(std::string normalImage, std::string touchedImage);

private:
    void createGuideSprite();

    std::string normalImage_;
    std::string touchedImage_;
    bool isPressed_ = false;
    bool isZooming_ = false;
    engine::Sprite* touchedSprite_ = nullptr;  // children
    engine::Sprite* normalSprite_ = nullptr;
    engine::Sprite* guideSprite_ = nullptr;
};
