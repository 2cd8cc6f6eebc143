/*
 * Creates and initialises the coloured layers; a layer whose init fails is deleted before it
 * reaches autoreleased. The LayerColor factories all end in initWithColor.
 */
#include "engine/scene/LayerColor.h"

#include "engine/platform/Director.h"

namespace engine {

LayerRGBA* LayerRGBA::create()
{
    LayerRGBA* layer = new LayerRGBA();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

LayerColor* LayerColor::create()
{
    LayerColor* layer = new LayerColor();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

LayerColor* LayerColor::create(const Color4B& color)
{
    Size win = Director::shared().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    LayerColor* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

bool LayerColor::init()
{
    Size win = Director::shared().getWinSize();
    // Alpha 0 makes the default layer fully transparent until an opacity is set.
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Named explicitly because the virtual init() would lead back here through LayerColor::init
    // and never end.
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window size.
    setContentSize({width, height});
    return true;
}

}  // namespace engine
