/*
 * Turns file names into full paths, reads whole files into memory and picks the directory for
 * saved data. Lookups go through resolveLocked, which tries the cache, then the search paths, then
 * the resource root, and remembers what it finds. Directories are made absolute and
 * slash-terminated when they are set, so a lookup is plain concatenation. One non-recursive mutex
 * guards the shared state: resolveLocked expects it held, while reportRefused takes it itself and
 * must be called after it is released. Set the resource root before relative search paths, because
 * those are fixed against the root of that moment.
 */
#include "engine/platform/FileUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// An empty string becomes "/", so callers deal with empty input before they come here.
std::string withTrailingSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string currentDirectory()
{
    std::error_code ec;
    // The error_code overload keeps a deleted or unreadable working directory from throwing; "./"
    // still works as a prefix.
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : withTrailingSlash(cwd.string());
}

// `base` must already end in '/': "data" against "/opt/game/" gives "/opt/game/data/". An empty
// `dir` means the base itself.
std::string absoluteDirectory(const std::string& dir, const std::string& base)
{
    if (dir.empty()) return base;
    if (dir.front() == '/') return withTrailingSlash(dir);
    return withTrailingSlash(base + dir);
}

// Directories, missing files and failed queries all count as no; symbolic links are followed.
bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// XDG base directories: a relative XDG_DATA_HOME is to be ignored.
std::string defaultDataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withTrailingSlash(xdg);
    const char* home = std::getenv("HOME");
    // Without a usable HOME the user's entry in the password database names the home directory.
    if (!home || home[0] != '/') {
        const passwd* entry = getpwuid(getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (home && home[0] == '/') return withTrailingSlash(home) + ".local/share/";
    return currentDirectory();
}

}  // namespace

// Walks the name piece by piece, counting folder depth, and fails as soon as it drops below zero.
// "a/../b" goes 1, 0, 1 and passes; "a/../../b" goes 1, 0, -1 and fails. The running count
// matters: "../a" would end at 0 but has already left the folder.
bool isContentFileName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    int depth = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        const std::size_t length = end - start;
        if (length == 2 && name.compare(start, 2, "..") == 0) {
            if (--depth < 0) return false;
        } else if (length > 0 && !(length == 1 && name[start] == '.')) {
            // Empty and "." pieces add no depth; otherwise "a//../.." would seem to have two
            // folders to climb out of.
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

FileUtils& FileUtils::shared()
{
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : resourceRoot_(currentDirectory()) {}

void FileUtils::setResourceRoot(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Search paths already stored keep the root they were built with; only the cached results are
    // dropped.
    resourceRoot_ = absoluteDirectory(dir, currentDirectory());
    fullPathCache_.clear();
}

const std::string& FileUtils::getResourceRoot() const
{
    return resourceRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(absoluteDirectory(path, resourceRoot_));
    fullPathCache_.clear();
}

const std::vector<std::string>& FileUtils::getSearchPaths() const
{
    return searchPaths_;
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string dir = absoluteDirectory(path, resourceRoot_);
    // A path put in front can hide files found before, so the cached results are no longer valid.
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), std::move(dir));
    fullPathCache_.clear();
}

std::string FileUtils::resolveLocked(const std::string& name) const
{
    if (name.empty()) return {};
    auto cached = fullPathCache_.find(name);
    // A hit is returned without looking at the disk again, so a file deleted since still resolves
    // until the cache is cleared.
    if (cached != fullPathCache_.end()) return cached->second;

    std::string found;
    if (name.front() == '/') {
        if (isRegularFile(name)) found = name;
    } else if (!isContentFileName(name)) {
        return {};
    } else {
        for (const std::string& dir : searchPaths_) {
            if (isRegularFile(dir + name)) {
                found = dir + name;
                break;
            }
        }
        if (found.empty() && isRegularFile(resourceRoot_ + name)) found = resourceRoot_ + name;
    }
    // Misses are not cached: a data file written into the writable directory later must be found.
    if (!found.empty()) fullPathCache_.emplace(name, found);
    return found;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    bool notify = false;
    std::string found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        found = resolveLocked(name);
        // `second` is true only when the name is new to the set, which limits the notice to one
        // per name. With notices off the name is not recorded, so it can still be logged later.
        if (found.empty() && popupNotify_) notify = notifiedMissing_.insert(name).second;
    }
    if (notify && !reportRefused(name)) log("file not found: %s", name.c_str());
    return found;
}

std::string FileUtils::findFullPath(const std::string& name) const
{
    std::string found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        found = resolveLocked(name);
    }
    if (found.empty()) reportRefused(name);
    return found;
}

// Returns true for a refused name even when it was logged before, so fullPathForFilename does not
// also call it missing.
bool FileUtils::reportRefused(const std::string& name) const
{
    if (name.empty() || name.front() == '/' || isContentFileName(name)) return false;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        first = refusedNames_.insert(name).second;
    }
    if (first) log("refused the file name %s: it leads out of the content folders", name.c_str());
    return true;
}

// A neighbour wins over the search paths: for "spark.png" named by "fx/fire.plist", "fx/spark.png"
// is tried first and plain "spark.png" only when that finds nothing.
std::string FileUtils::findBeside(const std::string& name, const std::string& namingFile) const
{
    if (name.empty()) return std::string();
    const std::size_t slash = namingFile.find_last_of('/');
    // A name that content gives stays inside the content, wherever the naming file lies.
    const bool relativeNamer = !namingFile.empty() && namingFile.front() != '/' && slash != std::string::npos;
    if (!isContentFileName((relativeNamer ? namingFile.substr(0, slash + 1) : std::string()) + name)) return std::string();
    if (name.front() != '/' && slash != std::string::npos) {
        std::string beside = findFullPath(namingFile.substr(0, slash + 1) + name);
        if (!beside.empty()) return beside;
    }
    return findFullPath(name);
}

bool FileUtils::isFileExist(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !resolveLocked(name).empty();
}

bool FileUtils::getFileData(const std::string& name, std::string& out) const
{
    out.clear();
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return false;

    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // A failed size query does not end the read; opening the file then decides.
    if (!ec && size > kMaxFileBytes) {
        log("file %s is %ju bytes, more than the %ju the game reads; not read", path.c_str(), size, kMaxFileBytes);
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        log("cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char buffer[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells them
    // apart. An empty file is a success with empty `out`.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("cannot read %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getWritablePath() const
{
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dir = writablePath_.empty() ? defaultDataHome() + "prismhold/" : writablePath_;
    }
    std::error_code ec;
    // Runs outside the lock, so slow disk work does not hold up lookups. The path is returned even
    // when creation fails, so callers must still handle failing writes.
    fs::create_directories(dir, ec);
    if (ec) {
        bool first = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            first = writableDirFailures_.insert(dir).second;
        }
        if (first) log("cannot create the writable directory %s: %s", dir.c_str(), ec.message().c_str());
    }
    return dir;
}

void FileUtils::setWritablePath(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty `dir` brings back the default. The directory is created when getWritablePath is
    // next called, not here.
    writablePath_ = dir.empty() ? std::string() : absoluteDirectory(dir, currentDirectory());
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The records of names already logged stay, so a purge does not repeat old notices.
    fullPathCache_.clear();
}

void FileUtils::setPopupNotify(bool notify)
{
    std::lock_guard<std::mutex> lock(mutex_);
    popupNotify_ = notify;
}

bool FileUtils::isPopupNotify() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return popupNotify_;
}

}  // namespace engine
