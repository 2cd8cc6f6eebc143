#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class Barbette;
class Plane;

// The hangar shows the battle's own pictures of a plane (its still, hangar form: the plane with
// its level, energy and experience) and of a barbette. Those widgets belong to the battle, which
// registers how to make them here; the hangar screens ask for them by record.
//
// A factory adds the new picture to `parent` at `z`, sized to `bounds` (fractions of the parent,
// centred on (x, y)), and returns it; null when it cannot. A refresh is a new picture.
namespace HangarPictures {

using PlanePictureFactory =
    std::function<engine::Node*(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int z)>;
using BarbettePictureFactory =
    std::function<engine::Node*(Barbette* barbette, const engine::Rect& bounds, engine::Node* parent, int z)>;

void setPlanePictureFactory(PlanePictureFactory factory);
void setBarbettePictureFactory(BarbettePictureFactory factory);

// The picture on `parent`, or null (with one log line per kind while none is registered).
engine::Node* createPlanePicture(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int z);
engine::Node* createBarbettePicture(Barbette* barbette, const engine::Rect& bounds, engine::Node* parent, int z);

}  // namespace HangarPictures
