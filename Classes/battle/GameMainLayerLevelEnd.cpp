// The end of a level, won or lost, with what it records in the profile; pausing the monsters,
// the back key, and restarting the level in place.
#include "battle/BarbetteSprite.h"
#include "battle/BattleNodes.h"
#include "battle/ComboSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "mi/MI.h"
#include "mi/ui/MILabelAtlas.h"
#include "ui/SceneFlow.h"

namespace {

void removeAllFromField(engine::Array* list)
{
    for (engine::Ref* item : *list) static_cast<engine::Node*>(item)->removeFromParentAndCleanup(true);
    list->removeAllObjects();
}

}  // namespace

void GameMainLayer::checkGameOverOrNextWave()
{
    if (isLevelDecided()) return;
    const int waves = level_ ? static_cast<int>(level_->getWavesArray()->count()) : 0;
    if (currentWave_ < waves - 1) {
        ++currentWave_;
        waveStart();
        return;
    }
    if (Profile* profile = Profile::sharedProfile(); profile && level_) {
        profile->markLevelWon(level_->getId());
        profile->save();
    }
    isGameFailed_ = false;
    gameOver(this);
}

void GameMainLayer::showGameOverDialog()
{
    // A level is decided once: a second loss, or a loss after the win, changes nothing.
    if (isGameFailed_ || isGameOver_) return;
    isGameFailed_ = true;
    schedule(&GameMainLayer::pauseMonsterSchedule);
    const int id = level_ ? level_->getId() : -1;
    const int stateBefore = id >= 0 && id < Profile::kLevelCount ? Profile::s_levelsState[id] : -1;
    if (!level_ || !openDialog(level_->getGameFailedDialogArray(), true, true)) gameOver(this);
    if (stateBefore == 0) {
        if (Profile* profile = Profile::sharedProfile()) {
            profile->markLevelPlayed(id);
            profile->save();
        }
    }
}

void GameMainLayer::pauseMonsterSchedule(float)
{
    for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->setSpeed(0.f);
}

void GameMainLayer::gamePause()
{
    for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->pause();
}

void GameMainLayer::gameResume()
{
    for (engine::Ref* item : *monsterInViewArray_) static_cast<MonsterSprite*>(item)->resume();
    isPaused_ = false;
}

void GameMainLayer::gameOver(engine::Node*)
{
    if (isGameOver_) return;
    isGameOver_ = true;
    stopPropsAndPlaneSkills();
    engine::log("battle: level %d %s", level_ ? level_->getId() : -1, isGameFailed_ ? "lost" : "won");
    Profile* profile = Profile::sharedProfile();
    if (profile && level_) {
        profile->recordLevelBest(level_->getId(), profile->getTrueCurrentSocre(), levelComboMax_);
        profile->setCurrentComboMax(levelComboMax_);
        if (!isGameFailed_) profile->gameWin(level_->getId());
        profile->save();
    }
    openGameOverScreen();
}

// --- back key ---------------------------------------------------------------------------------

void GameMainLayer::keyBackClicked()
{
    if (isTutorialLevel_) {
        // The practice stays on screen while the title menu loads: a second press must not
        // start the switch over again (presses faster than the load would never arrive).
        if (isLeavingPractice_) return;
        TamoMainLayer* menu = SceneFlow::newTitleMenu(false, -1);
        if (!menu) return;
        if (MI* mi = MI::sharedMI()) {
            isLeavingPractice_ = true;
            mi->replaceMainLayer(menu, nullptr);
        } else {
            menu->release();
        }
        return;
    }
    if (!isPaused_) buttonPauseClickCallBack(nullptr);
}

void GameMainLayer::backButtonClickCallback(engine::Ref*)
{
    battle::playEffect("menu_click_sound.mp3");
    keyBackClicked();
}

// --- restart ----------------------------------------------------------------------------------

void GameMainLayer::restart()
{
    // Every effect ends first, its loops and the plane's sweep with it.
    stopPropsAndPlaneSkills();
    stopAllActions();
    unscheduleAllSelectors();
    // The framework's network poll is the scene's, not the level's.
    schedule(&MIMainLayer::handleNetwork, NETWORK_FRAME);
    // A story dialog under the pause screen would otherwise go on with the old run's wave.
    if (dialogsBoxLayer_) cleanDialog();

    isTutorialLevel_ = false;
    isDark_ = false;
    isLight_ = false;
    isGameFailed_ = false;
    isGameOver_ = false;
    isTurretDown_ = false;
    isPaused_ = false;
    isShowingDiaOrPause_ = false;
    isBossDead_ = true;
    spawnedMonsterCount_ = 0;
    currentWave_ = 0;
    currentDiscolorHostage_ = 0;
    levelComboMax_ = 0;
    realMonsterNumInView_ = 0;

    clearField();

    if (Profile* profile = Profile::sharedProfile()) profile->resetNewLevelData();
    // The head-up display shows the new run's counters at once, not at the first kill.
    if (scoreLabel_) scoreLabel_->setNum(0);
    if (comboSprite_) {
        comboSprite_->setComboNum(0);
        comboSprite_->refreash();
        comboSprite_->setVisible(false);
    }
    refreshGameProgress();
    startBattle();
    updateDataToUI();
}

void GameMainLayer::clearField()
{
    monstreArray_->removeAllObjects();
    removeAllFromField(monsterInViewArray_.get());
    removeAllFromField(propHaveSelectedArray_.get());
    removeAllFromField(propsInViewArray_.get());
    removeAllFromField(discolorHostagesArray_.get());
    removeAllFromField(primaryHostageArray_.get());
    activePropTypes_.clear();
    monsterInViewColors_.clear();
    removeAllFromField(newColorMonsterArray_.get());
    if (engine::Node* boss = getChildByTag(kTagBoss)) boss->removeFromParentAndCleanup(true);
    removeColorGuide(true);
    if (barbetteSprite_) barbetteSprite_->resetCover();
    removeAllFromField(monstersNotInViewArray_.get());
    // Hostages that are safe have left both lists but may still be running off the field.
    for (std::size_t i = getChildrenCount(); i-- > 0;) {
        if (i >= getChildrenCount()) continue;
        if (auto* hostage = dynamic_cast<HostageSprite*>(getChildren()[i])) hostage->removeFromParentAndCleanup(true);
    }
    restorePlaneForRestart();
}
