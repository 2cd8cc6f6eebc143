/*
 * Keeps settings as text in a map in memory and saves them to an XML file on request. The first
 * access loads the file, the setters change the map and mark it dirty, and flush writes it only
 * when it is dirty, so a change that is never flushed is lost. Methods ending in Locked rely on
 * their caller holding the mutex, which is not recursive. A file that cannot be read or parsed is
 * renamed aside rather than overwritten, and a temporary file left by an interrupted write is
 * adopted or dropped at the next load.
 */
#include "engine/platform/SettingsStore.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsXml.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Looks at a link itself rather than its target, so a dangling link still counts as a name that is
// taken.
bool pathExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// `out` is set only on success. The error text is worded to follow the file's path in the log line
// of moveAsideLocked.
bool readWholeFile(const std::string& path, std::string& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Copying an empty file sets the fail bit of `content`, not the bad bit of `in`, so it passes
    // as empty text and is left to the parser.
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    out = content.str();
    return true;
}

std::string corruptFileName(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    // Two damaged files within the same second would share a stamp; the second gets "-1", the next
    // "-2", so no earlier copy is overwritten.
    for (int n = 1; pathExists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Accepts the text only when the number fills it completely: as an int, "12" parses, while "12px",
// "1.5", " 12" and "" fail. `out` is left alone on failure. from_chars ignores the locale, so a
// decimal comma setting cannot change how a saved float is read.
template <typename T>
bool parseWhole(const std::string& text, T& out)
{
    const char* first = text.data();
    const char* last = first + text.size();
    T value {};
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || text.empty()) return false;
    out = value;
    return true;
}

template <typename T>
std::string toText(T value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

SettingsStore& SettingsStore::shared()
{
    static SettingsStore instance;
    return instance;
}

SettingsStore::SettingsStore(std::string directory) : fixedDirectory_(std::move(directory)) {}

// Changes not yet flushed are lost, because loading starts by clearing the map.
void SettingsStore::reload()
{
    std::lock_guard<std::mutex> lock(mutex_);
    loadLocked();
}

void SettingsStore::ensureLoadedLocked() const
{
    if (!loaded_) loadLocked();
}

// Renames the settings file so that its contents survive for inspection, and returns whether the
// name is now free to write. On failure unreadableFileInPlace_ is set, which makes writeFileLocked
// try the move again before it writes anything.
bool SettingsStore::moveAsideLocked(const std::string& why, std::size_t salvaged) const
{
    const std::string path = directory_ + kFileName;
    const std::string aside = corruptFileName(path);
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
        if (salvaged > 0) {
            log("settings: %s %s; moved it to %s and kept the %zu %s that could still be read", path.c_str(),
                why.c_str(), aside.c_str(), salvaged, salvaged == 1 ? "entry" : "entries");
        } else {
            log("settings: %s %s; moved it to %s and started with empty settings", path.c_str(), why.c_str(),
                aside.c_str());
        }
        unreadableFileInPlace_ = false;
        return true;
    }
    // errno is captured before anything else runs, since a later library call may change it.
    const std::error_code ec(errno, std::generic_category());
    log("settings: %s %s and cannot be moved aside (%s); it stays untouched and is not overwritten",
        path.c_str(), why.c_str(), ec.message().c_str());
    unreadableFileInPlace_ = true;
    return false;
}

void SettingsStore::loadLocked() const
{
    directory_ = fixedDirectory_.empty() ? FileUtils::shared().getWritablePath() : fixedDirectory_;
    if (directory_.back() != '/') directory_ += '/';
    values_.clear();
    // Set before the file is read, so a failed load is not repeated on every access; only reload
    // tries again.
    loaded_ = true;
    dirty_ = false;
    unreadableFileInPlace_ = false;

    const std::string path = directory_ + kFileName;
    const std::string temporary = path + ".tmp";
    bool haveFile = pathExists(path);
    if (pathExists(temporary)) {
        // Left by a crash during a flush. With the settings file in place the interrupted write is
        // dropped; with none (a crash during the very first flush) a complete one is adopted.
        std::string text;
        std::string error;
        SettingsMap recovered;
        // The order of the tests matters: the temporary file takes the settings file's name only
        // after it has been read and parsed whole. If any step fails, it is removed below.
        if (!haveFile && readWholeFile(temporary, text, error) && parseSettingsXml(text, recovered, error) &&
            std::rename(temporary.c_str(), path.c_str()) == 0) {
            log("settings: recovered %s from an interrupted write", path.c_str());
            haveFile = true;
        } else {
            std::error_code ec;
            fs::remove(temporary, ec);
            log("settings: discarded %s left by an interrupted write", temporary.c_str());
        }
    }
    if (!haveFile) return;

    std::string text;
    std::string error;
    if (!readWholeFile(path, text, error)) {
        moveAsideLocked(error);
        return;
    }
    SettingsMap parsed;
    if (!parseSettingsXml(text, parsed, error)) {
        // The damaged file is kept aside; what can still be read of it carries on, and the next
        // flush writes it out whole.
        SettingsMap salvaged;
        // Works on the text already in memory, before the move, so that the log line can give the
        // number of entries kept.
        const std::size_t recovered = salvageSettingsXml(text, salvaged);
        // Salvaged values are used only once the damaged file is out of the way. If it cannot be
        // moved, the store starts empty. dirty_ is set because the settings file no longer exists
        // under its own name, and flush would otherwise skip the write.
        if (moveAsideLocked("cannot be parsed (" + error + ")", recovered) && recovered > 0) {
            values_ = std::move(salvaged);
            dirty_ = true;
        }
        return;
    }
    values_ = std::move(parsed);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto found = values_.find(key);
    int value = defaultValue;
    // A value of the wrong form counts as absent: "abc" gives the default, and so does a number
    // too large for an int.
    if (found == values_.end() || !parseWhole(found->second, value)) return defaultValue;
    return value;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto found = values_.find(key);
    float value = defaultValue;
    if (found == values_.end() || !parseWhole(found->second, value)) return defaultValue;
    return value;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string& text = found->second;
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    // Other spellings, such as "TRUE" or "2", give the default rather than an error.
    return defaultValue;
}

void SettingsStore::setValueLocked(const std::string& key, std::string value)
{
    // Loading must come first: a load after the assignment would clear the new value.
    ensureLoadedLocked();
    auto found = values_.find(key);
    // Storing an equal value leaves dirty_ as it was, so setting the same thing repeatedly causes
    // no write.
    if (found != values_.end() && found->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    setValueLocked(key, value);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    setValueLocked(key, toText(value));
}

void SettingsStore::setFloatForKey(const std::string& key, float value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Shortest text that reads back as exactly the same float.
    setValueLocked(key, toText(value));
}

void SettingsStore::setBoolForKey(const std::string& key, bool value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    setValueLocked(key, value ? "true" : "false");
}

bool SettingsStore::hasKey(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    return values_.count(key) != 0;
}

// Returns true also when there was nothing to write. After a failure dirty_ stays set, so the next
// call tries again.
bool SettingsStore::flush()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoadedLocked();
    if (!dirty_) return true;
    return writeFileLocked();
}

bool SettingsStore::writeFileLocked()
{
    const std::string path = directory_ + kFileName;
    // A second attempt at the move that failed during loading; the cause may have gone since.
    // Until it succeeds nothing is written, which keeps the unread file intact.
    if (unreadableFileInPlace_ && !moveAsideLocked("could not be read at load")) {
        log("settings: not saved, %s would overwrite a file that could not be read", path.c_str());
        return false;
    }
    std::error_code ec;
    fs::create_directories(directory_, ec);
    // A settings file that is a link (a profile kept elsewhere) is written where it points: a
    // rename over the link would replace it with a plain file and leave its target stale.
    std::string target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        // weakly_canonical also resolves a path whose last parts do not exist yet. If it fails,
        // the write goes to the plain path.
        const fs::path resolved = fs::weakly_canonical(path, ec);
        if (!ec) target = resolved.string();
    }
    std::string error;
    if (!writeFileAtomically(target, writeSettingsXml(values_), beforeRenameHook_, error)) {
        log("settings: not saved (%s); the values stay in memory", error.c_str());
        return false;
    }
    dirty_ = false;
    return true;
}

std::string SettingsStore::getFilePath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The directory is chosen during loading, so without this the path would lack it on a first
    // call.
    ensureLoadedLocked();
    return directory_ + kFileName;
}

void SettingsStore::setBeforeRenameHookForTesting(std::function<void()> hook)
{
    // flush holds this mutex during the whole write, so a hook that calls back into the store
    // would block forever.
    std::lock_guard<std::mutex> lock(mutex_);
    beforeRenameHook_ = std::move(hook);
}

}  // namespace engine
