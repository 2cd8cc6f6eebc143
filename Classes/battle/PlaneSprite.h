#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "mi/MINode.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
class Sprite;
}  // namespace engine
class MIIconText;
class MILabelAtlas;
class Plane;

// The support plane: its picture with the energy and experience display above it, and its
// skill. In a battle (animated) it hovers and runs its propeller or jet flame; the wind and the
// single-colour world are run by the battle, the lightning sweep by the plane itself. The hangar
// shows it still.
class PlaneSprite : public MINode {
public:
    // Plane types and their skills.
    enum Type { kTypeWind = 0, kTypeSingleColor = 1, kTypeLightning = 2, kTypeNoSkill = 3 };
    // Experience points per energy point, and the most energy a plane holds.
    static constexpr int kExperiencePerEnergy = 150;
    static constexpr int kMaxEnergy = 9;

    static PlaneSprite* create(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int zOrder,
                               bool animated);

    using MINode::init;
    virtual bool init(bool animated);
    void onExit() override;

    virtual bool getIsShowingSkill() const { return isShowingSkill_; }
    virtual void setIsShowingSkill(bool value) { isShowingSkill_ = value; }
    virtual engine::Sprite* getPlaneImage() const { return planeImage_; }
    virtual void setPlaneImage(engine::Sprite* sprite) { planeImage_ = sprite; }
    virtual engine::Sprite* getLightingSprite() const { return lightingSprite_; }
    virtual void setLightingSprite(engine::Sprite* sprite) { lightingSprite_ = sprite; }
    virtual engine::Sprite* getExplodeSprite() const { return explodeSprite_; }
    virtual void setExplodeSprite(engine::Sprite* sprite) { explodeSprite_ = sprite; }
    virtual const engine::Vec2& getLightHeadPos() const { return lightHeadPos_; }
    virtual void setLightHeadPos(const engine::Vec2& pos) { lightHeadPos_ = pos; }
    virtual const engine::Vec2& getLightTailPos() const { return lightTailPos_; }
    virtual void setLightTailPos(const engine::Vec2& pos) { lightTailPos_ = pos; }
    virtual engine::ProgressTimer* getEnergyProgerssTimer() const { return energyBar_; }
    virtual void setEnergyProgerssTimer(engine::ProgressTimer* bar) { energyBar_ = bar; }
    virtual MILabelAtlas* getEnergyNumLabel() const { return energyLabel_; }
    virtual void setEnergyNumLabel(MILabelAtlas* label) { energyLabel_ = label; }
    Plane* getPlane() const { return plane_.get(); }
    void setPlane(Plane* plane);

    // Shows the picture and the profile's energy, experience and level of the plane.
    void refresh();
    // Spends one energy point on the plane's skill; nothing while a skill runs, without energy,
    // or for a plane without a skill.
    void showSkill();
    void showWindSkill();
    void showSingleColorWorld();
    // The lightning sweep: from the plane down to a tail that sweeps to 95 % of the width over
    // the skill's duration, hurting every monster it has passed.
    void showColorfullWorld();
    void lightingGrowSchedule(float dt);
    void skillShowEndSchedule(float dt);
    // Ends a running sweep at once (sound, lightning, explosion) and clears isShowingSkill.
    void endSkill();
    // Hovers up and down for ever.
    void planeShake();
    // The propeller or jet flame again after a restart.
    void replay();

    // The profile's values of the plane (0 without a plane of the profile's lists).
    int getEnergy() const;
    int getExperience() const;
    int getLevel() const;
    bool isSweeping() const { return sweeping_; }
    int getSkillSoundId() const { return skillSoundId_; }
    engine::Sprite* getPropeller() const { return propeller_; }
    engine::ParticleSystem* getJetFlame() const { return jetFlame_.get(); }
    MILabelAtlas* getExperienceLabel() const { return experienceLabel_; }
    MIIconText* getLevelIcon() const { return levelIcon_; }
    engine::Sprite* getEnergyBarBackground() const { return energyBarBackground_; }
    engine::Sprite* getLightingIcon() const { return lightingIcon_; }

protected:
    explicit PlaneSprite(Plane* plane);

private:
    int planeId() const;
    void startPropeller();
    void createJetFlame();

    engine::RefPtr<Plane> plane_;
    bool animated_ = false;
    bool isShowingSkill_ = false;
    bool sweeping_ = false;
    int skillSoundId_ = -1;
    float lightingBaseScale_ = 1.f;
    engine::Vec2 lightHeadPos_;
    engine::Vec2 lightTailPos_;
    // Children of the plane.
    engine::Sprite* planeImage_ = nullptr;
    engine::Sprite* energyBarBackground_ = nullptr;
    engine::ProgressTimer* energyBar_ = nullptr;
    MILabelAtlas* experienceLabel_ = nullptr;
    MIIconText* levelIcon_ = nullptr;
    engine::Sprite* lightingIcon_ = nullptr;
    MILabelAtlas* energyLabel_ = nullptr;
    engine::Sprite* propeller_ = nullptr;
    // A child while it burns; it removes itself when finished.
    engine::RefPtr<engine::ParticleSystem> jetFlame_;
    // Children of the battle layer during the sweep.
    engine::Sprite* lightingSprite_ = nullptr;
    engine::Sprite* explodeSprite_ = nullptr;
};
