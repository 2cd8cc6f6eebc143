#pragma once

#include "engine/base/Geometry.h"
#include "mi/ui/MITableView.h"

class Plane;

// The plane screen's horizontal list: one card per plane of the plane table, four cards to the
// view. A card's view button opens that plane's details on the plane screen (its parent).
class SelectPlaneTableView : public MITableView {
public:
    static constexpr int kTag = 41000;
    static constexpr int kCellsPerView = 4;
    // The cards of planes 0 to 2 can be opened; later ones are still to come.
    static constexpr int kLastOpenPlaneId = 2;

    // Nodes of a card, by tag.
    enum CellTag {
        kCellBackgroundTag = 1,
        kCellNameTag,
        kCellBoothTag,
        kCellLightTag,
        kCellPictureTag,
        kCellShadowTag,
        kCellSkillTitleTag,
        kCellSkillNameTag,
        kCellWaitTextTag,
    };

    // `bounds` in fractions of `parent`, which the table is added to at `z`.
    static SelectPlaneTableView* create(const engine::Rect& bounds, engine::Node* parent, int z);

    // Shows the details of plane `index` on the plane screen.
    void menuViewClickCallback(int index);
    void menuViewClickCallbackA(engine::Ref* sender);
    void menuViewClickCallbackB(engine::Ref* sender);
    void menuViewClickCallbackC(engine::Ref* sender);

    // The index of the card whose view button was pressed last, -1 before any.
    int getCurrentTouchedCell() const { return currentTouchedCell_; }
    // The view button of a card.
    static engine::MenuItem* viewButtonOf(engine::TableViewCell* cell);

    void initCell(engine::TableViewCell* cell, engine::Array* items, engine::Array* children) override;
    void updateCellSelf(engine::TableViewCell* cell, engine::Ref* data, engine::Array* children) override;
    void touchFunCallback(engine::Ref* data, int childIndex) override;

protected:
    SelectPlaneTableView() = default;

private:
    // The card's layout, measured once on the first plane's images.
    struct CardLayout {
        engine::Rect name, booth, light, picture, shadow, skillTitle, skillName, viewButton, waitText;
    };
    void measure(const engine::Node* cell);

    CardLayout layout_;
    bool measured_ = false;
    int currentTouchedCell_ = -1;
};
