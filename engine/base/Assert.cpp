/*
 * Formats failed assertions for the two logs and shortens source paths for them. Both assertFailed
 * overloads end in the C string one, which replaces a null message or function name with an empty
 * string and returns to the caller.
 */
#include "engine/base/Assert.h"

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

const char* sourceFileForLog(const char* file)
{
    if (!file) return "";
    static const char* const kTopFolders[] = {"/Classes/", "/engine/", "/desktop/", "/tests/",
                                              "/tools/",   "/bench/",  "/fuzz/"};
    const char* best = nullptr;
    for (const char* folder : kTopFolders) {
        // The last occurrence: the checkout itself may sit below a folder of the same name.
        for (const char* at = std::strstr(file, folder); at; at = std::strstr(at + 1, folder)) {
            // The rightmost match among all the folders wins:
            // "/home/engine/app/engine/base/Log.cpp" becomes "engine/base/Log.cpp".
            if (!best || at > best) best = at;
        }
    }
    // Skips the leading slash; the result points into file, so it lives no longer than that
    // string.
    return best ? best + 1 : file;
}

void assertFailed(const char* message, const char* file, const char* function, int line)
{
    log("Assert failed: %s", message ? message : "");
    logError("%s function:%s line:%d", sourceFileForLog(file), function ? function : "", line);
}

void assertFailed(const std::string& message, const char* file, const char* function, int line)
{
    assertFailed(message.c_str(), file, function, line);
}

}  // namespace engine
