#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/DataTestSupport.h"
#include "support/ProgramCommand.h"
#include "support/TreePaths.h"

namespace {

// Runs the profile program once and returns what it printed ("" and a failure if it failed).
std::string runProfileProgram(const std::string& mode, const std::string& dir)
{
    const std::string command = testsupport::commandFor(testsupport::builtProgram("tests/data/data_profile_run")) + " " + mode + " '" + dir + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << command;
        return "";
    }
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    return output;
}

// Everything after the first line, which says whether the run was a first start.
std::string storedValues(const std::string& dump)
{
    const auto newline = dump.find('\n');
    return newline == std::string::npos ? "" : dump.substr(newline + 1);
}

TEST(ProfileAcrossProcesses, ASecondStartReadsBackExactlyWhatTheFirstSaved)
{
    datatest::TempDir dir;
    const std::string written = runProfileProgram("write", dir.path());
    const std::string read = runProfileProgram("read", dir.path());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.rfind("first_enter=1\n", 0), 0u) << written;
    EXPECT_EQ(read.rfind("first_enter=0\n", 0), 0u) << read;
    EXPECT_EQ(storedValues(read), storedValues(written));
    for (const char* line : {"gold=3937\n", "diamond=11\n", "barbette_level=3\n", "equiped_plane=1\n",
                             "boss_life=7,5,5\n", "plane_ex=0,149,0\n", "deblocking_level_num=17\n"})
        EXPECT_NE(read.find(line), std::string::npos) << line << " in\n" << read;

    // A third start that saves nothing new still reads the same.
    EXPECT_EQ(storedValues(runProfileProgram("read", dir.path())), storedValues(written));
}

}  // namespace
