#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Armature;
class Bone;
class Sprite;
struct ArmatureEvent;
}  // namespace engine

class Monster;

// One monster on the battle field: the "monster" armature tinted with its colour, walking left
// by a fraction of the field's width every frame. It enters the battle's list of monsters in view
// once it reaches the screen, can be shot from then on, and explodes when it reaches the turret
// line at 40 % of the width.
class MonsterSprite : public MINode {
public:
    // Animations of the armature, by index.
    enum Animation { kWalk = 0, kBound = 1, kDeath = 2, kBreakFree = 3 };
    static constexpr float kTurretLine = 0.4f;

    static MonsterSprite* create(Monster* monster, const engine::Rect& bounds, engine::Node* parent, int zOrder,
                                 float speed, bool isShowcase);

    bool init() override;
    ~MonsterSprite() override;

    virtual bool getSpeedCuted() const { return speedCuted_; }
    virtual void setSpeedCuted(bool value) { speedCuted_ = value; }
    virtual bool getIsStop() const { return isStop_; }
    virtual void setIsStop(bool value) { isStop_ = value; }
    virtual bool getIsInView() const { return isInView_; }
    virtual void setIsInView(bool value) { isInView_ = value; }
    virtual bool getIsDead() const { return isDead_; }
    virtual void setIsDead(bool value) { isDead_ = value; }
    virtual bool getIsSpeedCutByLight() const { return isSpeedCutByLight_; }
    virtual void setIsSpeedCutByLight(bool value) { isSpeedCutByLight_ = value; }
    virtual bool getIsSpeedCutedByWind() const { return isSpeedCutedByWind_; }
    virtual void setIsSpeedCutedByWind(bool value) { isSpeedCutedByWind_ = value; }
    virtual float getSpeed() const { return speed_; }
    virtual void setSpeed(float value) { speed_ = value; }
    virtual float getAramtureTime() const { return aramtureTime_; }
    virtual void setAramtureTime(float value) { aramtureTime_ = value; }
    virtual float getInitialSpeed() const { return initialSpeed_; }
    virtual void setInitialSpeed(float value) { initialSpeed_ = value; }
    virtual int getLife() const { return life_; }
    virtual void setLife(int value) { life_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    // The monster's own colour: what it shows and what a shot must match (it does not tint the
    // node's children the way a node colour would).
    const engine::Color3B& getColor() const override { return color_; }
    void setColor(const engine::Color3B& value) override { color_ = value; }
    virtual Monster* getMonster() const { return monster_.get(); }
    virtual void setMonster(Monster* monster);

    // Walking on: one step every frame.
    void move();
    void updatPositionSchedule(float dt);

    // Speed effects: snow halves the speed it finds and the single-colour world takes a third of
    // it; the end of either, and the wind, set the initial speed again. A bound, breaking-free or
    // dying monster stays at 0 whatever ends meanwhile, and while paused the speed is kept for
    // the resume.
    // Vines: bound (speed 0) until freed.
    void stop();
    void continueMove();
    // Snow storm: half speed and a snow cloud.
    void speedCut();
    void speedUp();
    // Single-colour world: a third of the speed.
    void speedCutedByLight();
    void recoverSpeed();
    // Wind: walks on at `speed`, never below half the creation speed.
    void resetSpeed(float speed);
    void pause();
    void resume();

    // A hit: a survivor takes another colour of its colour type.
    void reduceLife(int amount);
    void showDead();
    // Another colour of the record's colour type; the current one when its group has no other.
    engine::Color3B randomChangeColor(int colorType);
    void setMonsterArmatureColor(const engine::Color3B& color);
    // Shows the current colour on the body.
    void updateDataToUI();
    void hideShadow();

    bool getIsShowcase() const { return isShowcase_; }
    bool getIsPaused() const { return isPaused_; }
    float getMinSpeed() const { return minSpeed_; }
    engine::Armature* getArmature() const { return armature_; }
    engine::Sprite* getSnowSprite() const { return snowSprite_; }

protected:
    MonsterSprite(Monster* monster, float speed, bool isShowcase);

private:
    // Bound, breaking free or dead: no effect's end sets it walking.
    bool isHeld() const;
    // The speed now, or the one kept aside while paused.
    float currentSpeed() const;
    void setWalkingSpeed(float speed);
    // The speed after breaking free of the vines: the initial speed, halved while snowing.
    float freedSpeed() const;
    void onMovementEvent(const engine::ArmatureEvent& event);
    void playAnimation(int index);
    void setAnimationSpeedScale(float scale);
    float animationSpeedScale() const;
    // Without a body no death animation reports its end: the sprite goes on the next frame.
    void removeWithoutBody();

    static constexpr std::size_t kColoredBones = 8;

    engine::RefPtr<Monster> monster_;
    engine::Color3B color_;
    int life_ = 50;
    int level_ = 0;
    float speed_ = 0.f;
    float initialSpeed_ = 0.f;
    float minSpeed_ = 0.f;
    float aramtureTime_ = 1.f;
    bool isShowcase_ = false;
    bool isPaused_ = false;
    float savedSpeed_ = 0.f;
    bool speedCuted_ = false;
    bool isStop_ = false;
    bool isBreakingFree_ = false;
    bool isInView_ = false;
    bool isDead_ = false;
    bool isSpeedCutByLight_ = false;
    bool isSpeedCutedByWind_ = false;
    engine::Armature* armature_ = nullptr;  // child
    engine::Sprite* snowSprite_ = nullptr;  // child while slowed by snow
    std::array<engine::Bone*, kColoredBones> coloredBones_{};
    engine::Bone* shadowBone_ = nullptr;
};
