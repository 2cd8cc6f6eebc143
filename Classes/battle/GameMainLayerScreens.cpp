// What the battle hands to its screens: the tutorial pictures, the story dialogs, the pause
// screen, the colour guide overlay and the game-over screen, and what they call back.
#include "battle/BattleNodes.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "platform/HostMessages.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/SceneFlow.h"
#include "ui/ScreenActions.h"
#include "ui/ToturialPopupLayer.h"
#include "ui/TutorialLayer.h"

int GameMainLayer::tutorialPicturePages() const
{
    if (!level_) return 0;
    const int id = level_->getId();
    if (id < 0 || id >= Profile::kLevelCount || Profile::s_levelsState[id] != 0) return 0;
    switch (id) {
        case 0: return 3;
        case 12:
        case 24: return 1;
        default: return 0;
    }
}

bool GameMainLayer::openTutorialPictures()
{
    const int pages = tutorialPicturePages();
    if (pages == 0) return false;
    if (!ToturialPopupLayer::create(this, level_->getId(), pages)) return false;
    isTutorialPopupShown_ = true;
    HostMessages::showArrow();
    return true;
}

bool GameMainLayer::openDialog(engine::Array* lines, bool atBegin, bool gameFailed)
{
    if (!lines || lines->empty()) return false;
    dialogsBoxLayer_ = DialogBoxPopupLayer::create(this, lines, atBegin, gameFailed);
    return dialogsBoxLayer_ != nullptr;
}

void GameMainLayer::cleanDialog()
{
    DialogBoxPopupLayer* dialog = dialogsBoxLayer_;
    dialogsBoxLayer_ = nullptr;
    if (dialog) dialog->removeFromParentAndCleanup(true);
    isShowingDiaOrPause_ = false;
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
    // One pause screen at a time.
    if (isTutorialPopupShown_ || isLevelDecided() || isPaused_) return;
    isPaused_ = true;
    isShowingDiaOrPause_ = true;
    battle::playEffect("menu_click_sound.mp3");
    gamePause();
    GamePausePopupLayer::create(this);
    HostMessages::showArrow();
}

// --- the colour guide --------------------------------------------------------------------------

void GameMainLayer::showColorGuide(const engine::Color3B& aim, int zOffset)
{
    removeColorGuide(false);
    tutorialLayer_ = TutorialLayer::create(aim, engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, getZOrder() + zOffset);
}

void GameMainLayer::showColorGuideSchedule(float)
{
    const MonsterSprite* monster = getNearlyMonster();
    if (!monster) return;
    if (!tutorialLayer_) {
        showColorGuide(monster->getColor(), kZColorGuide);
    } else if (tutorialLayer_->getAimColor() != monster->getColor()) {
        tutorialLayer_->setAimColor(monster->getColor());
    }
}

void GameMainLayer::aimShowcaseGuide()
{
    if (newColorMonsterArray_->empty()) return;
    showColorGuide(static_cast<MonsterSprite*>(newColorMonsterArray_->objectAtIndex(0))->getColor(), kZHud);
}

void GameMainLayer::removeColorGuide(bool resetKeys)
{
    TutorialLayer* overlay = tutorialLayer_;
    if (!overlay) return;
    tutorialLayer_ = nullptr;
    if (resetKeys) overlay->resetAllButton();
    overlay->removeFromParentAndCleanup(true);
}

// --- the level's end ---------------------------------------------------------------------------

void GameMainLayer::openGameOverScreen()
{
    const int levelId = level_ ? level_->getId() : -1;
    const bool failed = isGameFailed_;
    ScreenActions::switchTo([levelId, failed] { return SceneFlow::newGameOver(levelId, failed); });
}

// --- children remembered without a reference --------------------------------------------------------

void GameMainLayer::removeChild(engine::Node* child, bool cleanup)
{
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
