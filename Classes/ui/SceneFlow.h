#pragma once

#include <functional>

class TamoMainLayer;

// Constructors of the scenes the shell and the battle screens switch to: the title menu, the
// intro cut-scene, the level selection and the battle. The title menu, the intro and the level
// selection are built in; the battle registers its constructor when it is part of the game (until
// then there is nowhere to go and the caller is told so). A registered constructor replaces the
// built-in one, which lets tests watch the switches.
//
// A constructor returns a new main layer with one reference for the caller (which hands it to
// MI::replaceMainLayer), or null.
namespace SceneFlow {

using TitleMenuFactory = std::function<TamoMainLayer*(bool firstEnter, int openSubLayer)>;
using IntroFactory = std::function<TamoMainLayer*()>;
using BattleFactory = std::function<TamoMainLayer*(int levelId, bool tutorial)>;
using LevelSelectionFactory = std::function<TamoMainLayer*()>;

void setTitleMenuFactory(TitleMenuFactory factory);
void setIntroFactory(IntroFactory factory);
void setBattleFactory(BattleFactory factory);
void setLevelSelectionFactory(LevelSelectionFactory factory);

TamoMainLayer* newTitleMenu(bool firstEnter, int openSubLayer);
TamoMainLayer* newIntro();
// Null, with a log line, while the battle is not part of the game.
TamoMainLayer* newBattle(int levelId, bool tutorial);
TamoMainLayer* newLevelSelection();

}  // namespace SceneFlow
