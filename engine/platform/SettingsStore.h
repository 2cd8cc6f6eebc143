#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace engine {

// The key-value settings store: one XML file, "settings.xml", in a directory (FileUtils' writable
// directory for the shared store):
//   <settings><entry key="gold">MjYwMA==</entry>...</settings>
// Values are kept as text; typed getters return their default when the text does not parse as
// that type. Changes stay in memory until flush(), which replaces the file atomically (temporary
// file, fsync, rename), so a crash mid-write keeps the previous file. A file that cannot be read
// or parsed is moved aside to "settings.xml.corrupt-YYYYMMDD-HHMMSS"; the store starts with the
// complete entries that can still be read of it (none when it could not be read at all).
class SettingsStore {
public:
    // The file's name in its directory.
    static constexpr const char* kFileName = "settings.xml";

    // The store of FileUtils::shared()'s writable directory, loaded on first use.
    static SettingsStore& shared();

    // `directory` empty: FileUtils::shared()'s writable directory at load time.
    explicit SettingsStore(std::string directory = {});
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Drops what is in memory (unflushed changes included) and reads the file again; the shared
    // store picks up a changed writable directory this way.
    void reload();

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;

    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setBoolForKey(const std::string& key, bool value);

    bool hasKey(const std::string& key) const;

    // Writes the file when something changed since the last load or flush. A failed write is
    // logged and returns false; the values stay in memory and the next flush tries again.
    bool flush();

    // Where the file is (or will be) written, as of the last load.
    std::string getFilePath() const;

    // Tests: called between writing the temporary file and renaming it over the settings file.
    void setBeforeRenameHookForTesting(std::function<void()> hook);

private:
    void ensureLoadedLocked() const;
    void loadLocked() const;
    // `salvaged`: entries recovered from the damaged file, for the log line.
    bool moveAsideLocked(const std::string& why, std::size_t salvaged = 0) const;
    bool writeFileLocked();
    void setValueLocked(const std::string& key, std::string value);

    mutable std::mutex mutex_;
    const std::string fixedDirectory_;
    mutable std::string directory_;
    mutable std::map<std::string, std::string> values_;
    mutable bool loaded_ = false;
    mutable bool dirty_ = false;
    // A file we could not read and could not move aside either: never overwrite it.
    mutable bool unreadableFileInPlace_ = false;
    std::function<void()> beforeRenameHook_;
};

}  // namespace engine
