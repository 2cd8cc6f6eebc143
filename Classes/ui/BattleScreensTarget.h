#pragma once

namespace engine {
class Node;
}

class Level;
class PlaneSprite;

// What the battle's popups (pause screen, story dialog, tutorial pictures) call back into. The
// battle scene implements it; a popup whose parent is not a battle has nothing to call and says
// so in the log.
class BattleScreensTarget {
public:
    virtual ~BattleScreensTarget() = default;

    // The flag that keeps touches off the field while a dialog or the pause screen is shown.
    virtual void setIsShowingDiaOrPause(bool showing) = 0;
    // The pause screen: resumes the monsters and clears the paused flag; restarts in place.
    virtual void gameResume() = 0;
    virtual void restart() = 0;
    // The follow-ups of the story dialog's last line.
    virtual void gameOver(engine::Node* node) = 0;
    virtual void beginToCreateMonstersAndHostage() = 0;
    virtual void checkGameOverOrNextWave() = 0;
    // Removes the dialog popup, forgets it and clears the dialog-or-pause flag.
    virtual void cleanDialog() = 0;
    // The tutorial pictures have been paged through.
    virtual void showToturialPopupLayerEnd() = 0;

    // What the dialog's scripted plane arrival looks at.
    virtual Level* getLevel() const = 0;
    virtual int getCurrentWave() const = 0;
    virtual PlaneSprite* getPlaneSprite() const = 0;
    virtual void setPlaneSprite(PlaneSprite* sprite) = 0;
    virtual void createTempPlaneById(int planeId) = 0;
};
