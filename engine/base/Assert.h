#pragma once

#include <string>

namespace engine {

// Reports a failed assertion and returns: "Assert failed: <message>" on the engine log, then
// "<file> function:<function> line:<line>" on the error log. The program goes on.
void assertFailed(const std::string& message, const char* file, const char* function, int line);
void assertFailed(const char* message, const char* file, const char* function, int line);

// The source file as the log shows it: from the project's top-level folder on
// ("Classes/mi/util/Utils.cpp"), or as given when it is outside those folders.
const char* sourceFileForLog(const char* file);

}  // namespace engine

// Assertions log and continue, in every build.
#define ENGINE_ASSERT(cond, msg)                                                \
    do {                                                                        \
        if (!(cond)) ::engine::assertFailed((msg), __FILE__, __func__, __LINE__); \
    } while (false)
