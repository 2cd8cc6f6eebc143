/*
 * Builds a placeholder scene from a full-window colour layer and a centred title. Sizes come from
 * the director's window size, which must be set first; at a height of 640 the title is 64 high.
 */
#include "DefaultScene.h"

#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"

namespace desktop {

engine::Scene* createDefaultScene()
{
    engine::Director& director = engine::Director::shared();
    engine::Size size = director.getWinSize();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(24, 28, 40, 255), size.width, size.height));
    engine::LabelTTF* title = engine::LabelTTF::create("Prismhold", "Arial", size.height * 0.1f);
    title->setPosition(size.width / 2, size.height / 2);
    title->setColor(engine::Color3B(240, 220, 120));
    scene->addChild(title);
    return scene;
}

}  // namespace desktop
