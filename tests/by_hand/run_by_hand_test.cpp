// A test program and a benchmark started by hand find the build's pack on their own, and say how
// to build it, without crashing, when it is not there.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/TempDirectory.h"
#include "support/TreePaths.h"

namespace {

struct ProgramRun {
    int exitCode = -1;  // -1: killed by a signal
    std::string output;
};

// `program` started in an empty directory with none of CTest's variables; `binaryDir` non-empty
// sets the build tree's variable to it.
ProgramRun runByHand(const std::string& program, const std::string& args, const std::string& binaryDir)
{
    testsupport::TempDirectory scratch;
    const std::string log = scratch.file("output.txt");
    const std::string tree = binaryDir.empty() ? "" : " PRISMHOLD_BINARY_DIR='" + binaryDir + "'";
    const std::string command = "cd '" + scratch.path() + "' && env -u PRISMHOLD_BINARY_DIR -u PRISMHOLD_SOURCE_DIR" +
                                tree + " '" + program + "' " + args + " >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = testsupport::readFile(log);
    return run;
}

const char* const kMissing = "the generated content pack is missing from ";

TEST(RunByHand, ATestProgramFindsThePackOrSaysHowToBuildIt)
{
    const std::string program = testsupport::builtProgram("tests/battle/battle_actor_tests");
    const std::string oneTest = "--gtest_filter=MonsterSpriteTest.*";
    const ProgramRun found = runByHand(program, oneTest, "");
    EXPECT_EQ(found.exitCode, 0) << found.output;
    EXPECT_NE(found.output.find("[  PASSED  ]"), std::string::npos) << found.output;

    testsupport::TempDirectory emptyTree;
    const ProgramRun missing = runByHand(program, oneTest, emptyTree.path());
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find(kMissing + emptyTree.path()), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find("--target content"), std::string::npos) << missing.output;
    EXPECT_EQ(missing.output.find("[ RUN      ]"), std::string::npos) << missing.output;
}

#ifdef PRISMHOLD_HAS_BENCH
TEST(RunByHand, TheHeaviestBattleBenchmarkFindsThePackOrSaysHowToBuildIt)
{
    const std::string program = testsupport::builtProgram("bench/heaviest_battle");
    const ProgramRun found =
        runByHand(program, "--benchmark_filter=HeaviestFrameHeadless --benchmark_min_time=0.01", "");
    EXPECT_EQ(found.exitCode, 0) << found.output;
    EXPECT_NE(found.output.find("headless: heaviest frame"), std::string::npos) << found.output;
    EXPECT_EQ(found.output.find("ERROR OCCURRED"), std::string::npos) << found.output;

    // Every case, the soak included: each stops on the missing pack, and none reports a rate.
    testsupport::TempDirectory emptyTree;
    const ProgramRun missing = runByHand(program, "--benchmark_min_time=0.01", emptyTree.path());
    EXPECT_NE(missing.exitCode, -1) << missing.output;
    EXPECT_NE(missing.output.find(kMissing + emptyTree.path()), std::string::npos) << missing.output;
    EXPECT_EQ(missing.output.find("frames per second"), std::string::npos) << missing.output;
    EXPECT_EQ(missing.output.find("heaviest frame"), std::string::npos) << missing.output;
}
#endif

}  // namespace
