#pragma once

#include <unistd.h>

#include <climits>
#include <string>

#include "support/TreePaths.h"

// Starting the programs this build made from a test. A cross build's programs run behind its
// emulator (PRISMHOLD_EMULATOR, empty on the host, defined on every suite by the build): the
// kernel here would refuse to start a foreign executable by itself.
namespace testsupport {

// `executable`, quoted, behind the emulator if any: the first words of a shell command.
inline std::string commandFor(const std::string& executable)
{
    const std::string emulator = PRISMHOLD_EMULATOR;
    return (emulator.empty() ? "" : emulator + " ") + "'" + executable + "'";
}

// The desktop program.
inline std::string programCommand() { return commandFor(desktopProgram()); }

// Replaces this process with a fresh run of the same test executable with `first` and `second`
// as its arguments (null ends the list early). Returns only if that cannot be started.
inline void execSelf(const char* first = nullptr, const char* second = nullptr)
{
    char self[PATH_MAX] = {};
    // Under the emulator this names the test executable itself, not the emulator.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return;
    self[length] = '\0';
    const std::string emulator = PRISMHOLD_EMULATOR;
    if (emulator.empty()) {
        ::execl(self, self, first, second, static_cast<char*>(nullptr));
    } else {
        ::execlp(emulator.c_str(), emulator.c_str(), self, first, second, static_cast<char*>(nullptr));
    }
}

}  // namespace testsupport
