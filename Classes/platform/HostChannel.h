#pragma once

// The channel id the host reports and what it changes.
namespace HostChannel {

constexpr int kLogo = 12;
constexpr int kPointer = 9;
constexpr int kPointerExitsThroughHost = 10;

// The profile's channel id (its default when there is no profile yet).
int current();

// The logo scene shows "logo.jpg" and the intro cut-scene is skipped.
inline bool showsLogo(int channel) { return channel == kLogo; }
// The host draws an on-screen pointer and shows the key guide on request.
inline bool drawsPointer(int channel) { return channel == kPointer || channel == kPointerExitsThroughHost; }
// The title menu's back key hands the exit to the host instead of asking the player.
inline bool exitsThroughHost(int channel) { return channel == kPointerExitsThroughHost; }

}  // namespace HostChannel
