#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class Armature;
class Array;
class ProgressTimer;
class Sprite;
struct ArmatureEvent;
}  // namespace engine

class Boss;
class GameMainLayer;

// One of the three bosses walking slowly towards the turret. Kinds 0 and 1 wear one colour, kind
// 2 a real and a decoy colour on its two halves. Each shot of the right colour takes one life
// point and changes its colours, a wrong colour makes it dash forward, and kind 1 regains life.
// At the turret it attacks: each attack strips one cover, and without covers the level is lost.
// Props and plane skills can stun it.
class BossSprite : public MINode {
public:
    // Animations of the armatures, by index.
    enum Animation {
        kWalk = 0,
        kAttack = 1,
        kHitByShot = 2,
        kWin = 3,
        kDeath = 4,
        kHitByProp = 5,
        kDodge = 6,
        kHitByPlane = 7,
        kStunned = 8,
        kRecover = 9,
    };
    // What attackedByType takes.
    enum Attacker { kByProp = 1, kByPlane = 2 };
    static constexpr float kRegenerationInterval = 0.02f;
    static constexpr float kRegenerationStep = 0.01f;

    static BossSprite* create(Boss* boss, float speed, const engine::Rect& bounds, engine::Node* parent, int zOrder);

    bool init() override;
    ~BossSprite() override;

    virtual Boss* getBoss() const { return boss_.get(); }
    virtual void setBoss(Boss* boss);
    virtual int getType() const { return type_; }
    virtual void setType(int type) { type_ = type; }
    // Kinds 0 and 1: the colour to shoot; kind 2: the reference the real colour moves away from.
    const engine::Color3B& getColor() const override { return color_; }
    void setColor(const engine::Color3B& color) override { color_ = color; }
    virtual float getSpeed() const { return speed_; }
    virtual void setSpeed(float speed) { speed_ = speed; }
    virtual const engine::Color3B& getRealColor() const { return realColor_; }
    virtual void setRealColor(const engine::Color3B& color) { realColor_ = color; }
    virtual const engine::Color3B& getFakeColor() const { return fakeColor_; }
    virtual void setFakeColor(const engine::Color3B& color) { fakeColor_ = color; }
    virtual engine::Array* getPrinceTextureSpriteArray() const { return princeTextureSpriteArray_.get(); }
    virtual void setPrinceTextureSpriteArray(engine::Array* list);
    virtual engine::Armature* getBossArmature() const { return armature_; }
    virtual void setBossArmature(engine::Armature* armature) { armature_ = armature; }
    virtual float getLife() const { return life_; }
    virtual void setLife(float life) { life_ = life; }
    virtual float getMaxLife() const { return maxLife_; }
    virtual void setMaxLife(float life) { maxLife_ = life; }

    // A shot of that colour.
    void attacted(const engine::Color3B& color);
    // A prop was used (1) or a plane skill reached it (2).
    void attackedByType(int type);
    // Plays an animation unless the boss is beaten, stunned (only 8 and 9 then) or attacking.
    void showAnimationByType(int type);
    // Colours on the body and life on the bar; kind 2 puts its real colour on a new side.
    void refreash();
    // The dash after a wrong colour: half its width towards the turret, never past it.
    void shadowMove();
    float getDisToBarbette() const;
    // An unlocked colour other than `color` (`color` itself when there is no other).
    engine::Color3B getDifferentColor(const engine::Color3B& color) const;

    void updatePosSchedule(float dt);
    void regeneratesHPSchedule(float dt);
    void checkIsPlaneShowingSkillSchedule(float dt);
    void showMoveAnimationSchedule(float dt);
    void coverShowEndCallback();

    bool getIsAttacking() const { return isAttacking_; }
    bool getIsAttackPlaying() const { return isAttackPlaying_; }
    bool getIsStunned() const { return isStunned_; }
    bool getIsRegenerating() const { return isRegenerating_; }
    bool getHasStopped() const { return hasStopped_; }
    float getSavedSpeed() const { return savedSpeed_; }
    engine::ProgressTimer* getLifeBar() const { return lifeBar_; }
    engine::Sprite* getCoverSprite() const { return coverSprite_; }
    int getLifeBarMarks() const { return lifeBarMarks_; }
    // Kind 2: which half shows the real colour.
    bool isRealColorLeft() const { return realColorLeft_; }
    // The armature's name and its point in the box for a kind; null name for an unknown kind.
    static const char* armatureNameFor(int kind);
    static engine::Vec2 armaturePointFor(int kind);

protected:
    BossSprite(Boss* boss, float speed);

private:
    GameMainLayer* battle() const;
    bool isBattleBossDead() const;
    // Not stunned and not at the turret.
    bool isFree() const { return !isStunned_ && !isAttacking_; }
    void play(int index);
    void setBoneColor(const char* bone, const engine::Color3B& color);
    engine::Armature* createBody(engine::Node* parent, const engine::Vec2& point, int z);
    void buildLifeBar();
    void onMovementEvent(const engine::ArmatureEvent& event);
    void attackEnded();
    // The boss walks on after a plane skill's stun.
    void endStun();
    void dodge();
    void runCoverFrames(const char* pattern, int count, float delay, bool forever, bool hideAfter);

    engine::RefPtr<Boss> boss_;
    int type_ = 0;
    engine::Color3B color_ = engine::Color3B::black();
    engine::Color3B realColor_ = engine::Color3B::black();
    engine::Color3B fakeColor_ = engine::Color3B::black();
    float speed_ = 0.f;
    float savedSpeed_ = 0.f;
    float life_ = 0.f;
    float maxLife_ = 0.f;
    bool isAttacking_ = false;
    bool isAttackPlaying_ = false;
    bool isStunned_ = false;
    bool isRegenerating_ = false;
    bool hasStopped_ = false;
    bool realColorLeft_ = true;
    int lifeBarMarks_ = 0;
    engine::RefPtr<engine::Array> princeTextureSpriteArray_;
    engine::Armature* armature_ = nullptr;       // child
    engine::ProgressTimer* lifeBar_ = nullptr;   // child
    engine::Sprite* coverSprite_ = nullptr;      // child, kind 2 only
};
