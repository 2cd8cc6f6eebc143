/*
 * Points the shared settings store at a run's data directory and loads the profile from it,
 * capturing what is logged.
 */
#include "SavedProfile.h"

#include "data/Profile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsXml.h"
#include "support/TempDirectory.h"

namespace e2e {

SavedProfile loadSavedProfile(const std::string& dataDir)
{
    SavedProfile saved;
    engine::SettingsMap values;
    std::string error;
    // The directory must end with a slash, since the file name is simply appended.
    saved.fileParses = engine::parseSettingsXml(testsupport::readFile(dataDir + "settings.xml"), values, error);
    engine::ScopedLogCapture log;
    // The path must be set before the reload, and the store reloaded before the profile reads it.
    engine::FileUtils::shared().setWritablePath(dataDir);
    engine::SettingsStore::shared().reload();
    Profile::initStatic();
    saved.loadLog = log.text();
    return saved;
}

void finishSavedProfile()
{
    Profile::finalizeStatic();
}

}  // namespace e2e
