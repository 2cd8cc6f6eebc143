/*
 * Opens the two hangar screens through a replaceable factory each, falling back to the game's own
 * layer when none is set.
 */
#include "ui/HangarScreens.h"

#include "ui/BarbetteRefitLayer.h"
#include "ui/GameMenuLayer.h"
#include "ui/SelectPlaneLayer.h"

namespace {

// Plain pointers: no static destructor may run game code.
HangarScreens::Factory& planeScreenFactory()
{
    // Created on first use, so registering works at any point of start-up, whatever the order of
    // static initialisation.
    static auto* factory = new HangarScreens::Factory();
    return *factory;
}

HangarScreens::Factory& barbetteScreenFactory()
{
    static auto* factory = new HangarScreens::Factory();
    return *factory;
}

}  // namespace

void HangarScreens::setPlaneScreenFactory(Factory factory)
{
    // Setting an empty factory brings the game's own screen back.
    planeScreenFactory() = std::move(factory);
}

void HangarScreens::setBarbetteScreenFactory(Factory factory)
{
    barbetteScreenFactory() = std::move(factory);
}

engine::Node* HangarScreens::openPlaneScreen(GameMenuLayer* hub, int z)
{
    if (planeScreenFactory()) return planeScreenFactory()(hub, z);
    return SelectPlaneLayer::create(hub, z, 0.1f);
}

engine::Node* HangarScreens::openBarbetteScreen(GameMenuLayer* hub, int z)
{
    // The factory's result is returned as it is: a null from it does not lead to the built-in
    // screen.
    if (barbetteScreenFactory()) return barbetteScreenFactory()(hub, z);
    return BarbetteRefitLayer::create(hub, z);
}
