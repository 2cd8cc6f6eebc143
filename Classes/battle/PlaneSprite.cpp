/*
 * Draws a plane with its energy display and runs its skill. Energy, experience and level are read
 * from Profile's static arrays by plane id, so the sprite holds no copy and refresh() must follow
 * a change to show it. showSkill() spends one energy, then either hands the effect to the parent
 * GameMainLayer or, for the lightning type, runs a sweep here: showColorfullWorld() starts it,
 * lightingGrowSchedule() moves it and damages monsters, and endSkill() clears it. isShowingSkill_
 * bars a second skill while one is running.
 */
#include "battle/PlaneSprite.h"

#include <cmath>
#include <cstdio>

#include "battle/BattleNodes.h"
#include "battle/BattleSound.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Array.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MIIconText.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIProgressTimer.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kSweepSound = "plane_skill_sound_3.mp3";
// Seconds between sweep steps. It is both the schedule's interval and the divisor for the number
// of steps, so the tip's pace follows the skill's duration.
constexpr float kSweepStep = 0.2f;
constexpr int kSweepDamage = 50;
constexpr double kPi = 3.14159265358979323846;
// Child z-orders inside the plane: the jet flame under the picture, the display over it.
constexpr int kZFlame = 0;
constexpr int kZImage = 1;
constexpr int kZDisplay = 2;

// Null when the plane stands outside a battle, for instance under another kind of parent; the
// skills then end at once.
GameMainLayer* battleOf(const engine::Node* node)
{
    return dynamic_cast<GameMainLayer*>(node ? node->getParent() : nullptr);
}

// Two 32-bit ints of up to 11 characters, the slash and the terminator need 24 bytes, so the
// buffer cannot cut the text short.
std::string experienceText(int experience)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", experience, PlaneSprite::kExperiencePerEnergy);
    return text;
}

}  // namespace

PlaneSprite::PlaneSprite(Plane* plane) : plane_(plane) {}

PlaneSprite* PlaneSprite::create(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int zOrder,
                                 bool animated)
{
    return battle::finishCreate(new PlaneSprite(plane), bounds, parent, zOrder,
                                [animated](PlaneSprite& sprite) { return sprite.init(animated); });
}

// Changes the record only; the picture and numbers follow at the next refresh().
void PlaneSprite::setPlane(Plane* plane)
{
    plane_.reset(plane);
}

// The one gate to the Profile arrays: no plane or an id outside 0 to kPlaneCount - 1 gives -1,
// which the getters turn into 0 and showSkill() into a refusal.
int PlaneSprite::planeId() const
{
    const int id = plane_ ? plane_->getId() : -1;
    return id >= 0 && id < Profile::kPlaneCount ? id : -1;
}

int PlaneSprite::getEnergy() const
{
    const int id = planeId();
    return id < 0 ? 0 : Profile::s_planeEnergy[id];
}

int PlaneSprite::getExperience() const
{
    const int id = planeId();
    return id < 0 ? 0 : Profile::s_planeEx[id];
}

int PlaneSprite::getLevel() const
{
    const int id = planeId();
    return id < 0 ? 0 : Profile::s_planeLevel[id];
}

// Fails without a plane record, as everything below depends on its type and image. The display is
// built only for a plane with a skill, which is why refresh() checks each part for null.
bool PlaneSprite::init(bool animated)
{
    if (!MINode::init() || !plane_) return false;
    animated_ = animated;
    const int type = plane_->getType();
    planeImage_ = MISprite::create(plane_->getImage(), engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, kZImage, true);

    if (type != kTypeNoSkill) {
        const float e = Utils::getRatioHeight("plane_energy_bar.png", 0.7f, this);
        const float i = Utils::getRatioHeight("icon_lighting.png", 0.21f, this);
        // Heights are fractions of the plane's own, so 1 is its top edge. With e = 0.1 the bar is
        // centred at 1.05 and spans 1.0 to 1.1, just above the plane; the level icon is then
        // centred at 1.2.
        float y = 1.f + e / 2.f;
        const engine::Rect bar(0.5f, y, 0.7f, e);
        energyBarBackground_ = MISprite::create("plane_energy_bar_bg.png", bar, this, kZDisplay, true);
        energyBar_ = MIProgressTimer::create("plane_energy_bar.png", bar, kZDisplay, this,
                                             engine::ProgressTimerType::Bar, engine::Vec2(1.f, 0.f),
                                             engine::Vec2(0.f, 0.5f), true);
        // initStatic sets the digit atlas for the label created next, so each of these calls has
        // to stay ahead of its own create.
        MILabelAtlas::initStatic("prop_time_num_2.png", 47, 98, 37);
        experienceLabel_ = MILabelAtlas::create(experienceText(getExperience()), engine::Rect(0.5f, y, 0.175f, 1.5f * e),
                                                kZDisplay, this, 1, 1, true);
        y += 1.5f * e;
        MILabelAtlas::initStatic("num.png", 47, 80, 37);
        levelIcon_ = MIIconText::create("plane_level_icon.png", getLevel(), engine::Rect(0.5f, y, 0.35f, 1.5f * e), this,
                                        kZDisplay, MINumberToStringModeCount, MIIconText::LABEL_ATLAS, true);
        lightingIcon_ = MISprite::create("icon_lighting.png", engine::Rect(0.15f, y + e / 3.f, 0.21f, i), this,
                                         kZDisplay, true);
        MILabelAtlas::initStatic("plane_energy_num.png", 47, 72, '0');
        energyLabel_ = MILabelAtlas::create(getEnergy(), engine::Rect(0.15f, y + e / 3.f + i / 3.f, 0.147f, i),
                                            kZDisplay, this, MINumberToStringModeCount, 1, 1, true);
    }

    if (type == kTypeWind) {
        const float h = Utils::getRatioFrameHeight("propeller_0.png", 0.8f, this);
        propeller_ = MISprite::createWithSpriteFrameName(
            "propeller_0.png", engine::Rect(0.537931f, 0.859375f, 0.8f, h), this, kZDisplay, true);
    }
    if (animated) {
        createJetFlame();
        startPropeller();
        planeShake();
    }
    refresh();
    return true;
}

// Only the single-colour and lightning types have a flame; the offsets are fractions of the
// plane's size. Calling it again replaces the old flame.
void PlaneSprite::createJetFlame()
{
    if (!plane_) return;
    const int type = plane_->getType();
    const char* file = nullptr;
    engine::Vec2 at;
    const engine::Size size = getContentSize();
    if (type == kTypeSingleColor) {
        file = "particleFire2.plist";
        at = engine::Vec2(0.0896552f * size.width, 0.484375f * size.height);
    } else if (type == kTypeLightning) {
        file = "particleFire.plist";
        at = engine::Vec2(0.137931f * size.width, 0.421875f * size.height);
    }
    if (!file) return;
    // The flame may have left the plane by itself when it finished, so its parent is checked
    // first; jetFlame_ keeps the object valid until then.
    if (jetFlame_ && jetFlame_->getParent()) jetFlame_->removeFromParentAndCleanup(true);
    jetFlame_.reset(engine::ParticleSystem::create(file));
    if (!jetFlame_) return;
    jetFlame_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    jetFlame_->setPosition(at);
    jetFlame_->setAutoRemoveOnFinish(true);
    addChild(jetFlame_.get(), kZFlame);
}

// Old actions are stopped first so that a replay does not run two frame animations on one
// propeller.
void PlaneSprite::startPropeller()
{
    if (!propeller_) return;
    propeller_->stopAllActions();
    if (engine::Action* spin = battle::framesForever("propeller_%d.png", 5, 0.02f)) propeller_->runAction(spin);
}

// Rises an eighth of the height in one second and sinks by the same amount in the next, so a plane
// 80 high moves 10 units and ends each cycle where it began.
void PlaneSprite::planeShake()
{
    const float rise = getContentSize().height / 8.f;
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(1.f, engine::Vec2(0.f, rise)), engine::MoveBy::create(1.f, engine::Vec2(0.f, -rise)))));
}

// Leaves planeShake() out: its action repeats forever, and a second one would add to the movement.
void PlaneSprite::replay()
{
    createJetFlame();
    startPropeller();
}

void PlaneSprite::refresh()
{
    if (!plane_) return;
    if (planeImage_) {
        engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(plane_->getImage());
        // A texture that is not in the cache leaves the old picture in place. A new one may differ
        // in size, so its whole area is selected and the sprite fitted to the plane again.
        if (texture && texture != planeImage_->getTexture()) {
            planeImage_->setTexture(texture);
            const engine::Size size = texture->getContentSize();
            planeImage_->setTextureRect(engine::Rect(0.f, 0.f, size.width, size.height));
            Utils::setBounds(0.5f, 0.5f, 1.f, 1.f, planeImage_, this);
        }
    }
    const int type = plane_->getType();
    const bool display = type != kTypeNoSkill;
    const int experience = getExperience();
    if (energyBar_) {
        // Progress towards the next energy: a quarter of kExperiencePerEnergy fills 25 % of the
        // bar.
        energyBar_->setPercentage(100.f * static_cast<float>(experience) / static_cast<float>(kExperiencePerEnergy));
        energyBar_->setVisible(display);
    }
    if (energyBarBackground_) energyBarBackground_->setVisible(display);
    if (energyLabel_) {
        energyLabel_->setNum(getEnergy());
        energyLabel_->setVisible(display);
    }
    if (experienceLabel_) {
        experienceLabel_->setString(experienceText(experience));
        experienceLabel_->setVisible(display);
    }
    if (levelIcon_) {
        levelIcon_->setLabelNumber(getLevel());
        levelIcon_->setVisible(display);
    }
    if (lightingIcon_) lightingIcon_->setVisible(display);
    if (propeller_) propeller_->setVisible(type == kTypeWind);
}

// Refuses while a skill is running, without energy, or for a type outside the range from kTypeWind
// to kTypeLightning, so the order of those constants matters. The spent energy is saved before the
// effect starts. isShowingSkill_ is set before the switch because the skill methods clear it again
// when they cannot start.
void PlaneSprite::showSkill()
{
    if (isShowingSkill_ || !plane_) return;
    const int id = planeId();
    const int type = plane_->getType();
    // A plane without a skill spends nothing.
    if (id < 0 || Profile::s_planeEnergy[id] <= 0 || type < kTypeWind || type > kTypeLightning) return;
    Profile::s_planeEnergy[id] -= 1;
    if (Profile* profile = Profile::sharedProfile()) profile->save();
    refresh();
    isShowingSkill_ = true;
    GameMainLayer* layer = battleOf(this);
    switch (type) {
        case kTypeWind:
            showWindSkill();
            if (layer) layer->stunBoss();
            break;
        case kTypeSingleColor:
            showSingleColorWorld();
            if (layer) layer->stunBoss();
            break;
        default: showColorfullWorld(); break;
    }
}

// The battle plays the effect. With no battle the flag is cleared here, or the plane could never
// use a skill again.
void PlaneSprite::showWindSkill()
{
    if (GameMainLayer* layer = battleOf(this)) {
        layer->showPlaneWindSkill();
    } else {
        isShowingSkill_ = false;
    }
}

void PlaneSprite::showSingleColorWorld()
{
    if (GameMainLayer* layer = battleOf(this)) {
        layer->showPlaneSingleColorWorld();
    } else {
        isShowingSkill_ = false;
    }
}

// Starts the lightning sweep. Both sprites are children of the battle and placed in its
// coordinates, so they stay put while the plane bobs, and they have to be removed by endSkill().
void PlaneSprite::showColorfullWorld()
{
    GameMainLayer* layer = battleOf(this);
    if (!layer || !plane_) {
        isShowingSkill_ = false;
        return;
    }
    // Clears whatever an earlier sweep left. This also resets isShowingSkill_, hence the next
    // line.
    endSkill();
    isShowingSkill_ = true;
    const engine::Size field = layer->getContentSize();
    // The sprite bounds below divide by both dimensions.
    if (field.width <= 0.f || field.height <= 0.f) {
        isShowingSkill_ = false;
        return;
    }
    sweeping_ = true;
    skillSoundId_ = battle::playLoop(kSweepSound);

    const engine::Vec2 at = getPosition();
    // The head stays at the plane while the tail, a third of the field lower, travels right.
    lightHeadPos_ = engine::Vec2(at.x + getContentSize().width / 3.f, at.y);
    lightTailPos_ = engine::Vec2(lightHeadPos_.x + 10.f, at.y - field.height / 3.f);

    lightingSprite_ = MISprite::createWithSpriteFrameName(
        "plane_skill_1_0.png",
        engine::Rect(lightHeadPos_.x / field.width, lightHeadPos_.y / field.height, 0.08f, 1.f / 3.f), layer,
        getZOrder() - 1, true);
    if (lightingSprite_) {
        // Anchored at the middle of its top edge, the bolt hangs from the head and turns about it.
        lightingSprite_->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        lightingSprite_->setPosition(lightHeadPos_);
        lightingBaseScale_ = lightingSprite_->getScaleY();
        if (engine::Action* flicker = battle::framesForever("plane_skill_1_%d.png", 8, 0.125f))
            lightingSprite_->runAction(flicker);
    }
    const float h = Utils::getRatioFrameHeight("explode_0.png", 0.3f, layer);
    explodeSprite_ = MISprite::createWithSpriteFrameName(
        "explode_0.png", engine::Rect(lightTailPos_.x / field.width, lightTailPos_.y / field.height, 0.3f, h), layer,
        getZOrder() + 35, true);
    if (explodeSprite_) {
        if (engine::Action* burst = battle::framesForever("explode_%d.png", 7, 1.f / 14.f)) explodeSprite_->runAction(burst);
    }
    schedule(&PlaneSprite::lightingGrowSchedule, kSweepStep);
    scheduleOnce(&PlaneSprite::skillShowEndSchedule, plane_->getSkillDuationTime());
}

// One step of the sweep: moves the tail, stretches the bolt to it, damages the monsters it has
// reached and stuns a boss near it.
void PlaneSprite::lightingGrowSchedule(float)
{
    GameMainLayer* layer = battleOf(this);
    if (!layer || !plane_) return;
    const float width = layer->getContentSize().width;
    const float duration = plane_->getSkillDuationTime();
    const float steps = duration / kSweepStep;
    // With a duration of 2 s there are 10 steps; for a head at 200 in a field 1000 wide, each
    // moves the tail 750 / 10 = 75.
    if (steps > 0.f) lightTailPos_.x += (0.95f * width - lightHeadPos_.x) / steps;

    const float drop = lightHeadPos_.y - lightTailPos_.y;
    if (lightingSprite_ && drop > 0.f) {
        // The unstretched bolt spans the drop alone. With a drop of 300 and a tail 400 to the
        // right, the distance is 500, so the scale grows by 5/3 and the bolt turns by about -53
        // degrees.
        lightingSprite_->setScaleY(lightingBaseScale_ * lightHeadPos_.distance(lightTailPos_) / drop);
        lightingSprite_->setRotation(
            -static_cast<float>(std::atan((lightTailPos_.x - lightHeadPos_.x) / drop) * 180.0 / kPi));
    }
    if (explodeSprite_) explodeSprite_->setPosition(lightTailPos_);

    engine::Array* inView = layer->getMonsterInViewArray();
    // Damage and removal are separate passes, since killing inside this loop would change the
    // array being walked. Everything left of the tip is hit again at each step: a monster with 100
    // life changes colour at the first and dies at the second.
    for (engine::Ref* item : *inView) {
        auto* monster = static_cast<MonsterSprite*>(item);
        if (monster->getPositionX() <= lightTailPos_.x + monster->boundingBox().size.width / 2.f)
            monster->reduceLife(kSweepDamage);
    }
    // Each kill leaves the list, so the next monster moves up into the same place.
    for (std::size_t i = 0; i < inView->count();) {
        auto* monster = static_cast<MonsterSprite*>(inView->objectAtIndex(i));
        if (monster->getIsDead()) {
            layer->killMonster(monster, 1);
        } else {
            ++i;
        }
    }
    const float explosionWidth = explodeSprite_ ? explodeSprite_->boundingBox().size.width : 0.f;
    layer->stunBossNear(lightTailPos_, explosionWidth);
}

void PlaneSprite::skillShowEndSchedule(float)
{
    endSkill();
}

// Called by the timer, by onExit() and before a new sweep, so it copes with sprites that were
// never created. The pointers are cleared because removal may destroy the sprites.
void PlaneSprite::endSkill()
{
    battle::stopLoop(skillSoundId_);
    unschedule(&PlaneSprite::lightingGrowSchedule);
    unschedule(&PlaneSprite::skillShowEndSchedule);
    if (lightingSprite_) lightingSprite_->removeFromParentAndCleanup(true);
    if (explodeSprite_) explodeSprite_->removeFromParentAndCleanup(true);
    lightingSprite_ = nullptr;
    explodeSprite_ = nullptr;
    sweeping_ = false;
    isShowingSkill_ = false;
}

void PlaneSprite::onExit()
{
    // A plane taken off the field takes its sweep with it: no loop or lightning is left behind.
    if (sweeping_) endSkill();
    MINode::onExit();
}
