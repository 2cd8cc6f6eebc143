#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "mi/ui/MITableView.h"

class Plane;

// One row of a plane's prop tables: the prop index (0 to 4) and a time in seconds.
class PropItemData : public engine::Ref {
public:
    static PropItemData* create(int type, float time);

    int getType() const { return type_; }
    void setType(int type) { type_ = type; }
    float getTime() const { return time_; }
    void setTime(float time) { time_ = time; }

private:
    PropItemData(int type, float time) : type_(type), time_(time) {}

    int type_;
    float time_;
};

// The plane details' list of how long each prop lasts with this plane at its current level.
class PropTableView : public MITableView {
public:
    static constexpr int kPropCount = 5;

    // `rows` rows fill the view's height; `bounds` are fractions of `parent`, which the table is
    // added to at `z`.
    static PropTableView* create(Plane* plane, const engine::Rect& bounds, int rows, int z, engine::Node* parent);

    // Recomputes the five rows from the plane's level and shows them.
    void resetTableView();

    Plane* getPlane() const { return plane_.get(); }
    // The row of prop index `type`, or null.
    PropItemData* itemAt(int type) const;

    void updateCellSelf(engine::TableViewCell* cell, engine::Ref* data, engine::Array* children) override;
    ~PropTableView() override;

protected:
    PropTableView() = default;
    bool initWithPlane(Plane* plane, const engine::Rect& bounds, int rows, engine::Node* parent);

    // The time a row shows for prop `index` of the prop table.
    virtual float timeFor(int index) const;
    // Draws a row: its nodes are rebuilt on every fill, so a recycled row never keeps another
    // prop's pictures.
    virtual void buildRow(engine::TableViewCell* cell, const PropItemData& item);

private:
    engine::RefPtr<Plane> plane_;
};

// The right-hand list of the details: how much longer each prop lasts after the next level.
class RightPropTableView : public PropTableView {
public:
    static RightPropTableView* create(Plane* plane, const engine::Rect& bounds, int rows, int z,
                                      engine::Node* parent);

protected:
    RightPropTableView() = default;
    float timeFor(int index) const override;
    void buildRow(engine::TableViewCell* cell, const PropItemData& item) override;
};
