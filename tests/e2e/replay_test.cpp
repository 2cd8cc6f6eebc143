// Input logs through the real program: a recorded run played back reaches the same profile and
// the same last frame; a log from another pack or version, a damaged one and one from a newer
// program are refused; a hand-written script drives the game and checks the scene it expects.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "support/TempDirectory.h"

namespace {

// A file that cannot be opened reads as an empty string, so callers that compare files first check
// that one of them isn't empty.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string tail(const std::string& text, std::size_t bytes = 3000)
{
    return text.size() <= bytes ? text : text.substr(text.size() - bytes);
}

// Keeps a path with spaces as one argument in the shell command; the path itself must not contain
// a single quote.
std::string inQuotes(const std::string& path)
{
    return "'" + path + "'";
}

// Records `player` for `frames` frames into a fresh directory (the run reaching the scene
// `reached`), replays the log into another, and compares what both runs left behind.
void expectTheReplayMatches(const std::string& player, const std::string& drawing, long frames, const char* reached)
{
    // The two runs need separate data directories, because a replay is refused where a profile
    // already exists.
    testsupport::TempDirectory recorded, replayed, files;
    const std::string log = files.file("run.input");
    const bool draws = drawing != "--no-render";
    const std::string shot = draws ? " --screenshot " + inQuotes(files.file("recorded.png")) : "";
    const e2e::ProgramResult record =
        e2e::runProgram(player + " " + drawing + " --frames " + std::to_string(frames) + " --data-dir " +
                        inQuotes(recorded.path()) + " --record " + inQuotes(log) + shot);
    ASSERT_EQ(record.exitCode, 0) << tail(record.output);

    const std::string text = readAll(log);
    EXPECT_EQ(text.rfind("prismhold-input 1\n", 0), 0u);
    // The space after the number closes it, so a log that ended at frame 15000 would not pass for
    // 1500. The newline after the scene name below does the same for names that merely begin
    // alike.
    EXPECT_NE(text.find("\nend " + std::to_string(frames) + " "), std::string::npos) << tail(text);
    EXPECT_NE(text.find(std::string(" scene ") + reached + "\n"), std::string::npos) << "the run never reached " << reached;

    const std::string replayShot = draws ? " --screenshot " + inQuotes(files.file("replayed.png")) : "";
    // The replay is told neither player, seed nor frame count, so it has to take the run from the
    // log. The drawing options are repeated so that the two screenshots can be compared byte for
    // byte.
    const e2e::ProgramResult replay = e2e::runProgram(drawing + " --replay " + inQuotes(log) + " --data-dir " +
                                                      inQuotes(replayed.path()) + replayShot);
    ASSERT_EQ(replay.exitCode, 0) << tail(replay.output);
    EXPECT_NE(replay.output.find("replay: the same state as recorded after " + std::to_string(frames) + " frames"),
              std::string::npos)
        << tail(replay.output);

    const std::string profile = readAll(recorded.file("settings.xml"));
    // Without this, two runs that both saved nothing would compare as equal.
    ASSERT_FALSE(profile.empty());
    EXPECT_EQ(readAll(replayed.file("settings.xml")), profile);
    if (draws) {
        const std::string png = readAll(files.file("recorded.png"));
        ASSERT_GT(png.size(), 1000u);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary pictures on a
        // mismatch.
        EXPECT_TRUE(readAll(files.file("replayed.png")) == png) << "the last frames differ";
    }
}

TEST(InputReplay, ARandomInputRunPlaysBackToTheSameProfileAndLastFrame)
{
    expectTheReplayMatches("--random-input --seed 7", "--headless --size 480x320", 1500, "GameMenuLayer");
}

TEST(InputReplay, TheBuiltInPlayersRunPlaysBackThroughItsBattles)
{
    // Far enough to win the first battle and be in the next one: host keys, dialogs, taps.
    expectTheReplayMatches("--autoplay --seed 3", "--no-render", 9000, "GameMainLayer");
}

// Records a fresh 300-frame run before each test. replayWith edits a copy of the text, so the log
// on disk and text_ stay as recorded and one test can try several changes in turn.
class RecordedLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        log_ = files_.file("run.input");
        const e2e::ProgramResult record = e2e::runProgram("--random-input --seed 2 --no-render --frames 300 --data-dir " +
                                                          inQuotes(data_.path()) + " --record " + inQuotes(log_));
        // A fatal failure here makes the framework skip the test body, so no test works on an
        // empty log.
        ASSERT_EQ(record.exitCode, 0) << tail(record.output);
        text_ = readAll(log_);
    }

    // Replays the log with `from` replaced by `to` (the first occurrence).
    e2e::ProgramResult replayWith(const std::string& from, const std::string& to)
    {
        std::string changed = text_;
        const std::size_t at = changed.find(from);
        // ASSERT_NE needs a function returning void, so a missing text is reported here and the
        // log is then replayed unchanged.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) changed.replace(at, from.size(), to);
        const std::string path = files_.file("changed.input");
        writeAll(path, changed);
        // A new data directory for each replay, so that a refusal comes from the log and not from
        // a profile left by an earlier case.
        testsupport::TempDirectory fresh;
        return e2e::runProgram("--no-render --replay " + inQuotes(path) + " --data-dir " + inQuotes(fresh.path()));
    }

    testsupport::TempDirectory files_, data_;
    std::string log_, text_;
};

TEST_F(RecordedLog, ALogThatCannotBePlayedIsRefusedWithItsReason)
{
    const std::size_t touch = text_.find(" touch began ");
    ASSERT_NE(touch, std::string::npos);
    const std::size_t lineEnd = text_.find('\n', touch);
    // The rest of the line from " touch began " on, without what stands before it, and without its
    // newline. Appending "5" then lengthens the last number, as 320 would become 3205: the line
    // still parses, and the change shows up only against the end line.
    const std::string touchLine = text_.substr(touch, lineEnd - touch);
    // 14 characters are "\npack " (6) and the 8 that follow it, the same length as the replacement
    // "\npack 00000001".
    const std::string packLine = text_.substr(text_.find("\npack "), 14);

    struct Case {
        const char* what;
        std::string from, to;
        const char* says;
    } cases[] = {
        {"another pack", packLine, "\npack 00000001", "recorded on another content pack"},
        {"another version", "\nversion 1.0.0\n", "\nversion 0.9.0\n", "comes from version 0.9.0"},
        {"an event changed", touchLine, touchLine + "5", "do not match the end line"},
        {"a newer format", "prismhold-input 1\n", "prismhold-input 2\n", "written by a newer program (format 2"},
        {"a broken line", touchLine, " touch began 3 x y", "touch wants id x y"},
    };
    for (const Case& c : cases) {
        const e2e::ProgramResult run = replayWith(c.from, c.to);
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << tail(run.output);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << tail(run.output);
        // The program prints this text once the game is loading, so its absence shows that the log
        // was refused before that.
        EXPECT_EQ(run.output.find("resourceNumNeedLoad"), std::string::npos) << c.what << ": the game started";
    }
}

TEST_F(RecordedLog, ALogCutShortByACrashPlaysAsFarAsItGoes)
{
    // Replaces everything from the end line on with a newline, which leaves the last event line
    // complete. Unlike a log whose end line doesn't match, one without any is played and exits
    // with 0.
    const e2e::ProgramResult run = replayWith(text_.substr(text_.find("\nend ")), "\n");
    EXPECT_EQ(run.exitCode, 0) << tail(run.output);
    EXPECT_NE(run.output.find("has no end line"), std::string::npos) << tail(run.output);
}

TEST_F(RecordedLog, AReplayNeverReplacesAProfileThatIsThere)
{
    // The recording run left its profile in data_, so replaying into the same directory meets an
    // existing one. The bytes are compared afterwards because the exit code alone would not show
    // that the file was left untouched.
    const std::string before = readAll(data_.file("settings.xml"));
    ASSERT_FALSE(before.empty());
    const e2e::ProgramResult run = e2e::runProgram("--no-render --replay " + inQuotes(log_) + " --data-dir " +
                                                   inQuotes(data_.path()));
    EXPECT_EQ(run.exitCode, 2) << tail(run.output);
    EXPECT_NE(run.output.find("already holds a profile"), std::string::npos) << tail(run.output);
    EXPECT_EQ(readAll(data_.file("settings.xml")), before);
}

// A first start: taps each second (in seconds, as a person writes a script) get through the intro
// to the title menu, which the script then expects.
std::string introScript(const char* expectedScene)
{
    std::string script = "prismhold-input 1\n# through the intro with taps in the middle of the screen\n";
    // Taps at 1s to 24s, one a second, so the scene check at 25s comes a second after the last of
    // them.
    for (int second = 1; second <= 24; ++second) script += std::to_string(second) + "s tap 480 320\n";
    return script + "25s scene " + expectedScene + "\n";
}

TEST(InputScript, AHandWrittenScriptDrivesTheGameAndChecksTheSceneItExpects)
{
    // Both cases play the same taps and differ in the scene they expect. A wrong scene exits with
    // 1, apart from the 2 of a refused log. The script has no end line, so even the successful run
    // reports that.
    struct Case {
        const char* expected;
        int exitCode;
        const char* says;
    } cases[] = {
        {"GameMenuLayer", 0, "has no end line"},
        {"LevelChosenLayer", 1, "the recording had LevelChosenLayer in front, the replay has GameMenuLayer"},
    };
    for (const Case& c : cases) {
        testsupport::TempDirectory files, data;
        writeAll(files.file("intro.script"), introScript(c.expected));
        const e2e::ProgramResult run = e2e::runProgram("--no-render --script " + inQuotes(files.file("intro.script")) +
                                                       " --data-dir " + inQuotes(data.path()));
        EXPECT_EQ(run.exitCode, c.exitCode) << c.expected << "\n" << tail(run.output);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.expected << "\n" << tail(run.output);
    }
}

}  // namespace
