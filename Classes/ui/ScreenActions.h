#pragma once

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
// Makes `next` (a new main layer with one reference, or null) the scene through the framework;
// false, with a log line, when there is none to go to.
bool switchTo(TamoMainLayer* next);

}  // namespace ScreenActions
