// Long runs of the real program, headless and without drawing: the built-in player wins the whole
// game from a fresh profile, and a random stream of input plays for twenty minutes of game time.
// Each prints the frames it simulated per second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "SavedProfile.h"
#include "data/Profile.h"
#include "support/TempDirectory.h"

namespace {

constexpr double kFramesPerSecond = 60.0;

const char* buildKind()
{
#if defined(__SANITIZE_ADDRESS__)
    return "address and undefined-behaviour sanitizers";
#else
    return "no sanitizers";
#endif
}

std::string tail(const std::string& text, std::size_t bytes = 4000)
{
    return text.size() <= bytes ? text : text.substr(text.size() - bytes);
}

// "<name> end: frame N, F frames/s, ..."
bool readEnd(const std::string& output, const std::string& name, long& frames, double& fps)
{
    const std::vector<std::string> ends = e2e::linesWith(output, name + " end: ");
    if (ends.empty()) return false;
    return std::sscanf(ends.back().c_str() + ends.back().find(" end: "), " end: frame %ld, %lf frames/s", &frames,
                       &fps) == 2;
}

TEST(LevelSoak, FromAFreshProfileTheBuiltInPlayerWinsEveryLevelInOrder)
{
    testsupport::TempDirectory data;
    // No frame limit of its own: headless, the player stops once every level is won (and fails
    // the run if it has not after five hours of game time).
    const e2e::ProgramResult run = e2e::runProgram("--autoplay --no-render --seed 1 --data-dir '" + data.path() + "'");
    ASSERT_EQ(run.exitCode, 0) << tail(run.output);
    EXPECT_NE(run.output.find("autoplay: every level won"), std::string::npos) << tail(run.output);

    // In order: each level is won before the next one is played; a lost one is played again.
    std::vector<int> won;
    int lost = 0;
    for (const std::string& line : e2e::linesWith(run.output, "autoplay: level ")) {
        int level = -1;
        char result[8] = {};
        if (std::sscanf(line.c_str() + line.find("autoplay: level "), "autoplay: level %d %7s", &level, result) != 2)
            continue;
        if (std::string(result) == "won") won.push_back(level);
        if (std::string(result) == "lost") ++lost;
    }
    std::vector<int> inOrder(Profile::kLevelCount);
    for (int i = 0; i < Profile::kLevelCount; ++i) inOrder[i] = i;
    EXPECT_EQ(won, inOrder);

    const e2e::SavedProfile saved = e2e::loadSavedProfile(data.path());
    EXPECT_TRUE(saved.fileParses);
    for (int i = 0; i < Profile::kLevelCount; ++i) EXPECT_EQ(Profile::s_levelsState[i], 2) << "level " << i;
    e2e::finishSavedProfile();

    long frames = 0;
    double fps = 0;
    ASSERT_TRUE(readEnd(run.output, "autoplay", frames, fps)) << tail(run.output);
    std::printf("45-level soak (%s): %ld frames = %.1f minutes of game time in %.1f s of wall time: "
                "%.0f frames per second, %.0fx real time; %d levels lost and replayed\n",
                buildKind(), frames, static_cast<double>(frames) / kFramesPerSecond / 60.0, run.seconds, fps,
                fps / kFramesPerSecond, lost);
}

TEST(RandomSoak, TwentyMinutesOfRandomInputKeepTheGameRunningItsProfileReadableAndItsMemoryFlat)
{
    testsupport::TempDirectory data;
    // Headless, the random player runs twenty minutes of game time.
    const e2e::ProgramResult run =
        e2e::runProgram("--random-input --no-render --seed 7 --data-dir '" + data.path() + "'");
    ASSERT_EQ(run.exitCode, 0) << tail(run.output);

    // Alive to the end: one report a minute, the last at the twentieth minute.
    struct Minute {
        long frame = 0;
        double fps = 0;
        long heap = 0;
        long inputs = 0;
        long buttons = 0;
        long scenes = 0;
    };
    std::vector<Minute> minutes;
    for (const std::string& line : e2e::linesWith(run.output, "random-input progress: ")) {
        Minute m;
        if (std::sscanf(line.c_str() + line.find("progress: "),
                        "progress: frame %ld, %lf frames/s, heap peak %ld bytes, inputs %ld, buttons %ld, scene changes %ld",
                        &m.frame, &m.fps, &m.heap, &m.inputs, &m.buttons, &m.scenes) == 6)
            minutes.push_back(m);
    }
    ASSERT_EQ(minutes.size(), 20u) << tail(run.output);
    EXPECT_EQ(minutes.back().frame, 20L * 60L * 60L);
    // The stream got around: buttons pressed, scenes switched.
    EXPECT_GT(minutes.back().buttons, 100);
    EXPECT_GT(minutes.back().scenes, 20);

    const e2e::SavedProfile saved = e2e::loadSavedProfile(data.path());
    EXPECT_TRUE(saved.fileParses);
    EXPECT_EQ(saved.loadLog.find("profile: stored"), std::string::npos) << saved.loadLog;
    EXPECT_EQ(saved.loadLog.find("settings: "), std::string::npos) << saved.loadLog;
    e2e::finishSavedProfile();

    // After the warm-up (every scene has been through once), the heap's peak over minutes 6 to 8
    // against minutes 18 to 20: a leak of anything a scene or a battle makes grows it.
    auto peak = [&](int first, int last) {
        long value = 0;
        for (int m = first; m <= last; ++m) value = std::max(value, minutes[static_cast<std::size_t>(m - 1)].heap);
        return value;
    };
    const long warm = peak(6, 8);
    const long late = peak(18, 20);
    ASSERT_GT(warm, 0);
    const double growth = static_cast<double>(late - warm) / static_cast<double>(warm);
    EXPECT_LT(growth, 0.05) << "heap peak " << warm << " bytes after the warm-up, " << late << " at the end";

    long frames = 0;
    double fps = 0;
    ASSERT_TRUE(readEnd(run.output, "random-input", frames, fps)) << tail(run.output);
    std::printf("random-input soak (%s): %ld frames = 20 minutes of game time in %.1f s: %.0f frames per second, "
                "%.0fx real time; %ld inputs, %ld buttons, %ld scene changes; heap peak %.1f MB after the warm-up, "
                "%.1f MB at the end (%+.2f %%)\n",
                buildKind(), frames, run.seconds, fps, fps / kFramesPerSecond, minutes.back().inputs,
                minutes.back().buttons, minutes.back().scenes, static_cast<double>(warm) / 1e6,
                static_cast<double>(late) / 1e6, growth * 100.0);
}

}  // namespace
