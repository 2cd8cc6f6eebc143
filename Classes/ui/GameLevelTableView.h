#pragma once

#include "mi/ui/MITableView.h"

class Level;

// The level strip of the level selection: every level of the level table as a card, three across,
// scrolling sideways; locked levels carry a lock, the selected unlocked level glows. A touch that
// drags scrolls and selects nothing (the framework's press rule).
class GameLevelTableView : public MITableView {
public:
    static constexpr int kTag = 101000;
    // The card's sprites, by tag.
    static constexpr int kBackgroundTag = 101100;
    static constexpr int kGlowTag = 101300;
    static constexpr int kLogoTag = 101400;
    static constexpr int kLockTag = 101500;
    // The last level has a lock picture of its own.
    static constexpr int kLastLevelId = 44;

    // `rect` in fractions of `parent`, `cellsPerView` cards across; added to `parent` at `z`.
    static GameLevelTableView* create(const engine::Rect& rect, int cellsPerView, int z, engine::Node* parent);

    using MITableView::init;
    virtual bool init(const engine::Rect& rect, int cellsPerView, engine::Node* parent);
    void initCell(engine::TableViewCell* cell, engine::Array* items, engine::Array* children) override;
    void updateCellSelf(engine::TableViewCell* cell, engine::Ref* data, engine::Array* children) override;
    void touchChildCallback(engine::Ref* sender, engine::Ref* data) override;
    void doubleTouchChildCallback(engine::Ref* data) override;

    // The selected level, or null.
    Level* getSelectedLevel() const;

protected:
    GameLevelTableView() = default;
};
