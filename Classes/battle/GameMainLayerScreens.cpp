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
    if (tutorialPicturePages() == 0) return false;
    // Open seam: the tutorial picture popup is not part of this build; the battle goes on.
    engine::log("battle: the tutorial pictures of level %d are not part of this build", level_->getId());
    return false;
}

bool GameMainLayer::openDialog(engine::Array* lines, bool, bool)
{
    if (!lines || lines->empty()) return false;
    // Open seam: the story dialog popup is not part of this build; the battle goes on without
    // the lines.
    engine::log("battle: %zu story lines skipped; the dialog popup is not part of this build", lines->count());
    return false;
}

void GameMainLayer::cleanDialog()
{
    dialogsBoxLayer_ = nullptr;
    isShowingDiaOrPause_ = false;
}

void GameMainLayer::answerDiaOrShowPause()
{
    if (!isPaused_) buttonPauseClickCallBack(nullptr);
}

void GameMainLayer::buttonPauseClickCallBack(engine::Ref*)
{
    if (isTutorialPopupShown_ || isLevelDecided()) return;
    // Open seam: without the pause screen nothing could resume the battle, so it does not pause.
    engine::log("battle: the pause screen is not part of this build");
}

void GameMainLayer::showColorGuideSchedule(float)
{
    // Open seam: the colour guide overlay is not part of this build.
    unschedule(&GameMainLayer::showColorGuideSchedule);
}

void GameMainLayer::aimShowcaseGuide()
{
    // Open seam: the colour guide overlay is not part of this build.
}

void GameMainLayer::removeColorGuide(bool)
{
    // Open seam: the colour guide overlay is not part of this build.
}

void GameMainLayer::openGameOverScreen()
{
    // Open seam: the game-over screen is not part of this build; the battle stays as it ended.
    engine::log("battle: the game-over screen is not part of this build");
}
