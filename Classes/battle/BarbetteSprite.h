#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Sprite;
}

class Barbette;

// The player's turret: body, a container tinted with the colour being mixed, muzzle, eyes that
// react to what happens, and up to two protective covers. It stores the mixed colour channel by
// channel and fires a laser of it.
class BarbetteSprite : public MINode {
public:
    // Eye states.
    enum Brow { kBrowNormal = 0, kBrowAfraid = 1, kBrowFailed = 3, kBrowWin = 4, kBrowAttacked = 5 };

    static BarbetteSprite* create(Barbette* barbette, const engine::Rect& bounds, engine::Node* parent, int zOrder);

    bool init() override;
    ~BarbetteSprite() override;

    virtual Barbette* getBarbette() const { return barbette_.get(); }
    virtual void setBarbette(Barbette* barbette);
    // The mixed colour (not a tint of the node).
    const engine::Color3B& getColor() const override { return color_; }
    void setColor(const engine::Color3B& color) override { color_ = color; }
    virtual int getATK() const { return atk_; }
    virtual void setATK(int atk) { atk_ = atk; }
    virtual bool getIsHaveFirstCover() const { return isHaveFirstCover_; }
    virtual void setIsHaveFirstCover(bool value) { isHaveFirstCover_ = value; }
    virtual bool getIsHaveSecondCover() const { return isHaveSecondCover_; }
    virtual void setIsHaveSecondCover(bool value) { isHaveSecondCover_ = value; }
    virtual bool getIsReleased() const { return isReleased_; }
    virtual void setIsReleased(bool value) { isReleased_ = value; }
    virtual bool getIsImmnueChaos() const { return isImmnueChaos_; }
    virtual void setIsImmnueChaos(bool value) { isImmnueChaos_ = value; }

    // One channel from a colour letter ("R", "G", "B" 255; "r", "g", "b" 166); the eyes look afraid.
    void refreshColor(const std::string& letter);
    void resetColor();
    // Every channel that is on at 255.
    engine::Color3B getBrightColor() const;
    // The container shows the mixed colour.
    void refresh();

    // The laser of the mixed colour; no new laser while one is shown.
    void fire();
    void fireEndCallback(engine::Node* node);
    void refreshBrow(int state);

    bool isHaveProcted() const;
    // One cover goes (the outer one first) with a burst.
    void showProctedCoverEx();
    // Both covers back as the barbette's level gives them.
    void resetCover();
    void setCoverUnvisible();
    void coverExEndCallback(engine::Node* node);
    void setBodyRed();

    bool getIsFiring() const { return isFiring_; }
    engine::Sprite* getContainerSprite() const { return container_; }
    engine::Sprite* getBodySprite() const { return body_; }
    engine::Sprite* getFirstCoverSprite() const { return cover1_; }
    engine::Sprite* getSecondCoverSprite() const { return cover2_; }
    engine::Sprite* getLaserSprite() const { return laser_; }
    engine::Sprite* getInnerLaserSprite() const { return innerLaser_; }
    int getBrowState() const { return browState_; }

protected:
    explicit BarbetteSprite(Barbette* barbette);

private:
    void createCovers();
    engine::Sprite* createLaser(const std::string& firstFrame, const std::string& pattern, float delay,
                                const engine::Color3B& tint, float muzzleY);

    engine::RefPtr<Barbette> barbette_;
    engine::Color3B color_ = engine::Color3B::black();
    int atk_ = 50;
    bool isHaveFirstCover_ = false;
    bool isHaveSecondCover_ = false;
    bool isReleased_ = true;
    bool isFiring_ = false;
    bool isImmnueChaos_ = false;
    int browState_ = kBrowNormal;
    float coverHeight_ = 0.f;
    // Children.
    engine::Sprite* muzzle_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    engine::Sprite* container_ = nullptr;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* cover1_ = nullptr;
    engine::Sprite* cover2_ = nullptr;
    engine::Sprite* laser_ = nullptr;
    engine::Sprite* innerLaser_ = nullptr;
};
