#pragma once

#include <functional>
#include <utility>

namespace engine {
class Node;
}

class GameMenuLayer;

// The hangar's plane and barbette screens open as sub-layers over the title menu (the hub): the
// game's own SelectPlaneLayer and BarbetteRefitLayer, unless a factory registered here makes
// something else (tests use this to watch the hub on its own). The hub finds them again by their
// tags to refresh their money displays and to carry out the purchases the player confirmed in
// the hub's message boxes.

// The plane screen (tag 42000) and the barbette screen (tag 43000).
class HangarScreen {
public:
    virtual ~HangarScreen() = default;
    virtual void refreshGoldAndDiamond() = 0;
};

// The plane details (tag 43000, a child of the plane screen): the purchases the hub confirms.
class PlaneDetailActions {
public:
    virtual ~PlaneDetailActions() = default;
    virtual void buyPlane() = 0;
    virtual void levelUp() = 0;
    virtual void chaegeEnergy() = 0;
};

namespace HangarScreens {

constexpr int kPlaneScreenTag = 42000;
constexpr int kBarbetteScreenTag = 43000;
constexpr int kPlaneDetailTag = 43000;

// Makes the screen, adds it to `hub` at `z` with its tag and builds it; null when it cannot.
// An empty factory (the default) stands for the game's own screen.
using Factory = std::function<engine::Node*(GameMenuLayer* hub, int z)>;

void setPlaneScreenFactory(Factory factory);
void setBarbetteScreenFactory(Factory factory);

// The screen now on the hub, or null when it could not be built.
engine::Node* openPlaneScreen(GameMenuLayer* hub, int z);
engine::Node* openBarbetteScreen(GameMenuLayer* hub, int z);

}  // namespace HangarScreens
