#pragma once

// The messages the game sends to the host. Each goes out only on the channels that want it and
// reports whether the channel wanted it (with no host attached nothing is actually sent). Game
// thread only.
namespace HostMessages {

// "show_arrow": menu-like screens want the host's pointer (channels 9 and 10).
bool showArrow();
// "hide_arrow": play starts, the pointer goes (channels 9 and 10).
bool hideArrow();
// "key_guide_showed": the key guide the host asked for is on screen (channels 9 and 10).
bool keyGuideShowed();
// "exit_game": the host ends the app itself (channel 10); elsewhere the caller asks the player.
bool exitGame();

}  // namespace HostMessages
