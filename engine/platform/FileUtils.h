#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Finds the game's files: an absolute name as it is, else each search path in order, then the
// resource root (the packaged assets). Resolved names are cached until purgeCachedEntries().
//
// fullPathForFilename, isFileExist and getFileData may be called from any thread (the asynchronous
// texture loader uses them); the setters and the getters returning references belong to the game
// thread.
// Whether a file name that content gives (a sheet's texture, a table's image, a particle file's
// texture) stays inside the folder it is taken against: relative, and never climbing above it.
// Content that names "/etc/passwd" or "../../x" must not make the game open that file.
bool isContentFileName(const std::string& name);

// No file of the game comes near this; a larger one is refused rather than read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

class FileUtils {
public:
    static FileUtils& shared();

    // Defaults: resource root = the current directory, no search paths, the platform's writable
    // directory, notices on.
    FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Relative directories are taken against the current directory; every directory is kept
    // absolute with a trailing '/'.
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const;

    // Relative search paths are taken against the resource root. Changing them drops the cache.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const;
    void addSearchPath(const std::string& path, bool front = false);

    // The full path of a regular file, or "" when there is none (logged once per name while
    // notices are on: "file not found: <name>"). A relative name that climbs out of the search
    // paths is refused (logged once).
    std::string fullPathForFilename(const std::string& name) const;
    // Like fullPathForFilename, but a missing file is never logged (a refused name is).
    std::string findFullPath(const std::string& name) const;
    // A file that another one names (a particle file's image, an armature's particle file): a
    // relative name next to `namingFile` first, then found as usual. "" when there is none; never
    // logs.
    std::string findBeside(const std::string& name, const std::string& namingFile) const;
    // A question, not a failure: never logs.
    bool isFileExist(const std::string& name) const;
    // The whole file; false (and `out` emptied) when it is missing, unreadable or larger than
    // kMaxFileBytes (logged).
    bool getFileData(const std::string& name, std::string& out) const;

    // Ends with '/'; created (with its parents) when missing. Defaults to
    // $XDG_DATA_HOME/prismhold/, else ~/.local/share/prismhold/.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    void purgeCachedEntries();

    void setPopupNotify(bool notify);
    bool isPopupNotify() const;

private:
    std::string resolveLocked(const std::string& name) const;
    // Whether `name` climbs out of the search paths; logged the first time. Takes the lock.
    bool reportRefused(const std::string& name) const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;  // empty: the platform default
    bool popupNotify_ = true;
    mutable std::unordered_map<std::string, std::string> fullPathCache_;
    mutable std::unordered_set<std::string> notifiedMissing_;
    mutable std::unordered_set<std::string> refusedNames_;
    mutable std::unordered_set<std::string> writableDirFailures_;
};

}  // namespace engine
