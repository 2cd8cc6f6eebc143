#include "mi/network/MINetAssert.h"

#include <cstring>

#include "engine/base/Log.h"

void miNetAssertFailed(const char* message, const char* file, const char* function, int line)
{
    // Report the file relative to the framework root so lines read the same on every machine.
    const char* relative = std::strstr(file, "Classes/mi");
    engine::log("Assert failed: %s", message);
    engine::logError("%s function:%s line:%d", relative ? relative : file, function, line);
}
