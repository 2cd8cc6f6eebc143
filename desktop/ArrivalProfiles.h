#pragma once

#include <string>

namespace desktop {

// Keeps a copy of the profile as it stands the first time each level's battle is reached, so that
// a level can later be played alone from where a player arrives at it (the levels before it won,
// the money spent the way this player spent it). The copies are DIR/level-NN/settings.xml, ready
// to be handed to --data-dir.
class ArrivalProfiles {
public:
    explicit ArrivalProfiles(std::string directory) : directory_(std::move(directory)) {}

    // Looks at the running scene; returns the level whose battle has just been reached for the
    // first time, else -1. A replayed or restarted level is not a new arrival.
    int notice();
    // False once a copy could not be written (logged).
    bool ok() const { return ok_; }

private:
    bool keep(int level);

    std::string directory_;  // empty: note arrivals, copy nothing
    int highestSeen_ = -1;
    bool ok_ = true;
};

}  // namespace desktop
