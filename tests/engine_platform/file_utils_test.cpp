/*
 * Checks how FileUtils turns names into paths, reads files and picks its writable directory, using
 * real files in a temporary directory. SetUp() puts shared.txt in three folders with different
 * contents, so the text that comes back tells which folder answered. Lookups go through the search
 * paths in order and then the resource root, and found paths are cached until purged. The
 * environment tests build new FileUtils objects under temporary variables instead of using the
 * fixture's.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

namespace {

using engine::FileUtils;
using testsupport::TempDirectory;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied before the change, because setenv() or unsetenv() may invalidate the pointer from
        // getenv().
        if (const char* old = getenv(name)) old_ = std::string(old);
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        // An empty optional means the variable was not set, which is different from set to an
        // empty string, so it is removed again.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Not copied: the name must outlive this object. The tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.path().empty());
        temp.write("assets/shared.txt", "packaged");
        temp.write("assets/only-packaged.txt", "packaged only");
        temp.write("assets/sub/in-sub.txt", "sub");
        temp.write("first/shared.txt", "first");
        temp.write("second/shared.txt", "second");
        temp.write("second/second-only.txt", "second only");
        // The folders first and second lie outside the root, so they are not searched until a test
        // adds them.
        files.setResourceRoot(temp.file("assets"));
    }

    std::string contentOf(const std::string& name)
    {
        std::string data;
        // A failed read is recorded with its name and the test carries on.
        EXPECT_TRUE(files.getFileData(name, data)) << name;
        return data;
    }

    // Declared before files, so the directory is created first and removed last.
    TempDirectory temp;
    FileUtils files;
};

TEST_F(FileUtilsTest, SearchPathsComeInOrderBeforeTheResourceRoot)
{
    EXPECT_EQ(contentOf("shared.txt"), "packaged");

    files.setSearchPaths({temp.file("first"), temp.file("second")});
    // The same name was resolved to the packaged file a moment ago. Changing the search paths must
    // drop that result without a purge.
    EXPECT_EQ(contentOf("shared.txt"), "first");
    EXPECT_EQ(contentOf("second-only.txt"), "second only");
    EXPECT_EQ(contentOf("only-packaged.txt"), "packaged only");
    EXPECT_EQ(files.fullPathForFilename("second-only.txt"), temp.file("second/second-only.txt"));

    // The flag puts the folder in front, so it now answers before first although it was already
    // listed behind it.
    files.addSearchPath(temp.file("second"), true);
    EXPECT_EQ(contentOf("shared.txt"), "second");

    // A relative search path is a folder of the packaged assets.
    files.setSearchPaths({"sub"});
    // The entry is stored as a full path with a closing slash.
    EXPECT_EQ(files.getSearchPaths(), std::vector<std::string>{temp.file("assets/sub/")});
    EXPECT_EQ(contentOf("in-sub.txt"), "sub");
    // Found through the resource root, which stays the last place searched.
    EXPECT_EQ(contentOf("sub/in-sub.txt"), "sub");
}

TEST_F(FileUtilsTest, TheWritableDirectoryInFrontWinsOverPackagedFiles)
{
    files.setWritablePath(temp.file("data"));
    // Read back from the object, which creates the directory and adds the closing slash.
    const std::string writable = files.getWritablePath();
    temp.write("data/shared.txt", "downloaded");

    // What the game does once its tables are read.
    files.setSearchPaths({writable});
    files.purgeCachedEntries();

    EXPECT_EQ(contentOf("shared.txt"), "downloaded");
    EXPECT_EQ(contentOf("only-packaged.txt"), "packaged only");
    EXPECT_EQ(files.getResourceRoot(), temp.file("assets/"));
}

TEST_F(FileUtilsTest, AbsoluteNamesAreTakenAsTheyAre)
{
    files.setSearchPaths({temp.file("first")});
    // The search path holds a shared.txt too, but a full path must bypass it.
    EXPECT_EQ(files.fullPathForFilename(temp.file("second/shared.txt")), temp.file("second/shared.txt"));
    EXPECT_EQ(files.findFullPath(temp.file("second/none.txt")), "");
    // A directory is not a file.
    EXPECT_FALSE(files.isFileExist("sub"));
    // Joined to a folder, an empty name would give the folder itself.
    EXPECT_FALSE(files.isFileExist(""));
}

TEST_F(FileUtilsTest, ResolvedPathsAreCachedUntilPurged)
{
    files.setSearchPaths({temp.file("first")});
    // This lookup caches the packaged path, which is why the newer file in first stays hidden
    // until the purge.
    EXPECT_EQ(contentOf("only-packaged.txt"), "packaged only");

    temp.write("first/only-packaged.txt", "new in first");
    EXPECT_EQ(contentOf("only-packaged.txt"), "packaged only");

    files.purgeCachedEntries();
    EXPECT_EQ(contentOf("only-packaged.txt"), "new in first");

    // A miss is not cached: a file that turns up later is found.
    EXPECT_FALSE(files.isFileExist("later.txt"));
    temp.write("first/later.txt", "later");
    EXPECT_TRUE(files.isFileExist("later.txt"));
}

TEST_F(FileUtilsTest, MissingFilesAreNoticedOncePerNameWhileNoticesAreOn)
{
    engine::ScopedLogCapture logs;
    // Filled beforehand to show that a failed read empties the buffer.
    std::string data = "stale";
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files.getFileData("missing.png", data));
    EXPECT_TRUE(data.empty());
    // Two failed calls for one name give a single notice.
    EXPECT_EQ(logs.count("file not found: missing.png"), 1);

    // These two calls merely ask whether a file is there, so a miss is silent even with notices
    // on.
    EXPECT_FALSE(files.isFileExist("asked.png"));
    EXPECT_EQ(files.findFullPath("asked.png"), "");
    EXPECT_EQ(logs.count("asked.png"), 0);

    files.setPopupNotify(false);
    EXPECT_FALSE(files.isPopupNotify());
    EXPECT_EQ(files.fullPathForFilename("quiet.png"), "");
    EXPECT_EQ(logs.count("quiet.png"), 0);

    files.setPopupNotify(true);
    EXPECT_EQ(files.fullPathForFilename("quiet.png"), "");
    // The silent miss must not have used up this name's one notice.
    EXPECT_EQ(logs.count("file not found: quiet.png"), 1);
}

TEST_F(FileUtilsTest, ReadsWholeBinaryFiles)
{
    std::string bytes(200000, '\0');
    // Steps of 7 pass through all 256 byte values, since 7 and 256 share no factor: index 36 gives
    // 252 and 37 wraps to 3. Zero bytes and line ends are thus covered.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    temp.write("assets/blob.bin", bytes);
    EXPECT_EQ(contentOf("blob.bin"), bytes);
    temp.write("assets/empty.bin", "");
    // An empty file is a successful read, unlike a missing one.
    EXPECT_EQ(contentOf("empty.bin"), "");
}

TEST_F(FileUtilsTest, WritablePathFollowsXdgDataHomeElseHome)
{
    const std::string xdg = temp.file("xdg");
    {
        ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
        // Built after the variable is set, since the path comes from the environment.
        FileUtils fresh;
        EXPECT_EQ(fresh.getWritablePath(), xdg + "/prismhold/");
        EXPECT_TRUE(std::filesystem::is_directory(xdg + "/prismhold"));
    }
    const std::string home = temp.file("home");
    // Null unsets the variable and the second value is relative; both must lead to HOME.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "relative/ignored"}) {
        ScopedEnv env("XDG_DATA_HOME", xdgValue);
        ScopedEnv homeEnv("HOME", home.c_str());
        FileUtils fresh;
        EXPECT_EQ(fresh.getWritablePath(), home + "/.local/share/prismhold/");
        EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/prismhold"));
    }
}

TEST_F(FileUtilsTest, ASetWritablePathIsCreatedWithItsParents)
{
    files.setWritablePath(temp.file("a/b/c"));
    EXPECT_EQ(files.getWritablePath(), temp.file("a/b/c/"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("a/b/c")));
}

TEST_F(FileUtilsTest, WorkerThreadsResolveAndReadWhileTheGameThreadPurges)
{
    files.setSearchPaths({temp.file("first")});
    std::atomic<bool> stop {false};
    std::atomic<int> wrong {0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // Workers count errors instead of asserting, and use a buffer each. One name is found in
        // the search path, the other falls through to the root, so both routes run against the
        // purges.
        workers.emplace_back([&] {
            std::string data;
            while (!stop) {
                if (!files.getFileData("shared.txt", data) || data != "first") ++wrong;
                if (files.fullPathForFilename("only-packaged.txt").empty()) ++wrong;
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        files.purgeCachedEntries();
        files.setPopupNotify(i % 2 == 0);
    }
    stop = true;
    // The threads use this function's locals by reference and must end before it returns.
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
