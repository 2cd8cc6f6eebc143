/*
 * Tracks one touch's position: each update moves the current location into the previous one, so
 * points (10,20) and then (13,20) give a delta of (3,0).
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create()
{
    return autoreleased(new Touch());
}

void Touch::setTouchInfo(int id, float x, float y)
{
    id_ = id;
    const Vec2 point(x, y);
    if (!started_) {
        started_ = true;
        startLocation_ = point;
        previousLocation_ = point;
    } else {
        previousLocation_ = location_;
    }
    location_ = point;
}

}  // namespace engine
