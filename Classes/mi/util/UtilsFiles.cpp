// Whole-file reads through the search paths and the server's data-file updates.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "mi/network/MISocketBuffer.h"
#include "mi/util/Utils.h"

namespace {

// A name that stays inside the directory it is joined to: no separators, no parent steps, no
// hidden terminator, not empty.
bool isPlainFileName(const std::string& name)
{
    if (name.empty() || name == ".") return false;
    if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return false;
    return name.find("..") == std::string::npos;
}

}  // namespace

std::vector<char> Utils::getFileData(const std::string& fileName, const char*)
{
    engine::FileUtils& files = engine::FileUtils::shared();
    const bool notify = files.isPopupNotify();
    files.setPopupNotify(false);
    std::string content;
    const bool found = files.getFileData(fileName, content);
    files.setPopupNotify(notify);
    if (!found) return {};
    std::vector<char> data(content.begin(), content.end());
    data.push_back('\0');
    return data;
}

bool Utils::unpackageFileData(MISocketBuffer* buffer, int localVersion, const std::string& fileName)
{
    if (!buffer) return false;
    const std::int32_t version = buffer->readInt();
    if (version <= localVersion) return false;
    const std::int32_t size = buffer->readInt();
    if (size < 0 || size > MAX_UNPACKAGED_FILE_SIZE) {
        engine::logError("data file update for %s refused: size %d", fileName.c_str(), static_cast<int>(size));
        return false;
    }
    if (!isPlainFileName(fileName)) {
        engine::logError("data file update refused: \"%s\" is not a plain file name", fileName.c_str());
        return false;
    }
    // A buffer shorter than it claims gives what it holds.
    const int available = std::min<int>(size, std::max(0, buffer->getReadableLength()));
    std::string bytes(static_cast<std::size_t>(available), '\0');
    const int copied = available > 0 ? buffer->read(bytes.data(), available) : 0;
    bytes.resize(static_cast<std::size_t>(std::max(0, copied)));

    const std::string path = engine::FileUtils::shared().getWritablePath() + fileName;
    std::string error;
    if (!engine::writeFileAtomically(path, bytes, nullptr, error)) {
        engine::logError("data file update for %s failed: %s", fileName.c_str(), error.c_str());
        return false;
    }
    // The search paths may have cached the packaged file under this name.
    engine::FileUtils::shared().purgeCachedEntries();
    return true;
}
