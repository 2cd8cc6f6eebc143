#pragma once

#include <functional>

class TamoMainLayer;

// Constructors of the scenes the shell switches to: the title menu, the intro cut-scene and the
// battle. The title menu and the intro are built in; the battle registers its constructor when it
// is part of the game (until then the shell has nowhere to go and says so). A registered
// constructor replaces the built-in one, which lets tests watch the switches.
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

TamoMainLayer* newTitleMenu(bool firstEnter, int openSubLayer);
TamoMainLayer* newIntro();
// Null, with a log line, while the battle is not part of the game.
TamoMainLayer* newBattle(int levelId, bool tutorial);

}  // namespace SceneFlow
