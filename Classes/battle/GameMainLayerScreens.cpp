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
#include "ui/GameOverLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/ScreenActions.h"
#include "ui/ToturialPopupLayer.h"
#include "ui/TutorialLayer.h"

namespace {

const engine::Rect kWholeField(0.5f, 0.5f, 1.f, 1.f);

bool isFinished(const DialogBoxPopupLayer* dialog)
{
    const engine::Array* lines = dialog->getDialogsArray();
    return !lines || dialog->getCurrentDialogIndex() >= static_cast<int>(lines->count());
}

}  // namespace

// --- tutorial pictures ------------------------------------------------------------------------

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
    if (!ToturialPopupLayer::create(this, level_->getId(), pages)) {
        engine::log("battle: the tutorial pictures of level %d could not be built; the battle goes on",
                    level_->getId());
        return false;
    }
    isTutorialPopupShown_ = true;
    HostMessages::showArrow();
    return true;
}

// --- story dialogs ----------------------------------------------------------------------------

bool GameMainLayer::openDialog(engine::Array* lines, bool atBegin, bool gameFailed)
{
    if (!lines || lines->empty()) return false;
    DialogBoxPopupLayer* dialog = DialogBoxPopupLayer::create(this, lines, atBegin, gameFailed);
    if (!dialog) {
        engine::log("battle: the story dialog could not be built; the battle goes on without its lines");
        return false;
    }
    dialogsBoxLayer_ = dialog;
    return true;
}

void GameMainLayer::cleanDialog()
{
    // The popup that has shown its last line goes. Its follow-up may already have opened the next
    // wave's lines, and those stay.
    bool removedFinished = false;
    for (std::size_t i = getChildrenCount(); i-- > 0;) {
        if (i >= getChildrenCount()) continue;
        auto* dialog = dynamic_cast<DialogBoxPopupLayer*>(getChildren()[i]);
        if (!dialog || !isFinished(dialog)) continue;
        if (dialog == dialogsBoxLayer_) dialogsBoxLayer_ = nullptr;
        dialog->removeFromParentAndCleanup(true);
        removedFinished = true;
    }
    if (!removedFinished && dialogsBoxLayer_) {
        dialogsBoxLayer_->removeFromParentAndCleanup(true);
        dialogsBoxLayer_ = nullptr;
    }
    if (!dialogsBoxLayer_) isShowingDiaOrPause_ = false;
}

void GameMainLayer::answerDiaOrShowPause()
{
    if (dialogsBoxLayer_) {
        dialogsBoxLayer_->answerButtonClickCallback(nullptr);
        return;
    }
    if (!isPaused_) buttonPauseClickCallBack(nullptr);
}

// --- pause ------------------------------------------------------------------------------------

void GameMainLayer::buttonPauseClickCallBack(engine::Ref*)
{
    // One pause screen at a time; nothing to pause before the battle has started (the pause
    // screen would freeze the scene's entry transition for good), in the colour practice (it is
    // left with the back key) or once the level is decided; the tutorial pictures come first.
    if (isPaused_ || !hasEntered_ || isTutorialLevel_ || isTutorialPopupShown_ || isLevelDecided()) return;
    isPaused_ = true;
    isShowingDiaOrPause_ = true;
    battle::playEffect("menu_click_sound.mp3");
    gamePause();
    if (!GamePausePopupLayer::create(this)) {
        engine::log("battle: the pause screen could not be built; the battle goes on");
        gameResume();
        isShowingDiaOrPause_ = dialogsBoxLayer_ != nullptr;
        return;
    }
    HostMessages::showArrow();
}

// --- colour guide -----------------------------------------------------------------------------

void GameMainLayer::showColorGuideSchedule(float)
{
    MonsterSprite* target = getNearlyMonster();
    if (!target) return;
    if (!colorGuide_) {
        showColorGuide(target->getColor(), kZColorGuide);
    } else if (colorGuide_->getAimColor() != target->getColor()) {
        colorGuide_->setAimColor(target->getColor());
    }
}

void GameMainLayer::showColorGuide(const engine::Color3B& aim, int zOffset)
{
    removeColorGuide(false);
    colorGuide_ = TutorialLayer::create(aim, kWholeField, this, getZOrder() + zOffset);
}

void GameMainLayer::aimShowcaseGuide()
{
    if (newColorMonsterArray_->empty()) return;
    showColorGuide(static_cast<MonsterSprite*>(newColorMonsterArray_->objectAtIndex(0))->getColor(), kZHud);
}

void GameMainLayer::removeColorGuide(bool resetKeys)
{
    if (!colorGuide_) return;
    if (resetKeys) colorGuide_->resetAllButton();
    colorGuide_->removeFromParentAndCleanup(true);
    colorGuide_ = nullptr;
}

// --- game over --------------------------------------------------------------------------------

void GameMainLayer::openGameOverScreen()
{
    if (!level_) return;
    const int levelId = level_->getId();
    const bool failed = isGameFailed_;
    ScreenActions::switchTo([levelId, failed] { return new GameOverLayer(levelId, failed); });
}

// --- children remembered without a reference -----------------------------------------------------

void GameMainLayer::removeChild(engine::Node* child, bool cleanup)
{
    if (child && child == static_cast<engine::Node*>(colorGuide_)) colorGuide_ = nullptr;
    if (child && child == static_cast<engine::Node*>(dialogsBoxLayer_)) dialogsBoxLayer_ = nullptr;
    TamoMainLayer::removeChild(child, cleanup);
}

void GameMainLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    colorGuide_ = nullptr;
    dialogsBoxLayer_ = nullptr;
    TamoMainLayer::removeAllChildrenWithCleanup(cleanup);
}
