/*
 * Takes one snapshot of the battle layer for the autoplayer and stores it as plain values. The
 * read step clears the lists and popup pointers, then small helpers fill in monsters, hostages,
 * boss, props and plane, and the turret, chaos and popup state comes last. Positions and widths
 * are divided by the layer's size, so the decisions made from them do not depend on resolution.
 * The popup pointers are borrowed from the battle, so they are read anew for each look.
 */
#include "platform/autoplay/FieldView.h"

#include "battle/BarbetteSprite.h"
#include "battle/BossSprite.h"
#include "battle/HostageSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropSprite.h"
#include "data/Plane.h"
#include "data/Prop.h"
#include "engine/scene/ProgressTimer.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "engine/base/Array.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/ToturialPopupLayer.h"

namespace autoplay {

namespace {

// Appends to `out` without clearing it, so one list can gather several arrays, each with its own
// showcase flag. Dead and hidden monsters are left out and can never become targets.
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
        seen.speed = monster->getSpeed();
        seen.color = monster->getColor();
        seen.showcase = showcase;
        out.push_back(seen);
    }
}

// Only hostages still at stake are listed, because a listed colour blocks every shot of that
// colour.
void addHostages(engine::Array* list, std::vector<SeenHostage>& out)
{
    if (!list) return;
    for (engine::Ref* item : *list) {
        auto* hostage = dynamic_cast<HostageSprite*>(item);
        if (!hostage || hostage->getIsDead() || hostage->getIsHostageSafe()) continue;
        SeenHostage seen;
        seen.who = hostage;
        seen.color = hostage->getColor();
        // The bar counts in percent: 5 becomes 0.05, which is under the player's 0.08 margin and
        // holds the shot. Without a bar `changeIn` stays 1, so no change is expected.
        if (const engine::ProgressTimer* bar = hostage->getCountdownBar()) seen.changeIn = bar->getPercentage() / 100.f;
        out.push_back(seen);
    }
}

// Reports the first hostage that is neither dead nor safe and ignores the rest. The reset comes
// first so that a walker from the last look does not linger when none is left.
void readWalker(engine::Array* list, engine::Size field, SeenWalker& out)
{
    out = SeenWalker{};
    if (!list) return;
    for (engine::Ref* item : *list) {
        auto* hostage = dynamic_cast<HostageSprite*>(item);
        if (!hostage || hostage->getIsDead() || hostage->getIsHostageSafe()) continue;
        out.present = true;
        out.cameIn = hostage->getIsHostageComeIn();
        out.x = hostage->getPositionX() / field.width;
        out.halfWidth = hostage->getContentSize().width / 2.f / field.width;
        return;
    }
}

// A null node fails the cast just as another type does, so a missing boss simply reads as not
// present. So does one whose life has run out.
void readBoss(engine::Node* node, engine::Size field, SeenBoss& out)
{
    out = SeenBoss{};
    auto* boss = dynamic_cast<BossSprite*>(node);
    if (!boss || boss->getLife() <= 0.f) return;
    out.present = true;
    out.who = boss;
    if (boss->getType() == 2) {
        // Both sides show a colour; which one hurts is not to be seen.
        out.colors[0] = boss->getRealColor();
        out.colors[1] = boss->getFakeColor();
        out.colorCount = 2;
    } else {
        out.colors[0] = boss->getColor();
        out.colorCount = 1;
    }
    out.x = boss->getPositionX() / field.width;
    out.width = boss->getContentSize().width / field.width;
    out.speed = boss->getSpeed();
    out.life = boss->getLife();
    out.attacking = boss->getIsAttacking();
    out.stunned = boss->getIsStunned();
}

// A prop counts as held only when the array has exactly one entry and it is not in use. Otherwise
// `heldType` stays 0, which lets the player pick up another.
void readProps(GameMainLayer& battle, SeenProps& out)
{
    out = SeenProps{};
    if (engine::Array* field = battle.getPropsInViewArray()) out.onField = static_cast<int>(field->count());
    engine::Array* held = battle.getPropHaveSelectedArray();
    if (!held || held->count() != 1) return;
    auto* prop = dynamic_cast<PropSprite*>(held->objectAtIndex(0));
    if (prop && !prop->getIsUsed() && prop->getProp()) out.heldType = prop->getProp()->getType();
}

// A plane that is not a direct child of the battle layer counts as absent, even if the battle
// still holds a pointer to it.
void readPlane(GameMainLayer& battle, SeenPlane& out)
{
    out = SeenPlane{};
    PlaneSprite* plane = battle.getPlaneSprite();
    if (!plane || plane->getParent() != &battle || !plane->getPlane()) return;
    out.present = true;
    out.type = plane->getPlane()->getType();
    out.energy = plane->getEnergy();
    out.busy = plane->getIsShowingSkill();
}

}  // namespace

void FieldView::read(GameMainLayer& battle)
{
    monsters.clear();
    hostages.clear();
    dialog = nullptr;
    pause = nullptr;
    tutorial = nullptr;
    const engine::Size field = battle.getContentSize();
    // Guards the divisions below. On an empty layer the lists and popups are already cleared,
    // while the other fields keep their last values.
    if (field.width <= 0.f || field.height <= 0.f) return;
    addMonsters(battle.getNewColorMonsterArray(), true, field, monsters);
    addMonsters(battle.getMonsterInViewArray(), false, field, monsters);

    addHostages(battle.getDiscolorHostagesArray(), hostages);
    readWalker(battle.getPrimaryHostageArray(), field, walker);
    readBoss(battle.getChildByTag(GameMainLayer::kTagBoss), field, boss);
    readProps(battle, props);
    readPlane(battle, plane);

    const BarbetteSprite* barbette = battle.getBarbetteSprite();
    if (barbette) turretX = barbette->getPositionX() / field.width;
    // An immune turret reads as chaos type 0, so colours are mixed with no remapping. Without a
    // turret the battle's own type is kept.
    chaosType = barbette && barbette->getIsImmnueChaos() ? 0 : battle.getChaosType();
    turret = barbette ? barbette->getColor() : engine::Color3B{};
    turretReleased = !barbette || barbette->getIsReleased();
    inputOff = battle.getIsShowingDiaOrPause();
    gameOver = battle.getIsGameOver();
    dialog = battle.getDialogsBoxLayer();
    // Pause and tutorial layers are found by type among the direct children; if there are several
    // of one kind, the last one wins.
    for (engine::Node* child : battle.getChildren()) {
        if (auto* p = dynamic_cast<GamePausePopupLayer*>(child)) pause = p;
        if (auto* t = dynamic_cast<ToturialPopupLayer*>(child)) tutorial = t;
    }
}

}  // namespace autoplay
