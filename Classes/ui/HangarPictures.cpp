#include "ui/HangarPictures.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

// Plain pointers: no static destructor may run game code.
HangarPictures::PlanePictureFactory& planeFactory()
{
    static auto* factory = new HangarPictures::PlanePictureFactory();
    return *factory;
}

HangarPictures::BarbettePictureFactory& barbetteFactory()
{
    static auto* factory = new HangarPictures::BarbettePictureFactory();
    return *factory;
}

bool s_reportedNoPlanePicture = false;
bool s_reportedNoBarbettePicture = false;

}  // namespace

void HangarPictures::setPlanePictureFactory(PlanePictureFactory factory)
{
    planeFactory() = std::move(factory);
    s_reportedNoPlanePicture = false;
}

void HangarPictures::setBarbettePictureFactory(BarbettePictureFactory factory)
{
    barbetteFactory() = std::move(factory);
    s_reportedNoBarbettePicture = false;
}

engine::Node* HangarPictures::createPlanePicture(Plane* plane, const engine::Rect& bounds, engine::Node* parent, int z)
{
    if (!plane || !parent) return nullptr;
    if (planeFactory()) return planeFactory()(plane, bounds, parent, z);
    if (!s_reportedNoPlanePicture) engine::log("hangar: the plane picture is not part of this build");
    s_reportedNoPlanePicture = true;
    return nullptr;
}

engine::Node* HangarPictures::createBarbettePicture(Barbette* barbette, const engine::Rect& bounds,
                                                    engine::Node* parent, int z)
{
    if (!barbette || !parent) return nullptr;
    if (barbetteFactory()) return barbetteFactory()(barbette, bounds, parent, z);
    if (!s_reportedNoBarbettePicture) engine::log("hangar: the barbette picture is not part of this build");
    s_reportedNoBarbettePicture = true;
    return nullptr;
}
