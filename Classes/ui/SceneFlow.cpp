#include "ui/SceneFlow.h"

#include "engine/base/Log.h"

namespace {

SceneFlow::TitleMenuFactory& titleMenuFactory()
{
    static auto* factory = new SceneFlow::TitleMenuFactory();
    return *factory;
}

SceneFlow::IntroFactory& introFactory()
{
    static auto* factory = new SceneFlow::IntroFactory();
    return *factory;
}

SceneFlow::BattleFactory& battleFactory()
{
    static auto* factory = new SceneFlow::BattleFactory();
    return *factory;
}

}  // namespace

void SceneFlow::setTitleMenuFactory(TitleMenuFactory factory)
{
    titleMenuFactory() = std::move(factory);
}

void SceneFlow::setIntroFactory(IntroFactory factory)
{
    introFactory() = std::move(factory);
}

void SceneFlow::setBattleFactory(BattleFactory factory)
{
    battleFactory() = std::move(factory);
}

TamoMainLayer* SceneFlow::newTitleMenu(bool firstEnter, int openSubLayer)
{
    if (titleMenuFactory()) return titleMenuFactory()(firstEnter, openSubLayer);
    engine::log("scene flow: the title menu is not part of this build");
    return nullptr;
}

TamoMainLayer* SceneFlow::newIntro()
{
    if (introFactory()) return introFactory()();
    engine::log("scene flow: the intro cut-scene is not part of this build");
    return nullptr;
}

TamoMainLayer* SceneFlow::newBattle(int levelId, bool tutorial)
{
    if (battleFactory()) return battleFactory()(levelId, tutorial);
    engine::log("scene flow: the battle is not part of this build (level %d)", levelId);
    return nullptr;
}
