#pragma once

#include <memory>

#include "platform/autoplay/PlayerSettings.h"

class LevelChosenLayer;
class TamoMainLayer;

namespace autoplay {

class Attention;
class BattlePlayer;
class Hands;

// The built-in player. It plays from the start-up scenes on like a person with a gamepad: it
// looks at the running scene through its public state, taps the buttons of the menus and screens
// on the touch screen, and plays the battles with the host's key codes. It plays the levels in
// order, accepts the offers to strengthen the turret and the planes, replays a lost level, and is
// done when every level is won.
//
// Call `tick` once before every frame, where the platform delivers input.
class AutoPlayer {
public:
    explicit AutoPlayer(PlayerSettings settings = {});
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    void tick();
    // Every level is won (seen on the game-over screen of the last one).
    bool isDone() const { return done_; }

    long frames() const { return frame_; }
    int levelsWon() const { return levelsWon_; }
    int levelsLost() const { return levelsLost_; }
    // The level of the last game-over screen, -1 before the first.
    int lastLevel() const { return lastLevel_; }
    long shotsFired() const;
    long toolsUsed() const;
    long inputsSent() const;

private:
    void playScene(TamoMainLayer& layer);
    bool answerMessageBox(TamoMainLayer& layer);
    void playLevelSelection(LevelChosenLayer& selection);
    void playGameOver(TamoMainLayer& layer);
    // Taps the item once the scene has been looked at for the reaction time.
    void press(const void* item);

    PlayerSettings settings_;
    long reactionFrames_;
    std::unique_ptr<Hands> hands_;
    std::unique_ptr<BattlePlayer> battle_;
    std::unique_ptr<Attention> attention_;
    const TamoMainLayer* scene_ = nullptr;  // the current main layer; compared only, never followed
    // The game-over screen of the current scene has been counted.
    const TamoMainLayer* countedGameOver_ = nullptr;
    long frame_ = 0;
    int levelsWon_ = 0;
    int levelsLost_ = 0;
    int lastLevel_ = -1;
    bool done_ = false;
};

}  // namespace autoplay
