#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class Plane;

// The hangar shows the battle's own picture of a plane in its still, hangar form (the plane with
// its level, energy and experience). That widget belongs to the battle, which registers how to
// make it here; the plane screen asks for it by record.
//
// The factory adds the new picture to `parent` at `z`, sized to `bounds` (fractions of the
// parent, centred on (x, y)), and returns it; null when it cannot. A refresh is a new picture.
namespace HangarPictures {

using PlanePictureFactory =
    std::function<engine::Node*(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int z)>;

void setPlanePictureFactory(PlanePictureFactory factory);

// The picture on `parent`, or null (with one log line while none is registered).
engine::Node* createPlanePicture(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int z);

}  // namespace HangarPictures
