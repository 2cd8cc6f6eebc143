/*
 * Allocates a node, runs init and returns it autoreleased, or deletes it and returns null when
 * init fails.
 */
#include "engine/scene/NodeRGBA.h"

namespace engine {

NodeRGBA* NodeRGBA::create()
{
    NodeRGBA* node = new NodeRGBA();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    return autoreleased(node);
}

}  // namespace engine
