/*
 * Checks that settings flushed by one process can be read by another. The test forks and runs its
 * own binary again; main there hands the directory to writeSettingsAsChild. The parent waits for
 * exit status 0, then points the shared store at the same directory and reloads it before
 * comparing values.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine_platform/settings_child.h"
#include "support/ProgramCommand.h"
#include "support/TempDirectory.h"

int writeSettingsAsChild(const char* directory)
{
    engine::FileUtils::shared().setWritablePath(directory);
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setStringForKey("gold", "MjYwMA==");
    store.setIntegerForKey("level", 17);
    store.setFloatForKey("volume", 0.75f);
    store.setBoolForKey("music_mute", true);
    store.setStringForKey("name \"<&>\"", "ünïcødé");
    // Status 2 tells a failed flush apart from 127, which the forked child uses when execSelf
    // returns.
    return store.flush() ? 0 : 2;
}

namespace {

TEST(SettingsStoreRestart, ValuesWrittenByOneProcessAreReadByTheNext)
{
    testsupport::TempDirectory temp;
    ASSERT_FALSE(temp.path().empty());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        testsupport::execSelf(kWriteSettingsFlag, temp.path().c_str());
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    engine::FileUtils::shared().setWritablePath(temp.path());
    engine::SettingsStore& store = engine::SettingsStore::shared();
    // Must follow setWritablePath: the reload makes the shared store read the file in the
    // directory just set.
    store.reload();
    EXPECT_EQ(store.getStringForKey("gold"), "MjYwMA==");
    EXPECT_EQ(store.getIntegerForKey("level"), 17);
    EXPECT_EQ(store.getFloatForKey("volume"), 0.75f);
    EXPECT_TRUE(store.getBoolForKey("music_mute"));
    EXPECT_EQ(store.getStringForKey("name \"<&>\""), "ünïcødé");
}

}  // namespace
