#pragma once

#include <functional>

class TamoMainLayer;

// Constructors of the scenes the shell switches to that live in other parts of the game (the
// title menu, the intro cut-scene, the battle). Each scene registers its constructor when it is
// built into the game; until then the shell has nowhere to go and says so.
//
// A constructor returns a new main layer with one reference for the caller (which hands it to
// MI::replaceMainLayer), or null.
namespace SceneFlow {

using TitleMenuFactory = std::function<TamoMainLayer*(bool firstEnter, int openSubLayer)>;
using IntroFactory = std::function<TamoMainLayer*()>;
using BattleFactory = std::function<TamoMainLayer*(int levelId, bool tutorial)>;

void setTitleMenuFactory(TitleMenuFactory factory);
void setIntroFactory(IntroFactory factory);
void setBattleFactory(BattleFactory factory);

// Null, with a log line, while that scene is not part of the game.
TamoMainLayer* newTitleMenu(bool firstEnter, int openSubLayer);
TamoMainLayer* newIntro();
TamoMainLayer* newBattle(int levelId, bool tutorial);

}  // namespace SceneFlow
