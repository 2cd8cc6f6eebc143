/*
 * Holds the one registered maker of plane pictures and passes requests on to it; a request without
 * a plane or a parent gets null before the maker is asked.
 */
#include "ui/HangarPictures.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

// A plain pointer: no static destructor may run game code.
HangarPictures::PlanePictureFactory& planeFactory()
{
    static auto* factory = new HangarPictures::PlanePictureFactory();
    return *factory;
}

bool s_reportedNoPlanePicture = false;

}  // namespace

void HangarPictures::setPlanePictureFactory(PlanePictureFactory factory)
{
    planeFactory() = std::move(factory);
    // Each registration, even of an empty factory, allows the log line once more.
    s_reportedNoPlanePicture = false;
}

engine::Node* HangarPictures::createPlanePicture(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int z)
{
    if (!plane || !parent) return nullptr;
    if (planeFactory()) return planeFactory()(plane, bounds, parent, z);
    if (!s_reportedNoPlanePicture) engine::log("hangar: the plane picture is not part of this build");
    s_reportedNoPlanePicture = true;
    return nullptr;
}
