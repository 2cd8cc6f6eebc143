/*
 * Exercises SettingsStore against real files: escaping, typed reads, hand-edited and damaged
 * input, links, interrupted and failed writes, and the shared instance. Where values have to come
 * from disk and not from memory, a test flushes one store and then constructs another on the same
 * directory. The fixture supplies that directory and the path of settings.xml in it. Crashes are
 * imitated by a forked child that exits inside the hook that runs before the temporary file is
 * renamed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "support/TempDirectory.h"

namespace {

using engine::SettingsStore;
using testsupport::readFile;
using testsupport::TempDirectory;

// Returns full paths of the copies set aside in `dir`. rfind with position 0 can match only at the
// start of the name, so it acts as a prefix test. Directory iteration has no fixed order, so
// callers search the result and do not index it.
std::vector<std::string> corruptCopies(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.xml.corrupt-", 0) == 0) names.push_back(entry.path().string());
    }
    return names;
}

class SettingsStoreTest : public testing::Test {
protected:
    // A fatal failure here skips the test body, so no test runs with an empty directory path.
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }

    std::string settingsFile() const { return temp.file("settings.xml"); }

    TempDirectory temp;
};

TEST_F(SettingsStoreTest, AnyKeyAndValueSurviveTheFileByteForByte)
{
    // Keys have to differ from each other, or a later pair would overwrite an earlier one before
    // the read-back. Strings with an embedded NUL need explicit lengths, because construction from
    // a plain literal stops at the NUL: "nul\0inside" is 3 + 1 + 6 = 10 bytes, "nul\0key" is 3 + 1
    // + 3 = 7.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"gold", "MjYwMA=="},
        {"quote\"d 'key'", "value with \"quotes\" and 'apostrophes'"},
        {"<tag>&amp;", "a < b && c > d"},
        {"entity &#x41; text", "&#x41;&lt;"},
        {"ключ-日本-✓", "значение ✓"},
        {"", "the empty key"},
        {"empty value", ""},
        {"  spaced  key  ", "  leading, double  and trailing  "},
        {"only whitespace", " \t\n "},
        {"lines\nand\ttabs\r", "line one\r\nline two\n"},
        {"control\x01\x1f", std::string("nul\0inside", 10)},
        {std::string("nul\0key", 7), "]]> and <![CDATA[ text"},
        {"latin1 \xe9\xff bytes", "\xc3\x28 invalid utf-8 \xe0\""},
    };
    {
        SettingsStore store(temp.path());
        for (const auto& [key, value] : cases) store.setStringForKey(key, value);
        ASSERT_TRUE(store.flush());
    }
    // Pins the form on disk as well: a matching change in writing and reading would pass the round
    // trip below but fail here.
    EXPECT_NE(readFile(settingsFile()).find("<entry key=\"gold\">MjYwMA==</entry>"), std::string::npos);

    SettingsStore reread(temp.path());
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(reread.hasKey(key)) << key;
        // The default differs from each stored value, so an absent key cannot pass for the stored
        // empty string.
        EXPECT_EQ(reread.getStringForKey(key, "missing"), value) << key;
    }
    EXPECT_FALSE(reread.hasKey("never set"));
    EXPECT_EQ(reread.getStringForKey("never set", "fallback"), "fallback");
}

TEST_F(SettingsStoreTest, TypedValuesReadBackAndUnparsableTextGivesTheDefault)
{
    {
        SettingsStore store(temp.path());
        store.setIntegerForKey("int", -123);
        store.setIntegerForKey("max", INT_MAX);
        store.setIntegerForKey("min", INT_MIN);
        store.setFloatForKey("tenth", 0.1f);
        store.setFloatForKey("tiny", 1e-7f);
        store.setFloatForKey("big", -3.5e30f);
        store.setBoolForKey("yes", true);
        store.setBoolForKey("no", false);
        // Each text also forms its own key, which the second loop below rebuilds; the two lists
        // must stay the same.
        for (const char* text : {"abc", "12abc", "", " 12", "99999999999", "1.5", "yes", "0x10"}) {
            store.setStringForKey(std::string("text:") + text, text);
        }
        ASSERT_TRUE(store.flush());
    }
    const std::string file = readFile(settingsFile());
    // The angle brackets pin the element's complete text, so -1234 would not match.
    EXPECT_NE(file.find(">-123<"), std::string::npos);
    EXPECT_NE(file.find(">true<"), std::string::npos);
    EXPECT_NE(file.find(">false<"), std::string::npos);

    SettingsStore store(temp.path());
    EXPECT_EQ(store.getIntegerForKey("int"), -123);
    EXPECT_EQ(store.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("min"), INT_MIN);
    // Exact comparison is intended: the text in the file must carry enough digits to give back the
    // same float.
    EXPECT_EQ(store.getFloatForKey("tenth"), 0.1f);
    EXPECT_EQ(store.getFloatForKey("tiny"), 1e-7f);
    EXPECT_EQ(store.getFloatForKey("big"), -3.5e30f);
    EXPECT_TRUE(store.getBoolForKey("yes"));
    // The default is the opposite of the stored value, so falling back to it would be noticed.
    EXPECT_FALSE(store.getBoolForKey("no", true));
    EXPECT_EQ(store.getFloatForKey("int"), -123.0f);

    for (const char* text : {"abc", "12abc", "", " 12", "99999999999", "1.5", "yes", "0x10"}) {
        const std::string key = std::string("text:") + text;
        // None of these texts is a complete int: they have stray letters, a leading space, a
        // fraction, a hex prefix or nothing at all, and 99999999999 exceeds INT_MAX (2147483647).
        // A partial parse of "12abc" would give 12 and not the default 7.
        EXPECT_EQ(store.getIntegerForKey(key, 7), 7) << key;
        EXPECT_TRUE(store.getBoolForKey(key, true)) << key;
    }
    EXPECT_EQ(store.getFloatForKey("text:abc", 2.5f), 2.5f);
    EXPECT_EQ(store.getFloatForKey("text:1.5"), 1.5f);
    EXPECT_EQ(store.getIntegerForKey("missing", 42), 42);
    EXPECT_EQ(store.getFloatForKey("missing", 4.5f), 4.5f);
    EXPECT_FALSE(store.getBoolForKey("missing"));
}

TEST_F(SettingsStoreTest, HandEditedFilesLoad)
{
    // Combines a byte order mark, CRLF line ends, a comment, single quotes, an entry without a
    // key, a foreign element, a repeated key and a self-closed entry. None of them may make the
    // file count as corrupt, which the last check confirms.
    temp.write("settings.xml",
               "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- edited by hand -->\r\n<settings>\r\n"
               "  <entry key='single'>1</entry>\r\n"
               "  <entry>no key</entry>\r\n"
               "  <note key=\"other\">ignored</note>\r\n"
               "  <entry key=\"twice\">first</entry><entry key=\"twice\">second</entry>\r\n"
               "  <entry key=\"closed\"/>\r\n"
               "</settings>\r\n");
    // Starts before the store exists, so messages logged while the file is loaded are caught.
    engine::ScopedLogCapture logs;
    SettingsStore store(temp.path());
    EXPECT_EQ(store.getIntegerForKey("single"), 1);
    EXPECT_FALSE(store.hasKey("other"));
    // A copy appended later never replaces what the game wrote first.
    EXPECT_EQ(store.getStringForKey("twice"), "first");
    EXPECT_EQ(logs.count("\"twice\" appears more than once"), 1) << logs.text();
    EXPECT_TRUE(store.hasKey("closed"));
    // A self-closed entry is present with an empty value, so the default must not replace it.
    EXPECT_EQ(store.getStringForKey("closed", "x"), "");
    EXPECT_TRUE(corruptCopies(temp.path()).empty());
}

// Each round overwrites settings.xml with one damaged text, opens a store on it, and expects the
// file to leave its place while a byte-identical copy stays beside it. The store must then accept
// and save new values.
TEST_F(SettingsStoreTest, AFileThatCannotBeParsedIsMovedAsideAndKept)
{
    // The first ones are cut short or have a damaged root: their complete entries carry on.
    const std::size_t salvageable = 4;
    // Order matters: the texts with an index below `salvageable` each hold one complete gold
    // entry. In the second, the level entry breaks off at "MT" and must be dropped, hence the
    // logged count of 1. The last text is 10 + 1 + 11 = 22 bytes, with a NUL between its tags.
    const std::vector<std::string> corrupt = {
        "<settings><entry key=\"gold\">MjYwMA==</entry>",
        "<settings><entry key=\"gold\">MjYwMA==</entry><entry key=\"level\">MT",
        "<?xml version=\"1.0\"?>\n<settingz>\n<entry key=\"gold\">MjYwMA==</entry>\n</settingz>\n",
        "<other><entry key=\"gold\">MjYwMA==</entry></other>",
        "not xml at all \x01\x02",
        "",
        std::string(300000, '<') + "x",
        [] {
            std::string deep;
            // A parser that recursed once per open element could exhaust the stack at this depth.
            for (int i = 0; i < 200000; ++i) deep += "<a>";
            return deep;
        }(),
        std::string("<settings>\0</settings>", 22),
    };
    for (std::size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(i);
        {
            // The block closes the stream, so all bytes are in the file before the store opens it.
            std::ofstream out(settingsFile(), std::ios::binary);
            out << corrupt[i];
        }
        engine::ScopedLogCapture logs;
        SettingsStore store(temp.path());
        if (i < salvageable) {
            EXPECT_EQ(store.getStringForKey("gold"), "MjYwMA==");
            EXPECT_FALSE(store.hasKey("level"));
            EXPECT_TRUE(logs.contains("kept the 1 entry that could still be read")) << logs.text();
        } else {
            EXPECT_FALSE(store.hasKey("gold"));
        }
        EXPECT_FALSE(std::filesystem::exists(settingsFile()));

        const std::vector<std::string> copies = corruptCopies(temp.path());
        // Copies from earlier rounds stay, so round i ends with i + 1 of them; a reused name would
        // overwrite one and leave fewer.
        ASSERT_EQ(copies.size(), i + 1);
        bool kept = false;
        for (const std::string& copy : copies) {
            if (readFile(copy) == corrupt[i]) {
                kept = true;
                EXPECT_EQ(logs.count(copy), 1) << logs.text();
            }
        }
        EXPECT_TRUE(kept);

        // The game goes on with a fresh store.
        store.setIntegerForKey("level", 3);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(SettingsStore(temp.path()).getIntegerForKey("level"), 3);
    }
    for (const std::string& copy : corruptCopies(temp.path())) {
        EXPECT_NE(copy.find("settings.xml.corrupt-20"), std::string::npos) << copy;
    }
}

// Renaming a temporary file over the link would turn the link into a regular file and leave the
// target with the old value. The test expects the link to remain and the new value to arrive in
// the target.
TEST_F(SettingsStoreTest, ALinkedSettingsFileIsWrittenThroughTheLink)
{
    TempDirectory elsewhere;
    const std::string target = elsewhere.file("profile.xml");
    {
        SettingsStore store(elsewhere.path());
        store.setStringForKey("gold", "old");
        ASSERT_TRUE(store.flush());
    }
    // Gives the link a target that differs from settings.xml in both name and directory.
    std::filesystem::rename(elsewhere.file("settings.xml"), target);
    std::filesystem::create_symlink(target, settingsFile());
    {
        SettingsStore store(temp.path());
        EXPECT_EQ(store.getStringForKey("gold"), "old");
        store.setStringForKey("gold", "new");
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(settingsFile()));
    EXPECT_NE(readFile(target).find(">new<"), std::string::npos);
    EXPECT_EQ(SettingsStore(temp.path()).getStringForKey("gold"), "new");
}

TEST_F(SettingsStoreTest, ACrashBetweenWritingAndRenamingKeepsThePreviousValues)
{
    {
        SettingsStore store(temp.path());
        store.setStringForKey("gold", "old");
        ASSERT_TRUE(store.flush());
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store(temp.path());
        // _exit leaves at once, after the temporary file is written and before the rename. It runs
        // no destructors, so the child does not tear down its copy of the fixture. Status 0 thus
        // means the hook was reached.
        store.setBeforeRenameHookForTesting([] { _exit(0); });
        store.setStringForKey("gold", "new");
        store.flush();
        _exit(1);  // the hook did not run
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string leftover = temp.file("settings.xml.tmp");
    ASSERT_TRUE(std::filesystem::exists(leftover));
    EXPECT_NE(readFile(leftover).find(">new<"), std::string::npos);

    engine::ScopedLogCapture logs;
    // With settings.xml present, the leftover is discarded even though it is complete, and the old
    // value stands.
    SettingsStore store(temp.path());
    EXPECT_EQ(store.getStringForKey("gold"), "old");
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(logs.contains("interrupted write"));
}

// Without a settings.xml the rule turns round: a complete temporary file is adopted, while a
// truncated one is still discarded.
TEST_F(SettingsStoreTest, ACrashDuringTheFirstWriteKeepsACompleteTemporaryFile)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store(temp.path());
        store.setBeforeRenameHookForTesting([] { _exit(0); });
        store.setStringForKey("gold", "first");
        store.flush();
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_FALSE(std::filesystem::exists(settingsFile()));

    EXPECT_EQ(SettingsStore(temp.path()).getStringForKey("gold"), "first");
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));

    // A cut-off temporary file is not a settings file.
    std::filesystem::remove(settingsFile());
    temp.write("settings.xml.tmp", "<settings><entry key=\"gold\">sec");
    SettingsStore store(temp.path());
    EXPECT_FALSE(store.hasKey("gold"));
    EXPECT_FALSE(std::filesystem::exists(temp.file("settings.xml.tmp")));
}

TEST_F(SettingsStoreTest, AFailedWriteReportsFalseAndKeepsTheValues)
{
    SettingsStore store(temp.path());
    store.setStringForKey("gold", "old");
    ASSERT_TRUE(store.flush());

    // The temporary file cannot be created where a directory stands.
    std::filesystem::create_directory(temp.file("settings.xml.tmp"));
    store.setStringForKey("gold", "new");
    engine::ScopedLogCapture logs;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logs.contains("settings: not saved")) << logs.text();
    EXPECT_EQ(store.getStringForKey("gold"), "new");
    EXPECT_NE(readFile(settingsFile()).find(">old<"), std::string::npos);

    std::filesystem::remove(temp.file("settings.xml.tmp"));
    // No value is set again before this flush, so the change from the failed attempt must still be
    // pending for the next store to read "new".
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(temp.path()).getStringForKey("gold"), "new");
}

TEST_F(SettingsStoreTest, TheSharedStoreLivesInTheWritableDirectory)
{
    engine::FileUtils::shared().setWritablePath(temp.file("profile"));
    SettingsStore& store = SettingsStore::shared();
    // The shared store outlives a single test. Reloading after setWritablePath drops what an
    // earlier test left and moves the store to the new directory.
    store.reload();
    EXPECT_EQ(store.getFilePath(), temp.file("profile/settings.xml"));
    store.setIntegerForKey("level", 12);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::exists(temp.file("profile/settings.xml")));

    // Unflushed values are dropped by a reload; a new writable directory gives a new store.
    store.setIntegerForKey("level", 13);
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("level"), 12);
    engine::FileUtils::shared().setWritablePath(temp.file("other"));
    store.reload();
    EXPECT_FALSE(store.hasKey("level"));
}

}  // namespace
