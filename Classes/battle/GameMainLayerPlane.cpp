// The support plane in battle: the plane above the turret, its key, the battle's side of its
// skills (the wind, the single-colour world) and the scripted plane of level 6.
#include "battle/BossSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "battle/BattleNodes.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kWindImage = "plane_skill_wind.png";
// The single-colour world: dark red, the letter "r".
const engine::Color3B kSingleColor(166, 0, 0);

}  // namespace

void GameMainLayer::declarePropAndPlaneResources()
{
    // What the plane's display and the storm need beyond the list above, even when the battle
    // is the first scene of the run: the experience and level digit strips, the storm's loop.
    addUsedImageName("prop_time_num_2.png");
    addUsedImageName("num.png");
    addSoundFile("strom_sound.wav");
}

void GameMainLayer::createPlaneSprite()
{
    if (!plane_) return;
    const float p = Utils::getRatioHeight("plane_1.png", 0.2f, this);
    planeSprite_.reset(
        PlaneSprite::create(plane_.get(), engine::Rect(0.3f, 0.7f, 0.2f, p), this, getZOrder() + kZPlane, true));
    if (planeSprite_) planeSprite_->setTag(kTagPlane);
}

bool GameMainLayer::touchPlaneAt(const engine::Vec2& point)
{
    // Once the level is decided (the turret falling, say) a skill would change nothing but would
    // still cost energy, and the wind's end would set the frozen field walking again.
    if (isLevelDecided()) return false;
    if (!planeSprite_ || planeSprite_->getParent() != this || planeSprite_->getEnergy() <= 0) return false;
    if (!planeSprite_->boundingBox().containsPoint(point)) return false;
    planeSprite_->showSkill();
    return true;
}

// --- the wind ------------------------------------------------------------------------------------

void GameMainLayer::showPlaneWindSkill()
{
    const engine::Size size = getContentSize();
    const int z = getZOrder();
    if (engine::ParticleSystem* gust = engine::ParticleSystem::create("particle_fire_2.plist")) {
        gust->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        gust->setPosition(0.f, size.height / 2.f);
        gust->setDuration(1.5f);
        gust->setAutoRemoveOnFinish(true);
        addChild(gust, z + 25);
        gust->runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::FadeOut::create(1.5f)));
    }
    const float w = Utils::getRatioWidth(kWindImage, 1.f, this);
    windSprite_.reset(MISprite::create(kWindImage, engine::Rect(-w / 2.f, 0.5f, w, 1.f), this, z + kZHud, true));
    if (windSprite_) {
        const float windWidth = w * size.width;
        windSprite_->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::MoveTo::create(1.5f, engine::Vec2(size.width + windWidth / 2.f, size.height / 2.f)),
            engine::RemoveSelf::create(true)));
    }
    gamePause();
    schedule(&GameMainLayer::checkWindCllideWidthMonsterSccedule);
}

void GameMainLayer::checkWindCllideWidthMonsterSccedule(float)
{
    const float width = getContentSize().width;
    const bool gone = !windSprite_ || !windSprite_->getParent() ||
                      windSprite_->getPositionX() > width - windSprite_->boundingBox().size.width / 2.f;
    if (gone) {
        // The skill is over; the wind finishes its flight off the right edge and removes itself.
        endWind(false);
        return;
    }
    const engine::Rect box = windSprite_->boundingBox();
    for (std::size_t i = 0; i < monsterInViewArray_->count();) {
        auto* monster = static_cast<MonsterSprite*>(monsterInViewArray_->objectAtIndex(i));
        if (monster->getIsStop() || monster->getIsDead() || !box.containsPoint(monster->getPosition())) {
            ++i;
            continue;
        }
        // Blown back beyond the right edge; it walks in again from there.
        const engine::RefPtr<MonsterSprite> hold(monster);
        monsterInViewArray_->removeObjectAtIndex(i);
        monster->unschedule(&MonsterSprite::updatPositionSchedule);
        const float x = width + monster->boundingBox().size.width / 2.f;
        monster->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.5f, engine::Vec2(x, monster->getPositionY())),
            engine::CallFuncN::create([this](engine::Node* node) { NodePos(node); })));
    }
}

void GameMainLayer::NodePos(engine::Node* node)
{
    auto* monster = dynamic_cast<MonsterSprite*>(node);
    if (!monster) return;
    monster->setIsInView(false);
    monster->resetSpeed(monster->getInitialSpeed() * 0.5f);
    monster->move();
}

engine::Sprite* GameMainLayer::getWindSprite() const
{
    return windSprite_ && windSprite_->getParent() ? windSprite_.get() : nullptr;
}

void GameMainLayer::endWind(bool removeWind)
{
    if (removeWind && windSprite_ && windSprite_->getParent()) windSprite_->removeFromParentAndCleanup(true);
    if (!isScheduled(&GameMainLayer::checkWindCllideWidthMonsterSccedule)) return;
    unschedule(&GameMainLayer::checkWindCllideWidthMonsterSccedule);
    if (planeSprite_) planeSprite_->setIsShowingSkill(false);
    gameResume();
}

// --- the single-colour world ------------------------------------------------------------------------

void GameMainLayer::showPlaneSingleColorWorld()
{
    Plane* plane = planeSprite_ ? planeSprite_->getPlane() : plane_.get();
    const float duration = plane ? plane->getSkillDuationTime() : 0.f;
    singleColorWorld_.reset(MISprite::createWithSpriteFrameName(
        "plane_skill_2_0.png", engine::Rect(0.665625f, 0.4882813f, 0.6458333f, 0.4578125f), this,
        getZOrder() + kZHud, true));
    if (singleColorWorld_) {
        singleColorWorld_->setOpacity(128);
        if (engine::Action* glow = battle::framesForever("plane_skill_2_%d.png", 5, 0.2f))
            singleColorWorld_->runAction(glow);
        singleColorWorld_->runAction(
            engine::Sequence::create(engine::DelayTime::create(duration), engine::RemoveSelf::create(true)));
    }
    schedule(&GameMainLayer::changeMonstersColor2SingleColorSchedule);
    unschedule(&GameMainLayer::stopchangeMonstersColor2SingleColorSchedule);
    scheduleOnce(&GameMainLayer::stopchangeMonstersColor2SingleColorSchedule, duration);
}

void GameMainLayer::changeMonstersColor2SingleColorSchedule(float)
{
    for (engine::Ref* item : *monsterInViewArray_) {
        auto* monster = static_cast<MonsterSprite*>(item);
        monster->speedCutedByLight();
        if (monster->getColor() != kSingleColor) {
            monster->setColor(kSingleColor);
            monster->updateDataToUI();
        }
    }
}

void GameMainLayer::stopchangeMonstersColor2SingleColorSchedule(float)
{
    endSingleColorWorld();
}

void GameMainLayer::endSingleColorWorld()
{
    const bool running = isScheduled(&GameMainLayer::changeMonstersColor2SingleColorSchedule) ||
                         isScheduled(&GameMainLayer::stopchangeMonstersColor2SingleColorSchedule);
    if (!running) return;
    unschedule(&GameMainLayer::changeMonstersColor2SingleColorSchedule);
    unschedule(&GameMainLayer::stopchangeMonstersColor2SingleColorSchedule);
    if (singleColorWorld_ && singleColorWorld_->getParent()) singleColorWorld_->removeFromParentAndCleanup(true);
    singleColorWorld_ = nullptr;
    if (planeSprite_) planeSprite_->setIsShowingSkill(false);
    // The monsters keep the dark red; each one slowed returns to its speed, also one that has
    // left the view since.
    for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->recoverSpeed();
    for (engine::Ref* item : *monstersNotInViewArray_) static_cast<MonsterSprite*>(item)->recoverSpeed();
}

// --- the boss ------------------------------------------------------------------------------------

void GameMainLayer::stunBoss()
{
    if (auto* boss = dynamic_cast<BossSprite*>(getChildByTag(kTagBoss))) boss->attackedByType(BossSprite::kByPlane);
}

void GameMainLayer::stunBossNear(const engine::Vec2& point, float reach)
{
    auto* boss = dynamic_cast<BossSprite*>(getChildByTag(kTagBoss));
    if (!boss) return;
    if (boss->getPosition().distance(point) <= (boss->boundingBox().size.width + reach) / 2.f)
        boss->attackedByType(BossSprite::kByPlane);
}

void GameMainLayer::restorePlaneForRestart()
{
    Profile* profile = Profile::sharedProfile();
    const int equipped = profile ? profile->getCurrentEquipedPlane() : -1;
    Plane* own = equipped >= 0 && equipped < Profile::kPlaneCount ? Plane::getPlaneById(equipped) : nullptr;
    if (own == plane_.get() && planeSprite_ && planeSprite_->getParent() == this) {
        planeSprite_->replay();
        return;
    }
    if (planeSprite_ && planeSprite_->getParent()) planeSprite_->removeFromParentAndCleanup(true);
    planeSprite_ = nullptr;
    setPlane(own);
    // The colour practice (no level) has no plane on its field.
    if (level_) createPlaneSprite();
}

// --- the scripted plane of level 6 ---------------------------------------------------------------

void GameMainLayer::createTempPlaneById(int id)
{
    Plane* plane = Plane::getPlaneById(id);
    if (!plane) {
        engine::log("battle: no plane %d to fly in; the battle goes on without it", id);
        checkGameOverOrNextWave();
        return;
    }
    setPlane(plane);
    // The plane that leaves takes its skill with it; the wind's or the world's end would
    // otherwise clear the newcomer's busy flag in the middle of its sweep.
    endWind(true);
    endSingleColorWorld();
    if (planeSprite_) {
        planeSprite_->endSkill();
        if (planeSprite_->getParent()) planeSprite_->removeFromParentAndCleanup(true);
    }
    const engine::Size size = getContentSize();
    const float p = Utils::getRatioHeight("plane_1.png", 0.2f, this);
    planeSprite_.reset(
        PlaneSprite::create(plane, engine::Rect(-0.1f, 1.f + p / 2.f, 0.2f, p), this, getZOrder() + kZPlane, true));
    if (!planeSprite_) {
        checkGameOverOrNextWave();
        return;
    }
    planeSprite_->setTag(kTagPlane);
    // Busy from its arrival on: a touch on it meanwhile spends nothing. It hovers once it is
    // there (both would move it at once).
    planeSprite_->setIsShowingSkill(true);
    planeSprite_->stopAllActions();
    planeSprite_->runAction(engine::Sequence::create(
        engine::MoveTo::create(1.f, engine::Vec2(0.3f * size.width, 0.7f * size.height)),
        engine::CallFuncN::create([this](engine::Node* node) { tempPlaneShowEndCallback(node); })));
}

void GameMainLayer::tempPlaneShowEndCallback(engine::Node* node)
{
    checkGameOverOrNextWave();
    auto* plane = dynamic_cast<PlaneSprite*>(node);
    if (!plane || plane != planeSprite_.get()) return;
    plane->planeShake();
    // The scripted sweep spends none of the player's energy.
    plane->showColorfullWorld();
}
