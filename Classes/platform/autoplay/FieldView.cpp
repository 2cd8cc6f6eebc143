#include "platform/autoplay/FieldView.h"

#include "battle/BarbetteSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "engine/base/Array.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/ToturialPopupLayer.h"

namespace autoplay {

namespace {

void addMonsters(engine::Array* list, bool showcase, engine::Size field, std::vector<SeenMonster>& out)
{
    if (!list) return;
    for (engine::Ref* item : *list) {
        auto* monster = dynamic_cast<MonsterSprite*>(item);
        if (!monster || monster->getIsDead() || !monster->isVisible()) continue;
        SeenMonster seen;
        seen.who = monster;
        seen.at = engine::Vec2(monster->getPositionX() / field.width, monster->getPositionY() / field.height);
        seen.width = monster->getContentSize().width * monster->getScaleX() / field.width;
        seen.color = monster->getColor();
        seen.showcase = showcase;
        out.push_back(seen);
    }
}

}  // namespace

void FieldView::read(GameMainLayer& battle)
{
    monsters.clear();
    dialog = nullptr;
    pause = nullptr;
    tutorial = nullptr;
    const engine::Size field = battle.getContentSize();
    if (field.width <= 0.f || field.height <= 0.f) return;
    addMonsters(battle.getNewColorMonsterArray(), true, field, monsters);
    addMonsters(battle.getMonsterInViewArray(), false, field, monsters);

    const BarbetteSprite* barbette = battle.getBarbetteSprite();
    chaosType = barbette && barbette->getIsImmnueChaos() ? 0 : battle.getChaosType();
    turret = barbette ? barbette->getColor() : engine::Color3B{};
    turretReleased = !barbette || barbette->getIsReleased();
    inputOff = battle.getIsShowingDiaOrPause();
    gameOver = battle.getIsGameOver();
    dialog = battle.getDialogsBoxLayer();
    for (engine::Node* child : battle.getChildren()) {
        if (auto* p = dynamic_cast<GamePausePopupLayer*>(child)) pause = p;
        if (auto* t = dynamic_cast<ToturialPopupLayer*>(child)) tutorial = t;
    }
}

}  // namespace autoplay
