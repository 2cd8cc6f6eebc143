#pragma once

#include <string>

// The profile a run of the program left in its data directory, read back by the game's own code.
namespace e2e {

struct SavedProfile {
    bool fileParses = false;  // settings.xml is a whole settings document
    std::string loadLog;      // what loading it logged (nothing for a sound file)
};

// Loads `dataDir`'s settings into the shared store and the shared profile (Profile's static lists
// then hold its values); `finish` tears them down again.
SavedProfile loadSavedProfile(const std::string& dataDir);
void finishSavedProfile();

}  // namespace e2e
