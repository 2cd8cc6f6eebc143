#pragma once

#include <string>

// Looping sound effects of the battle (the snow storm, the lightning sweep): started through the
// service object, which stays silent while sound is muted, and stopped by their id.
namespace battle {

// The effect's id, or kNoSound when nothing plays.
constexpr int kNoSound = -1;
int playLoop(const std::string& file);
// Stops the loop `id` holds, if any, and forgets it.
void stopLoop(int& id);

}  // namespace battle
