#include "engine/scene/Layer.h"

#include "engine/platform/Director.h"

namespace engine {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init()
{
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace engine
