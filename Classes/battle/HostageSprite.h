#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Armature;
class ProgressTimer;
struct ArmatureEvent;
}  // namespace engine

class GameMainLayer;
class Hostage;

// A hostage walking across the battle field from the right, drawn by the "Hostage" armature.
// The neutral one (kind 1) rushes in, falls, gets up and walks to safety at 0.3 of the width; a
// monster touching it after its fall loses the level. A colour-changing one (kind 0) takes the
// colour of a monster in view every 2 s, so a careless shot of that colour kills it; it is safe
// once it has passed the turret.
class HostageSprite : public MINode {
public:
    enum Kind { kDiscolor = 0, kPrimary = 1 };
    // Animations of the armature, by index.
    enum Animation { kGetUp = 0, kDeath = 1, kWalk = 2, kRun = 3, kFall = 4, kRelief = 5 };
    static constexpr float kBaseSpeed = 0.001f;
    static constexpr float kColorChangeInterval = 2.f;

    static HostageSprite* create(Hostage* hostage, const engine::Rect& bounds, engine::Node* parent, int zOrder);

    bool init() override;
    ~HostageSprite() override;

    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    virtual float getSpeed() const { return speed_; }
    virtual void setSpeed(float speed) { speed_ = speed; }
    virtual bool getIsDead() const { return isDead_; }
    virtual void setIsDead(bool value) { isDead_ = value; }
    virtual bool getIsStop() const { return isStop_; }
    virtual void setIsStop(bool value) { isStop_ = value; }
    virtual bool getIsSpeedCutted() const { return isSpeedCutted_; }
    virtual void setIsSpeedCutted(bool value) { isSpeedCutted_ = value; }
    virtual bool getIsHostageComeIn() const { return isHostageComeIn_; }
    virtual void setIsHostageComeIn(bool value) { isHostageComeIn_ = value; }
    virtual bool getIsHostageSafe() const { return isHostageSafe_; }
    virtual void setIsHostageSafe(bool value) { isHostageSafe_ = value; }
    // The colour a shot must avoid (not a tint of the node).
    const engine::Color3B& getColor() const override { return color_; }
    void setColor(const engine::Color3B& color) override { color_ = color; }
    virtual Hostage* getHostage() const { return hostage_.get(); }
    virtual void setHostage(Hostage* hostage);

    // Shows the colour on the body.
    void refresh();
    void showDead();
    // Snow storm: half speed once; its end brings back the base speed.
    void speedCut();
    void speedUp();
    // The end of vines: walks on when it was bound.
    void continueMove();
    // A colour of the monsters in view other than its own.
    engine::Color3B getDifferentColor(GameMainLayer* battle) const;

    void randomChangeColorSchedule(float dt);
    void updatePosSchedule(float dt);

    float getBaseSpeed() const { return baseSpeed_; }
    engine::Armature* getArmature() const { return armature_; }
    engine::ProgressTimer* getCountdownBar() const { return countdownBar_; }

protected:
    explicit HostageSprite(Hostage* hostage);

private:
    GameMainLayer* battle() const;
    void playAnimation(int index);
    void onMovementEvent(const engine::ArmatureEvent& event);
    void restartCountdown();
    void walkDiscolor(float fieldWidth);
    void walkPrimary(float fieldWidth);
    // The neutral hostage's fall at 0.8 of the width, and getting up again.
    void fall();
    // Off the left edge: out of the battle's lists and the scene.
    void leaveField();

    engine::RefPtr<Hostage> hostage_;
    int type_ = kDiscolor;
    engine::Color3B color_ = engine::Color3B::black();
    float baseSpeed_ = kBaseSpeed;
    float speed_ = kBaseSpeed;
    bool isDead_ = false;
    bool isStop_ = false;
    bool isSpeedCutted_ = false;
    bool isHostageComeIn_ = false;
    bool isHostageSafe_ = false;
    engine::Armature* armature_ = nullptr;          // child
    engine::ProgressTimer* countdownBar_ = nullptr;  // child, colour-changing hostages only
};
