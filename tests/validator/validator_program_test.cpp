// The validator as a program and as a library over the default tables; the inventory reader.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContentValidator.h"
#include "MiniPack.h"
#include "support/ProgramCommand.h"
#include "support/TempDirectory.h"
#include "support/TreePaths.h"

namespace {

// A status of -1 means there is no exit code to compare: the pipe could not be opened, or the
// process did not end by exiting.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program through the shell and collects what it prints. The arguments go in as they are,
// so callers put single quotes around paths. Since popen captures standard output alone, 2>&1
// brings the error messages into the same text.
ProgramRun runValidator(const std::string& arguments)
{
    ProgramRun run;
    const std::string command = testsupport::commandFor(testsupport::builtProgram("tools/validate-content")) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // Called after the output has been read to its end, so the child cannot block on a full pipe.
    // pclose returns a wait status, not an exit code, hence the macros on the next line.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Pins the exit codes a script can rely on: 0 for a sound pack, 1 for a pack with findings, 2 when
// the run cannot start for lack of arguments or a readable inventory.
TEST(ValidateContentProgram, ExitsZeroOnlyForASoundPack)
{
    testsupport::TempDirectory dir;
    minipack::MiniPack pack;
    pack.writeTo(dir.path());
    // The inventory lies inside the pack folder, so the first run also shows that a file nobody
    // names is not a breach.
    dir.write("inventory.json", pack.inventory);
    const std::string arguments = "--inventory '" + dir.file("inventory.json") + "' '" + dir.path() + "'";

    const ProgramRun sound = runValidator(arguments);
    EXPECT_EQ(sound.status, 0) << sound.output;
    EXPECT_NE(sound.output.find("is sound"), std::string::npos) << sound.output;

    // The new table is a single line, which is where the 1 in the expected "props.xml:1" comes
    // from.
    dir.write("props.xml", "<props><prop name=\"Vines\"/></props>");
    const ProgramRun broken = runValidator(arguments);
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(broken.output.find("props.xml:1: prop 0: missing required attribute \"icon_name\""), std::string::npos)
        << broken.output;

    EXPECT_EQ(runValidator("").status, 2);
    EXPECT_EQ(runValidator("--inventory '" + dir.file("no-such.json") + "' '" + dir.path() + "'").status, 2);
}

// A missing folder counts as a finding about the pack, with status 1, and not as a wrong call with
// status 2.
TEST(ValidateContentProgram, ReportsAFolderThatIsNotThere)
{
    testsupport::TempDirectory dir;
    const ProgramRun run = runValidator("--tables-only '" + dir.file("missing") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("is not a folder"), std::string::npos) << run.output;
}

// Checks the tables kept in the source tree, without an inventory or images.
TEST(DefaultTables, HaveNoBreach)
{
    const auto findings = contentcheck::validateTables(testsupport::sourceDir() + "/content/data");
    std::string listed;
    for (const auto& f : findings) listed += "\n  " + contentcheck::formatFinding(f);
    EXPECT_TRUE(findings.empty()) << listed;
}

TEST(Inventory, ExpandsSeriesAndRejectsWhatIsNoInventory)
{
    contentcheck::AssetInventory inventory;
    std::string error;
    ASSERT_TRUE(contentcheck::parseInventory(
        R"({"images": [{"name": "a_%d.png", "range": [1, 3]}, {"name": "b.png"}],
            "music": [{"name": "m.mp3"}], "sounds": [{"name": "s.wav"}],
            "sheets": [{"name": "s.plist", "image": "s.png", "frames": [{"name": "f_%d.png", "range": [0, 1]}]}]})",
        inventory, error))
        << error;
    // Both ends of a range are included, so [1, 3] gives three names, and the order of the entries
    // is kept.
    EXPECT_EQ(inventory.images, (std::vector<std::string>{"a_1.png", "a_2.png", "a_3.png", "b.png"}));
    // Music joins the sounds in one list and comes after them, although the JSON names it first.
    EXPECT_EQ(inventory.sounds, (std::vector<std::string>{"s.wav", "m.mp3"}));
    ASSERT_EQ(inventory.sheets.size(), 1u);
    EXPECT_EQ(inventory.sheets[0].frames, (std::vector<std::string>{"f_0.png", "f_1.png"}));

    // In turn: no JSON, a root that is no object, images that are no list, an entry without a
    // name, a range without %d, two %d, a range running backwards, and a sheet with neither image
    // nor frames.
    for (const char* bad : {"not json", "[]", R"({"images": {}})", R"({"images": [{"size": 3}]})",
                            R"({"images": [{"name": "a.png", "range": [1, 3]}]})",
                            R"({"images": [{"name": "a_%d_%d.png", "range": [1, 3]}]})",
                            R"({"images": [{"name": "a_%d.png", "range": [3, 1]}]})",
                            R"({"sheets": [{"name": "s.plist"}]})"}) {
        EXPECT_FALSE(contentcheck::parseInventory(bad, inventory, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
