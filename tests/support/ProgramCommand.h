#pragma once

#include <string>

// The desktop program this build made, as the first words of a shell command. A cross build's
// program runs behind its emulator: nothing here would start a foreign executable by itself.
// The build defines both names on the files that include this (prismhold_program_path).
namespace testsupport {

inline std::string programCommand()
{
    return std::string(PRISMHOLD_PROGRAM_LAUNCHER) + "'" + PRISMHOLD_PROGRAM + "'";
}

}  // namespace testsupport
