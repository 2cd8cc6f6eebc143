/*
 * Saves a file by filling a sibling temporary and renaming it into place. One success flag links
 * the steps: the first failure sets the error text, skips the later sync, callback and rename, and
 * leads to the unlink at the end. Small helpers build messages from errno, finish partial writes
 * and find the directory to sync.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string describe(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const std::string& data)
{
    std::size_t written = 0;
    while (written < data.size()) {
        // write() may take fewer bytes than asked: if it takes 4 of 10, the next call starts at
        // offset 4 with 6 left. A call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& path)
{
    // "save/a.dat" gives "save", "a.dat" gives "." and "/a.dat" gives "/".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<void()>& beforeRename, std::string& error)
{
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = describe("cannot create", temporary);
        return false;
    }
    bool ok = writeAll(fd, data);
    // The message is built before close() and unlink(), which may overwrite errno.
    if (!ok) error = describe("cannot write", temporary);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = describe("cannot sync", temporary);
    }
    // The descriptor is closed after a failure too, but the earlier error keeps its message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = describe("cannot close", temporary);
    }
    if (ok && beforeRename) beforeRename();
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = describe("cannot rename " + temporary + " to", path);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable. The new content is in place already, so a directory that
    // cannot be synced is not a failed write.
    const int dirFd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace engine
