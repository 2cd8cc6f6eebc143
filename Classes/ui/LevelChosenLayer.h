#pragma once

#include "engine/base/RefPtr.h"
#include "ui/TamoMainLayer.h"

namespace engine {
class MenuItem;
}

class GameLevelTableView;
class Level;
class MILabelTTF;

// The level selection: the strip of level cards, the selected level's name, description, best
// score and best combo, and a start button shown only while an unlocked level is selected.
class LevelChosenLayer : public TamoMainLayer {
public:
    static constexpr int kTag = 100000;
    static constexpr float kPanelWidth = 0.855f;

    // Declares the resources; init builds the scene.
    LevelChosenLayer();
    // Constructed, its resources loaded at once, built; autoreleased. Null on failure.
    static LevelChosenLayer* create();
    ~LevelChosenLayer() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    // As the back button, without its click.
    void keyBackClicked() override;

    // The selected level becomes the current level; its texts and the start button are shown.
    void showLevelDescription();
    // The selected level's texts; the current level stays and the start button is hidden.
    void onlyShowDescirption();

    void buttonBeginClickCallback(engine::Ref* sender);
    void menuBackClickCallback(engine::Ref* sender);

    Level* getCurrentLevel() const { return currentLevel_.get(); }
    GameLevelTableView* getTableView() const { return tableView_; }
    MILabelTTF* getDescriptionLabel() const { return descriptionLabel_; }
    MILabelTTF* getNameLabel() const { return nameLabel_; }
    MILabelTTF* getScoreLabel() const { return scoreLabel_; }
    MILabelTTF* getComboLabel() const { return comboLabel_; }
    // Null until an unlocked level has been shown.
    engine::MenuItem* getStartItem() const { return startItem_; }
    engine::MenuItem* getBackItem() const { return backItem_; }

    // The first card in view when `unlockedLevels` levels are open, of `levelCount` levels with
    // three in view: the newest open level is the middle card where it can be.
    static int firstVisibleCard(int unlockedLevels, int levelCount);

private:
    void showTexts(const Level* level);
    void goBack();

    engine::RefPtr<Level> currentLevel_;
    GameLevelTableView* tableView_ = nullptr;  // children of this layer
    MILabelTTF* descriptionLabel_ = nullptr;
    MILabelTTF* nameLabel_ = nullptr;
    MILabelTTF* scoreLabel_ = nullptr;
    MILabelTTF* comboLabel_ = nullptr;
    engine::MenuItem* startItem_ = nullptr;
    engine::MenuItem* backItem_ = nullptr;
    float buttonY_ = 0.f;
    bool leaving_ = false;
};
