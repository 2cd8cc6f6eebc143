// What the battle opens around its play: the story dialogs, the pause screen, the colour guide,
// the back key, the restart in place and the hand-over to the game-over screen.
#include "battle/BarbetteSprite.h"
#include "battle/BattleNodes.h"
#include "battle/ComboSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "mi/ui/MILabelAtlas.h"
#include "platform/HostMessages.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GameOverLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/SceneFlow.h"
#include "ui/ScreenActions.h"
#include "ui/TutorialLayer.h"

namespace {

// Takes every actor of the list off the field and empties the list.
void removeActors(engine::Array* list)
{
    for (engine::Ref* item : *list)
        if (auto* node = dynamic_cast<engine::Node*>(item)) node->removeFromParentAndCleanup(true);
    list->removeAllObjects();
}

}  // namespace

void GameMainLayer::gameOver(engine::Node*)
{
    if (isGameOver_) return;
    isGameOver_ = true;
    const int levelId = level_ ? level_->getId() : -1;
    engine::log("battle: level %d %s", levelId, isGameFailed_ ? "lost" : "won");
    if (Profile* profile = Profile::sharedProfile()) {
        profile->recordLevelBest(levelId, profile->getTrueCurrentSocre(), levelComboMax_);
        profile->setCurrentComboMax(levelComboMax_);
        if (!isGameFailed_) profile->gameWin(levelId);
        profile->save();
    }
    const bool failed = isGameFailed_;
    ScreenActions::switchTo([levelId, failed] { return new GameOverLayer(levelId, failed); });
}

void GameMainLayer::cleanDialog()
{
    if (dialogsBoxLayer_) dialogsBoxLayer_->removeFromParentAndCleanup(true);
    dialogsBoxLayer_ = nullptr;
    isShowingDiaOrPause_ = false;
}

void GameMainLayer::createTempPlaneById(int planeId)
{
    // The plane flies in here once the plane actor is part of the game; its arrival goes on with
    // the level, which is what happens at once without it.
    engine::log("battle: no plane actor; plane %d stays away", planeId);
    checkGameOverOrNextWave();
}

void GameMainLayer::answerDiaOrShowPause()
{
    if (dialogsBoxLayer_) {
        dialogsBoxLayer_->answerButtonClickCallback(nullptr);
        return;
    }
    if (!isPaused_) buttonPauseClickCallBack(nullptr);
}

void GameMainLayer::buttonPauseClickCallBack(engine::Ref*)
{
    // One pause screen at a time, none over the tutorial pictures or after the level has ended.
    if (isTutorialPopupShown_ || isPaused_ || isGameOver_) return;
    isPaused_ = true;
    isShowingDiaOrPause_ = true;
    ScreenActions::playClick();
    gamePause();
    GamePausePopupLayer::create(this);
    HostMessages::showArrow();
}

void GameMainLayer::keyBackClicked()
{
    if (isTutorialLevel_) {
        if (!isGameOver_ && ScreenActions::switchTo([] { return SceneFlow::newTitleMenu(false, -1); }))
            isGameOver_ = true;
        return;
    }
    if (!isPaused_) buttonPauseClickCallBack(nullptr);
}

void GameMainLayer::backButtonClickCallback(engine::Ref*)
{
    ScreenActions::playClick();
    keyBackClicked();
}

// --- the colour guide --------------------------------------------------------------------------

void GameMainLayer::showTutorialLayer(const engine::Color3B& aim, int zOffset)
{
    removeTutorialLayer();
    tutorialLayer_ = TutorialLayer::create(aim, engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, getZOrder() + zOffset);
}

void GameMainLayer::removeTutorialLayer()
{
    if (!tutorialLayer_) return;
    tutorialLayer_->resetAllButton();
    TutorialLayer* overlay = tutorialLayer_;
    tutorialLayer_ = nullptr;
    overlay->removeFromParentAndCleanup(true);
}

void GameMainLayer::showColorGuideSchedule(float)
{
    const MonsterSprite* monster = getNearlyMonster();
    if (!monster) return;
    if (!tutorialLayer_) {
        showTutorialLayer(monster->getColor(), kZColorGuide);
    } else if (tutorialLayer_->getAimColor() != monster->getColor()) {
        tutorialLayer_->setAimColor(monster->getColor());
    }
}

void GameMainLayer::removeChild(engine::Node* child, bool cleanup)
{
    // Children remembered without a reference are forgotten when they go.
    if (child && child == tutorialLayer_) tutorialLayer_ = nullptr;
    if (child && child == static_cast<engine::Node*>(dialogsBoxLayer_)) dialogsBoxLayer_ = nullptr;
    TamoMainLayer::removeChild(child, cleanup);
}

void GameMainLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    tutorialLayer_ = nullptr;
    dialogsBoxLayer_ = nullptr;
    TamoMainLayer::removeAllChildrenWithCleanup(cleanup);
}

// --- restart --------------------------------------------------------------------------------------

void GameMainLayer::restart()
{
    stopAllActions();
    unscheduleAllSelectors();
    isTutorialLevel_ = false;
    isDark_ = false;
    isLight_ = false;
    isGameFailed_ = false;
    isGameOver_ = false;
    isPaused_ = false;
    isShowingDiaOrPause_ = false;
    isBossDead_ = true;
    spawnedMonsterCount_ = 0;
    currentWave_ = 0;
    currentDiscolorHostage_ = 0;
    levelComboMax_ = 0;
    realMonsterNumInView_ = 0;
    stormSoundId_ = -1;

    monstreArray_->removeAllObjects();
    removeActors(monsterInViewArray_.get());
    removeActors(propHaveSelectedArray_.get());
    removeActors(propsInViewArray_.get());
    removeActors(discolorHostagesArray_.get());
    removeActors(primaryHostageArray_.get());
    activePropTypes_->removeAllObjects();
    monsterInViewColors_.clear();
    removeActors(newColorMonsterArray_.get());
    removeChildByTag(kTagBoss, true);
    removeTutorialLayer();
    if (barbetteSprite_) barbetteSprite_->resetCover();
    removeActors(monstersNotInViewArray_.get());
    // A story line still open under the pause screen would go on with the old run.
    if (dialogsBoxLayer_) cleanDialog();
    // The plane starts its propeller or jet again here once the plane actor is part of the game.

    if (Profile* profile = Profile::sharedProfile()) profile->resetNewLevelData();
    if (scoreLabel_) scoreLabel_->setNum(0);
    if (comboSprite_) comboSprite_->setVisible(false);
    refreshGameProgress();
    schedule(&MIMainLayer::handleNetwork, NETWORK_FRAME);
    startBattle();
    updateDataToUI();
}
