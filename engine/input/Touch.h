#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger on the screen, from touch-down to lift. The platform keeps the same object for a
// finger across began, moved and ended, so handlers can recognise it by pointer. Locations are in
// points with the origin at the bottom left and y up.
class Touch : public Ref {
public:
    static Touch* create();

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // The first call also fixes the start location (and the previous one, so the first delta is 0).
    void setTouchInfo(int id, float x, float y);

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
