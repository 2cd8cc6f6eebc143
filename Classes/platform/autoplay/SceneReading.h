#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

class MIMessageLayer;
class TamoMainLayer;

// What a player can see of the running scene, read through the nodes' public state.
namespace autoplay {

// The current main layer when it is on screen and takes input: running, no scene transition
// playing and touches delivered. Null while a scene loads or fades in.
TamoMainLayer* playableMainLayer();

// The node and every ancestor are visible and the node runs.
bool isShown(const engine::Node* node);
// The centre of the node's content box, in points on the screen.
engine::Vec2 screenCentre(const engine::Node* node);
// The node's position (its anchor point) on the screen.
engine::Vec2 screenPosition(const engine::Node* node);

// The message box shown on top of `layer` (the last one added), or null.
MIMessageLayer* topMessageBox(const engine::Node* layer);
// The message box's button with that tag (1000 confirm, 1001 cancel), or null.
engine::MenuItem* messageButton(const MIMessageLayer* box, int tag);

// Every menu item under `root` that is shown and enabled in an enabled menu, in tree order.
void collectMenuItems(const engine::Node* root, std::vector<engine::MenuItem*>& out);
// Whether `item` is shown and can be pressed.
bool isPressable(const engine::MenuItem* item);

}  // namespace autoplay
