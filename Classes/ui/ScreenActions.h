#pragma once

#include <functional>
#include <string>

class TamoMainLayer;

// What the battle screens share: sounds and music through the service object (which applies the
// player's mute switches) and the scene switch they all end with.
namespace ScreenActions {

constexpr const char* kClickSound = "menu_click_sound.mp3";

// The buttons' click, once.
void playClick();
void playSound(const std::string& file);
void stopMusic();
void playMusic(const std::string& file, bool loop);
// Makes the layer `make` returns (a new main layer with one reference, or null) the scene through
// the framework; false, with a log line, when there is none to go to. Without a service object
// nothing is made: a constructed main layer becomes the current one at once.
bool switchTo(const std::function<TamoMainLayer*()>& make);

}  // namespace ScreenActions
