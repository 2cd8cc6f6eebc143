#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "mi/MINode.h"

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine

class MIIconText;
class MILabelAtlas;

// The game-over screen's result panel: the level's best and this run's score and combo, the
// reward of the run, and the back, replay and next-level buttons. Building it grants the reward:
// once per panel, added to the profile and saved.
class GameOverFrameSprite : public MINode {
public:
    // Rows of figures, top to bottom.
    enum Row { kRowBestScore, kRowBestCombo, kRowCurrentCombo, kRowCurrentScore, kRowCount };

    static constexpr const char* kFrameImage = "game_over_frame.png";

    static GameOverFrameSprite* create(int levelId, bool failed, const engine::Rect& bounds, engine::Node* parent,
                                       int zOrder);

    int getAddGold() const { return addGold_; }
    int getAddDiamond() const { return addDiamond_; }
    int getLevelId() const { return levelId_; }
    bool getFailed() const { return failed_; }

    void buttonBackClickCallback(engine::Ref* sender);
    void replayeMenuCallback(engine::Ref* sender);
    void nextLevelMenuCallback(engine::Ref* sender);

    engine::MenuItem* getBackItem() const { return backItem_; }
    engine::MenuItem* getReplayItem() const { return replayItem_; }
    engine::MenuItem* getNextLevelItem() const { return nextLevelItem_; }
    MIIconText* getRow(Row row) const { return rows_[row]; }
    MILabelAtlas* getGoldLabel() const { return goldLabel_; }
    MILabelAtlas* getDiamondLabel() const { return diamondLabel_; }

private:
    GameOverFrameSprite(int levelId, bool failed);
    void build();
    void buildRows();
    void buildButtons();
    void grantReward();
    // Hands the switch to the game-over screen, which lets only the first one through.
    void leaveTo(int target);

    int levelId_;
    bool failed_;
    int addGold_ = 0;
    int addDiamond_ = 0;
    bool rewardGranted_ = false;
    bool leaving_ = false;  // when the panel is not on a game-over screen

    // Children.
    std::array<MIIconText*, kRowCount> rows_{};
    engine::MenuItem* backItem_ = nullptr;
    engine::MenuItem* replayItem_ = nullptr;
    engine::MenuItem* nextLevelItem_ = nullptr;
    MILabelAtlas* goldLabel_ = nullptr;
    MILabelAtlas* diamondLabel_ = nullptr;
};
