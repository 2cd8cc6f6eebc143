/*
 * Chooses which layer class a scene switch builds: a constructor registered through a setter wins,
 * otherwise the built-in layer is made. Each setter and its matching new function meet in one
 * std::function slot, so a registration affects later calls but no layer already built. The battle
 * has no built-in layer, so its call can yield null.
 */
#include "ui/SceneFlow.h"

#include "engine/base/Log.h"
#include "ui/CGLayer.h"
#include "ui/GameMenuLayer.h"
#include "ui/LevelChosenLayer.h"

namespace {

SceneFlow::TitleMenuFactory& titleMenuFactory()
{
    // The slot is made on first use, so a setter may run during another source file's static
    // initialization; it is never destroyed, so calls during exit still find it.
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

SceneFlow::LevelSelectionFactory& levelSelectionFactory()
{
    static auto* factory = new SceneFlow::LevelSelectionFactory();
    return *factory;
}

}  // namespace

void SceneFlow::setTitleMenuFactory(TitleMenuFactory factory)
{
    // Registering an empty function brings the built-in menu back, since newTitleMenu tests the
    // slot first.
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

void SceneFlow::setLevelSelectionFactory(LevelSelectionFactory factory)
{
    levelSelectionFactory() = std::move(factory);
}

TamoMainLayer* SceneFlow::newTitleMenu(bool firstEnter, int openSubLayer)
{
    if (titleMenuFactory()) return titleMenuFactory()(firstEnter, openSubLayer);
    return new GameMenuLayer(firstEnter, openSubLayer);
}

TamoMainLayer* SceneFlow::newIntro()
{
    if (introFactory()) return introFactory()();
    return new CGLayer();
}

TamoMainLayer* SceneFlow::newBattle(int levelId, bool tutorial)
{
    if (battleFactory()) return battleFactory()(levelId, tutorial);
    engine::log("scene flow: the battle is not part of this build (level %d)", levelId);
    return nullptr;
}

TamoMainLayer* SceneFlow::newLevelSelection()
{
    if (levelSelectionFactory()) return levelSelectionFactory()();
    return new LevelChosenLayer();
}
