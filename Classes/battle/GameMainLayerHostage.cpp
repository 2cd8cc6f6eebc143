// The battle's side of the hostages: their entry with a wave, the neutral hostage's contact with
// the monsters, and the colour-changing hostages a shot may kill.
#include "battle/BattleNodes.h"
#include "battle/GameMainLayer.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Hostage.h"
#include "data/Level.h"
#include "data/Wave.h"
#include "engine/base/Array.h"
#include "mi/util/Utils.h"

namespace {

// The colour-changing hostage's box: 0.15 of the width and this fraction of the height.
constexpr float kDiscolorHostageHeight = 0.348561f;

HostageSprite* hostageAt(const engine::Array* list, std::size_t index)
{
    return static_cast<HostageSprite*>(list->objectAtIndex(index));
}

}  // namespace

float GameMainLayer::hostageBoxHeight() const
{
    return Utils::getRatioHeight("hostage.png", kMonsterWidth, this);
}

void GameMainLayer::spawnHostages(Wave* wave)
{
    if (wave->getPirmaryHostageNum() > 0) {
        const auto record = engine::RefPtr<Hostage>::adopt(new Hostage(11, HostageSprite::kPrimary));
        const float h = hostageBoxHeight();
        HostageSprite* hostage = HostageSprite::create(
            record.get(), engine::Rect(kSpawnX, barbetteBottom() + h / 2.f, kMonsterWidth, h), this, getZOrder() + kZHostage);
        if (hostage) primaryHostageArray_->addObject(hostage);
        schedule(&GameMainLayer::checkMonsterCollideWidthPrimaryHostageSchedule, 1.f);
    }
    if (wave->getDiscolorHostageNum() > 0)
        schedule(&GameMainLayer::createDiscolorHostageSchedule, wave->getHostageCreateDuationTime());
}

void GameMainLayer::createDiscolorHostageSchedule(float)
{
    Wave* wave = level_ ? level_->getWave(currentWave_) : nullptr;
    if (!wave) {
        unschedule(&GameMainLayer::createDiscolorHostageSchedule);
        return;
    }
    ++currentDiscolorHostage_;
    const auto record = engine::RefPtr<Hostage>::adopt(new Hostage(11, HostageSprite::kDiscolor));
    HostageSprite* hostage = HostageSprite::create(
        record.get(),
        engine::Rect(kSpawnX, barbetteBottom() + kDiscolorHostageHeight / 2.f, kMonsterWidth, kDiscolorHostageHeight),
        this, getZOrder() + kZHostage);
    if (hostage) discolorHostagesArray_->addObject(hostage);
    // The count is not reset between waves, and a hostage that walks past the turret lowers it.
    if (currentDiscolorHostage_ >= wave->getDiscolorHostageNum())
        unschedule(&GameMainLayer::createDiscolorHostageSchedule);
}

void GameMainLayer::checkMonsterCollideWidthPrimaryHostageSchedule(float)
{
    for (std::size_t i = 0; i < primaryHostageArray_->count(); ++i) {
        HostageSprite* hostage = hostageAt(primaryHostageArray_.get(), i);
        // Monsters may overlap it while it walks in; only after its fall does a touch count.
        if (!hostage->getIsHostageComeIn() || hostage->getIsDead()) continue;
        const engine::Rect box = hostage->boundingBox();
        for (engine::Ref* item : *monsterInViewArray_) {
            if (!box.containsPoint(static_cast<MonsterSprite*>(item)->getPosition())) continue;
            const engine::RefPtr<HostageSprite> hold(hostage);
            hostage->setIsDead(true);
            primaryHostageArray_->removeObject(hostage);
            hostage->showDead();
            unschedule(&GameMainLayer::checkMonsterCollideWidthPrimaryHostageSchedule);
            showGameOverDialog();
            return;
        }
    }
}

void GameMainLayer::shootHostages(const engine::Color3B& color)
{
    if (color == engine::Color3B::black()) return;
    for (engine::Ref* item : *discolorHostagesArray_) {
        auto* hostage = static_cast<HostageSprite*>(item);
        if (hostage->getColor() == color) hostage->setIsDead(true);
    }
    // Each kill leaves the list, so the next hostage moves up into the same place.
    for (std::size_t i = 0; i < discolorHostagesArray_->count();) {
        HostageSprite* hostage = hostageAt(discolorHostagesArray_.get(), i);
        if (hostage->getIsDead()) {
            killHostage(hostage);
        } else {
            ++i;
        }
    }
}

void GameMainLayer::killHostage(HostageSprite* hostage)
{
    if (!hostage || !hostage->getIsDead()) return;
    const engine::RefPtr<HostageSprite> hold(hostage);
    battle::playEffect("hostage_dead_sound.wav");
    discolorHostagesArray_->removeObject(hostage);
    hostage->showDead();
    showGameOverDialog();
}

bool GameMainLayer::isHaveDeadHostage() const
{
    for (engine::Ref* item : *discolorHostagesArray_)
        if (static_cast<HostageSprite*>(item)->getIsDead()) return true;
    return false;
}
