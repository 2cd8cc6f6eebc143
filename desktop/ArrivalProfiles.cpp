#include "ArrivalProfiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "battle/GameMainLayer.h"
#include "data/Level.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"

namespace desktop {

int ArrivalProfiles::notice()
{
    auto* battle = dynamic_cast<GameMainLayer*>(TamoMainLayer::currentMainLayer());
    if (!battle || !battle->getLevel()) return -1;
    const int level = battle->getLevel()->getId();
    // Levels are reached in order, so anything at or below the highest one is a replay.
    if (level <= highestSeen_) return -1;
    highestSeen_ = level;
    if (!directory_.empty() && !keep(level)) ok_ = false;
    return level;
}

bool ArrivalProfiles::keep(int level)
{
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // Every change is flushed when it is made; this only makes sure of it.
    if (!store.flush()) return false;
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d", level);
    const std::filesystem::path target = std::filesystem::path(directory_) / name;
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (!ec) {
        std::filesystem::copy_file(store.getFilePath(), target / "settings.xml",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    if (ec) {
        engine::logError("cannot keep the profile on arrival at level %d in %s: %s", level, target.c_str(),
                         ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
