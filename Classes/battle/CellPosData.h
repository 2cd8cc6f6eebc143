#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// One place of the practice palette: where it is (fractions of the palette) and which colour
// index it shows.
class CellPosData : public engine::Ref {
public:
    static CellPosData* create(const engine::Vec2& pos, int index)
    {
        auto* data = new CellPosData();
        data->pos_ = pos;
        data->index_ = index;
        return engine::autoreleased(data);
    }

    virtual const engine::Vec2& getPos() const { return pos_; }
    virtual void setPos(const engine::Vec2& pos) { pos_ = pos; }
    virtual int getIndex() const { return index_; }
    virtual void setIndex(int index) { index_ = index; }

protected:
    CellPosData() = default;

private:
    engine::Vec2 pos_;
    int index_ = 0;
};
