/*
 * Runs the desktop program through the shell, blocks until it ends and hands back its exit code,
 * running time and printed text, which the two search helpers then sift by line or by occurrence.
 */
#include "ProgramRun.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/ProgramCommand.h"
#include "support/TempDirectory.h"
#include "support/TreePaths.h"

namespace e2e {

ProgramResult runProgram(const std::string& args)
{
    testsupport::TempDirectory scratch;
    const std::string log = scratch.file("output.txt");
    // No display either way: these runs must never need one.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + testsupport::programCommand() + " " + args +
                                " >'" + log + "' 2>&1";
    ProgramResult result;
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // std::system returns a wait status, so the exit code has to be unpacked from it, and
    // WEXITSTATUS means something only after a normal exit.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = testsupport::readFile(log);
    return result;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& needle)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) lines.push_back(line);
    return lines;
}

int occurrences(const std::string& text, const std::string& needle)
{
    int count = 0;
    // Matches don't overlap: "aa" occurs twice in "aaaa". The needle must not be empty, or the
    // search would never advance.
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++count;
    return count;
}

std::string defaultContentDir()
{
    return testsupport::binaryDir() + "/content/";
}

}  // namespace e2e
