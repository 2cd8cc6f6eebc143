/*
 * Builds a scene with one centred, wrapped line of text on a plain dark background and hands it to
 * the director to run. Every measure derives from the window size, so the director must know that
 * size before the call.
 */
#include "PackNotice.h"

#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelTTF.h"

namespace desktop {

void showRefusalNotice(const std::string& line)
{
    engine::Director& director = engine::Director::shared();
    const engine::Size win = director.getWinSize();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(24, 28, 40, 255), win.width, win.height));
    // The font scales with the window so the line reads at every size without running off.
    const float fontSize = win.height / 24.f;
    // The box leaves a margin and makes long text wrap: a 960x640 window gives about 826x512.
    const engine::Size box(win.width * 0.86f, win.height * 0.8f);
    engine::LabelTTF* text = engine::LabelTTF::create(line, "Arial", fontSize, box, engine::TextHAlignment::Center,
                                                      engine::TextVAlignment::Center);
    text->setPosition(win.width * 0.5f, win.height * 0.5f);
    text->setColor(engine::Color3B(255, 255, 255));
    scene->addChild(text);
    director.runWithScene(scene);
}

}  // namespace desktop
