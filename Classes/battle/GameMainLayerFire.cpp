// The shot and what it hits, kills with their score and combo, the progress bar, and the
// turret's side of monsters and bosses reaching it.
#include "battle/BarbetteSprite.h"
#include "battle/BattleNodes.h"
#include "battle/BattleScore.h"
#include "battle/ColorManagerSprite.h"
#include "battle/ComboSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "data/Color.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/util/Random.h"
#include "ui/TutorialLayer.h"

namespace {

// Resolves a shot against the different groups of targets and turns kills into combo, score and
// progress. fire hands the turret's colour to one shoot method per group; for showcase monsters
// and those in view, damage is dealt in one pass and the dead are removed in a second, because
// removal shifts the array being walked. Kills in view go through killMonster, which updates the
// shared Profile before the labels read it back. A monster's attack on the turret is either
// absorbed by its cover or ends the battle.
MonsterSprite* monsterAt(const engine::Array* list, std::size_t index)
{
    return static_cast<MonsterSprite*>(list->objectAtIndex(index));
}

}  // namespace

// Gives the level's index in the loaded level array, not its id; -1 means there is no level, no
// array, or the level is not in it.
int GameMainLayer::levelPosition() const
{
    if (!level_ || !Level::s_pLevelArray) return -1;
    const std::size_t index = Level::s_pLevelArray->indexOfObject(level_.get());
    return index == engine::Array::npos ? -1 : static_cast<int>(index);
}

// A shot needs the turret to be in its released state, which touchesEnded and resetSet restore, so
// one held press does not fire again and again by itself.
void GameMainLayer::fire()
{
    if (!barbetteSprite_ || !barbetteSprite_->getIsReleased()) return;
    battle::playEffect("fire_sound.mp3");
    barbetteSprite_->fire();
    if (fireKeyInside_) fireKeyInside_->setColor(engine::Color3B::black());
    if (colorGuide_) colorGuide_->fired();

    // The colour is copied here because resetColor clears the turret's own colour once the targets
    // have been handled.
    const engine::Color3B color = barbetteSprite_->getColor();
    // The miss test must run before the shoot methods: they take killed monsters out of the list,
    // and a shot that killed its one match would then look like a miss.
    if (isFireMissed(color)) {
        if (Profile* profile = Profile::sharedProfile()) profile->resetCurrentCombo();
    }
    shootPracticeMonster(color);
    shootBoss(color);
    shootShowcaseMonsters(color);
    shootMonstersInView(color);
    shootHostages(color);
    barbetteSprite_->resetColor();
    updateDataToUI();
}

bool GameMainLayer::isFireMissed(const engine::Color3B& color) const
{
    for (engine::Ref* item : *monsterInViewArray_)
        if (static_cast<MonsterSprite*>(item)->getColor() == color) return false;
    return true;
}

// Takes on the first practice monster and kills it outright, without going through reduceLife. The
// palette's selected colour is then marked as learned, and a new practice monster of that colour
// follows.
void GameMainLayer::shootPracticeMonster(const engine::Color3B& color)
{
    if (tutorialMonsters_->empty()) return;
    // The strong reference keeps the monster valid while the list lets go of it.
    engine::RefPtr<MonsterSprite> monster(monsterAt(tutorialMonsters_.get(), 0));
    if (monster->getColor() != color) return;
    Color* learned = nullptr;
    if (palette_) {
        if (ColorCellSprite* cell = palette_->getCurrentSelectedCell()) {
            cell->setIsToturialed(true);
            cell->updateDataToUI();
            learned = cell->getColorObj();
        }
    }
    if (learned) {
        const int id = learned->getId();
        // The range test guards the state array, and the test for 1 avoids saving the profile
        // again for a colour already learned.
        if (id >= 0 && id < Profile::kColorCount && Profile::s_toturialColorState[id] != 1) {
            Profile::s_toturialColorState[id] = 1;
            if (Profile* profile = Profile::sharedProfile()) profile->save();
        }
    }
    monster->setIsDead(true);
    monster->showDead();
    tutorialMonsters_->removeObject(monster.get());
    if (learned) createTutorialMonster(learned, false);
}

void GameMainLayer::shootShowcaseMonsters(const engine::Color3B& color)
{
    engine::Array* showcase = newColorMonsterArray_.get();
    for (engine::Ref* item : *showcase) {
        auto* monster = static_cast<MonsterSprite*>(item);
        // Showcase monsters lose a fixed 50, whatever the turret's attack is.
        if (monster->getColor() == color) monster->reduceLife(50);
    }
    // Every one the shot killed goes; the guide then aims at the first one still standing.
    bool removed = false;
    for (std::size_t i = 0; i < showcase->count();) {
        MonsterSprite* monster = monsterAt(showcase, i);
        if (!monster->getIsDead()) {
            ++i;
            continue;
        }
        engine::RefPtr<MonsterSprite> hold(monster);
        monster->showDead();
        showcase->removeObjectAtIndex(i);
        removed = true;
    }
    // With the last showcase monster gone there is nothing to aim at, so the guide is left alone.
    if (removed && !showcase->empty()) aimShowcaseGuide();
}

// Lowers the life of the monsters whose colour equals the shot's exactly, then leaves the removal
// and scoring to killDeadMonstersInView. Mode 0 marks them as combo kills.
void GameMainLayer::shootMonstersInView(const engine::Color3B& color)
{
    const int attack = barbetteSprite_ ? barbetteSprite_->getATK() : 0;
    for (engine::Ref* item : *monsterInViewArray_) {
        auto* monster = static_cast<MonsterSprite*>(item);
        if (monster->getColor() == color) monster->reduceLife(attack);
    }
    killDeadMonstersInView(0);
}

void GameMainLayer::killDeadMonstersInView(int mode)
{
    // Each kill leaves the list, so the next monster moves up into the same place.
    for (std::size_t i = 0; i < monsterInViewArray_->count();) {
        MonsterSprite* monster = monsterAt(monsterInViewArray_.get(), i);
        if (monster->getIsDead()) {
            // The index stays put here, so the loop relies on killMonster taking this monster off
            // the list; otherwise it would not end.
            killMonster(monster, mode);
        } else {
            ++i;
        }
    }
}

// Books one dead monster in view. Mode 0 may drop a prop, extends the combo and scores with it;
// mode 1 scores without the combo bonus and leaves the combo alone; other modes reset the combo
// and score without the bonus. A null or living monster is ignored, so setting the dead flag has
// to come first.
void GameMainLayer::killMonster(MonsterSprite* monster, int mode)
{
    if (!monster || !monster->getIsDead()) return;
    // Needed because the monster is still read for its prop and its score after the list has
    // dropped it.
    const engine::RefPtr<MonsterSprite> hold(monster);
    Profile* profile = Profile::sharedProfile();
    if (profile) profile->addCurrentKilledMonster();
    monster->showDead();
    monsterInViewArray_->removeObject(monster);
    --realMonsterNumInView_;
    if (profile) profile->addPlaneEx();
    if (planeSprite_ && planeSprite_->getEnergy() < PlaneSprite::kMaxEnergy) planeSprite_->refresh();

    const int combo = [&] {
        if (mode == 0) {
            if (level_) {
                const double u = Random::uniform();
                // With draws spread evenly from 0 to 1, a drop rate of 0.2 makes a prop when u is
                // above 0.8, about one kill in five.
                if (u > 1.0 - static_cast<double>(level_->getPropsDropPro())) createProps(monster);
            }
            // The combo grows before the score is added, so the bonus already includes this kill.
            if (profile) profile->addCurrentCombo(1);
            addScore(monster, false);
        } else if (mode == 1) {
            addScore(monster, false);
        } else {
            if (profile) profile->resetCurrentCombo();
            addScore(monster, true);
        }
        return profile ? profile->getTrueCurrentCombo() : 0;
    }();
    if (comboSprite_) {
        if (mode == 0) {
            // A single kill is not shown as a combo: the label appears from the second one in a
            // row. Mode 1 leaves it as it was.
            comboSprite_->setVisible(combo >= 2);
            comboSprite_->setComboNum(combo);
            comboSprite_->refreash();
        } else if (mode != 1) {
            comboSprite_->setVisible(false);
        }
    }
    if (mode == 0 && combo >= levelComboMax_) levelComboMax_ = combo;
    refreshGameProgress();
}

// Adds the points to the profile and shows the profile's new total, so the label keeps no sum of
// its own. Without a profile nothing is scored.
void GameMainLayer::addScore(MonsterSprite* monster, bool withoutComboBonus)
{
    Profile* profile = Profile::sharedProfile();
    if (!monster || !profile) return;
    profile->addCurrentScore(battle::killPoints(levelPosition(), monster->getLevel(), profile->getTrueCurrentCombo(),
                                                withoutComboBonus));
    if (scoreLabel_) scoreLabel_->setNum(profile->getTrueCurrentSocre());
}

void GameMainLayer::refreshGameProgress()
{
    const Profile* profile = Profile::sharedProfile();
    if (!level_ || !profile) return;
    const float f = battle::progressFraction(profile->getTrueCurrentKilledMonster(), level_->getMonsterNum());
    if (progressTimer_) progressTimer_->setPercentage(100.f * f);
    if (monsterIcon_) {
        const float barWidth = progressBarBackground_ ? progressBarBackground_->boundingBox().size.width : 0.f;
        // The icon moves left from the right edge by the filled part of the bar: width 960, bar
        // 175 and f 0.5 put it at 872.5.
        const float x = getContentSize().width - f * barWidth;
        monsterIcon_->setPositionX(x);
        engine::log("posX(%f)", static_cast<double>(x));
    }
}

bool GameMainLayer::isHaveDeadMonster() const
{
    for (engine::Ref* item : *monsterInViewArray_)
        if (static_cast<MonsterSprite*>(item)->getIsDead()) return true;
    return false;
}

// Showcase monsters take precedence over those in view. Otherwise the smallest signed x distance
// to the turret wins, so with the turret at 300, a monster at 280 (-20) beats one at 310 (10). On
// a tie the later in the list wins, and with no monsters the result is null.
MonsterSprite* GameMainLayer::getNearlyMonster() const
{
    if (!newColorMonsterArray_->empty()) return monsterAt(newColorMonsterArray_.get(), 0);
    MonsterSprite* nearest = nullptr;
    float best = 0.f;
    const float turretX = barbetteSprite_ ? barbetteSprite_->getPositionX() : 0.f;
    for (engine::Ref* item : *monsterInViewArray_) {
        auto* monster = static_cast<MonsterSprite*>(item);
        const float distance = monster->getPositionX() - turretX;
        if (!nearest || distance <= best) {
            nearest = monster;
            best = distance;
        }
    }
    return nearest;
}

// --- the turret -------------------------------------------------------------------------------

void GameMainLayer::monsterAttackBarbette()
{
    if (barbetteSprite_ && barbetteSprite_->isHaveProcted()) {
        // The cover's blast clears the field; its kills count like shots.
        barbetteSprite_->showProctedCoverEx();
        // Monsters with life left after losing 100 stay on the field; the rest are collected by
        // the next call.
        for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->reduceLife(100);
        killDeadMonstersInView(0);
        return;
    }
    gamePause();
    isTurretDown_ = true;
    // Without a turret there is no node to run the closing animation, so the dialog comes up at
    // once.
    if (!barbetteSprite_) {
        showGameOverDialog();
        return;
    }
    barbetteSprite_->setBodyRed();
    // The wait and the blinking last 2.5 seconds together, and the dialog opens from the callback
    // after them. The callback captures this, so the layer must outlive the action.
    barbetteSprite_->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::Blink::create(1.0f, 2),
        engine::CallFuncN::create([this](engine::Node* node) { barbetteDeadShowEndCallback(node); })));
}

void GameMainLayer::showBarbetteCoverExp()
{
    if (barbetteSprite_) barbetteSprite_->showProctedCoverEx();
}

bool GameMainLayer::isBarbetteHaveProCover() const
{
    return barbetteSprite_ && barbetteSprite_->isHaveProcted();
}

void GameMainLayer::barbetteDeadShowEndCallback(engine::Node*)
{
    showGameOverDialog();
}

// Throws the turret off the field: ten full turns while it shrinks to a twentieth of its size and
// flies to a point 100 beyond the top left corner. This method opens no dialog itself.
void GameMainLayer::attactedByBoss(int)
{
    isTurretDown_ = true;
    if (!barbetteSprite_) return;
    const engine::Size win = engine::Director::shared().getWinSize();
    barbetteSprite_->runAction(engine::Spawn::create(engine::RotateBy::create(2.f, -3600.f),
                                                     engine::ScaleBy::create(1.8f, 0.05f),
                                                     engine::MoveTo::create(2.f, engine::Vec2(-100.f, win.height + 100.f))));
}
