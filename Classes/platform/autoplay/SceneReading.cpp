/*
 * Reads the live node tree for the automatic player and changes nothing in it. The checks build on
 * each other: collectMenuItems asks isPressable, which asks isShown. Functions that take a node
 * accept null and answer with null, false, a default vector or an untouched list. The pointers
 * they return still belong to the scene, so use them at once and do not keep them.
 */
#include "platform/autoplay/SceneReading.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "mi/MIMessageLayer.h"
#include "ui/TamoMainLayer.h"

namespace autoplay {

TamoMainLayer* playableMainLayer()
{
    engine::Director& director = engine::Director::shared();
    TamoMainLayer* layer = TamoMainLayer::currentMainLayer();
    if (!layer || !layer->isRunning() || director.getRunningTransition() || !director.isTouchDispatchEnabled())
        return nullptr;
    return layer;
}

bool isShown(const engine::Node* node)
{
    if (!node || !node->isRunning()) return false;
    // A node's own flag stays true when a parent is hidden, so the whole chain up to the root is
    // checked.
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

engine::Vec2 screenCentre(const engine::Node* node)
{
    if (!node) return {};
    const engine::Size size = node->getContentSize();
    // Half the size in the node's own space, whatever its anchor: an 80 by 40 node gives (40, 20)
    // before conversion.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
}

engine::Vec2 screenPosition(const engine::Node* node)
{
    if (!node) return {};
    const engine::Node* parent = node->getParent();
    // A position is measured in the parent's space, so the parent converts it; a root has none and
    // its position is used as it is.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

MIMessageLayer* topMessageBox(const engine::Node* layer)
{
    if (!layer) return nullptr;
    MIMessageLayer* top = nullptr;
    for (engine::Node* child : layer->getChildren())
        if (auto* box = dynamic_cast<MIMessageLayer*>(child)) top = box;
    return top;
}

engine::MenuItem* messageButton(const MIMessageLayer* box, int tag)
{
    engine::Menu* menu = box ? box->getMenu() : nullptr;
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

bool isPressable(const engine::MenuItem* item)
{
    if (!item || !item->isEnabled() || !isShown(item)) return false;
    // An item outside a Menu is judged by its own state alone.
    const auto* menu = dynamic_cast<const engine::Menu*>(item->getParent());
    return !menu || menu->isEnabled();
}

void collectMenuItems(const engine::Node* root, std::vector<engine::MenuItem*>& out)
{
    if (!root || !root->isVisible()) return;
    for (engine::Node* child : root->getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child)) {
            if (isPressable(item)) out.push_back(item);
        }
        // Goes below menu items too, pressable or not, since they can have children of their own.
        collectMenuItems(child, out);
    }
}

}  // namespace autoplay
