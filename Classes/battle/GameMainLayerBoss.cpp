// The battle's side of the boss: its entry beyond the right edge and the shots it takes.
#include "battle/BossSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/PlaneSprite.h"
#include "data/Boss.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "data/Wave.h"
#include "engine/base/Log.h"

namespace {

// Brings the wave's boss into the battle as a tagged child of the layer and passes shots on to it.
// createBoss unschedules itself first, so one scheduling gives one run; it then takes the boss id
// from the current wave and places the sprite just off screen. shootBoss finds the boss by its
// tag, so a shot with no boss present does nothing.
struct BossBox {
    float width;
    float aspect;  // height / width of its art
};

bool bossBoxFor(int kind, BossBox& out)
{
    switch (kind) {
        case 0: out = {0.12f, 251.f / 224.f}; return true;
        case 1: out = {0.3f, 207.f / 253.f}; return true;
        case 2: out = {0.15f, 323.f / 205.f}; return true;
        default: return false;
    }
}

}  // namespace

void GameMainLayer::createBoss(float)
{
    unschedule(&GameMainLayer::createBoss);
    Wave* wave = level_ ? level_->getWave(currentWave_) : nullptr;
    if (!wave) return;
    const int bossId = wave->getBossId();
    BossBox box{};
    // The table lookup comes first and rejects negative ids, so bossId is a valid index when
    // s_bossState is read below.
    if (!bossBoxFor(bossId, box) || bossId >= Profile::kBossCount) {
        // A boss the game does not know cannot hold the wave back.
        engine::log("battle: wave %d names an unknown boss %d", currentWave_, bossId);
        isBossDead_ = true;
        return;
    }
    const auto record = engine::RefPtr<Boss>::adopt(new Boss(bossId));
    if (Profile::s_bossState[bossId] == 1) return;
    const engine::Size size = getContentSize();
    // Width is a fraction of the layer's width and height a fraction of its height: kind 1 on a
    // 960x640 layer gives 0.3 * 207/253 * 960/640, about 0.368.
    const float height = size.height > 0.f ? box.width * box.aspect * size.width / size.height : 0.f;
    BossSprite* boss = BossSprite::create(
        record.get(), wave->getBossSpeed(),
        engine::Rect(1.f + box.width / 2.f, barbetteBottom() + height / 2.f, box.width, height), this,
        getZOrder() + kZBoss);
    if (boss) {
        boss->setTag(kTagBoss);
    } else {
        isBossDead_ = true;
    }
}

void GameMainLayer::shootBoss(const engine::Color3B& color)
{
    if (auto* boss = dynamic_cast<BossSprite*>(getChildByTag(kTagBoss))) boss->attacted(color);
}

bool GameMainLayer::isPlaneShowingSkill() const
{
    return planeSprite_ && planeSprite_->getIsShowingSkill();
}
