/*
 * Sizes a scene from the director in init; the constructor makes its position ignore the anchor,
 * which is set to the centre.
 */
#include "engine/scene/Scene.h"

#include "engine/platform/Director.h"

namespace engine {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return autoreleased(scene);
}

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init()
{
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace engine
