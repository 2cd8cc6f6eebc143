#pragma once

#include <functional>
#include <string>

namespace engine {

// Replaces `path` with `data` so that a crash at any moment leaves either the old or the new
// content: writes `path` + ".tmp", syncs it, renames it over `path`, syncs the directory.
// `beforeRename` (may be empty) runs between the sync and the rename. On failure the old file is
// untouched, the temporary file is removed and `error` says what went wrong.
bool writeFileAtomically(const std::string& path, const std::string& data,
                         const std::function<void()>& beforeRename, std::string& error);

}  // namespace engine
