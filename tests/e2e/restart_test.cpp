// Starts of the real program over one data directory: a first start closed in the intro leaves
// the first visit to come; the next walks a new player from the intro to the first level won; the
// last lands on the title menu with that progress kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramRun.h"
#include "SavedProfile.h"
#include "data/Profile.h"
#include "support/TempDirectory.h"

namespace {

// The scenes the built-in player saw, in order ("autoplay: scene NAME at frame N").
std::vector<std::string> scenesOf(const std::string& output)
{
    std::vector<std::string> scenes;
    for (const std::string& line : e2e::linesWith(output, "autoplay: scene ")) {
        const std::size_t from = line.find("autoplay: scene ") + 16;
        scenes.push_back(line.substr(from, line.rfind(" at frame ") - from));
    }
    return scenes;
}

struct Progress {
    int levelZero = 0;
    int unlocked = 0;
    int gold = 0;
    int diamonds = 0;
    bool firstVisit = false;
};

Progress progressIn(const std::string& dataDir)
{
    const e2e::SavedProfile saved = e2e::loadSavedProfile(dataDir);
    EXPECT_TRUE(saved.fileParses);
    Progress progress;
    if (Profile* profile = Profile::sharedProfile()) {
        progress.levelZero = Profile::s_levelsState[0];
        progress.unlocked = profile->getDeblockingLevelsNum();
        progress.gold = profile->getTrueGold();
        progress.diamonds = profile->getTrueDiamond();
        progress.firstVisit = profile->getIsFirstEnter();
    }
    e2e::finishSavedProfile();
    return progress;
}

TEST(ProgramRestart, ANewPlayerWinsTheFirstLevelAndTheNextStartLandsOnTheTitleMenuWithTheProgressKept)
{
    testsupport::TempDirectory data;
    const std::string dir = " --data-dir '" + data.path() + "'";

    // A first start closed during the intro: the next start is still the first visit.
    const e2e::ProgramResult cut = e2e::runProgram("--autoplay --no-render --seed 1 --frames 30" + dir);
    ASSERT_EQ(cut.exitCode, 0) << cut.output;
    EXPECT_EQ(scenesOf(cut.output), std::vector<std::string>({"logo", "intro"}));
    EXPECT_TRUE(progressIn(data.path()).firstVisit) << "the gift is still to come";

    // Enough game time for the intro, the first level and its game-over screen, not for the next.
    const e2e::ProgramResult first = e2e::runProgram("--autoplay --no-render --seed 1 --frames 5000" + dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_NE(first.output.find("autoplay: level 0 won"), std::string::npos) << first.output;
    const std::vector<std::string> walk = scenesOf(first.output);
    const std::vector<std::string> expectedWalk = {"logo",   "intro",     "title menu", "level selection",
                                                   "battle", "game over", "battle"};
    EXPECT_EQ(walk, expectedWalk) << "the next level started";
    const Progress won = progressIn(data.path());
    EXPECT_EQ(won.levelZero, 2);
    EXPECT_EQ(won.unlocked, 2) << "the next level is open";
    EXPECT_FALSE(won.firstVisit) << "the gift handed out";

    // A short second start: the player only gets as far as the title menu's start button.
    const e2e::ProgramResult second = e2e::runProgram("--autoplay --no-render --seed 1 --frames 30" + dir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> again = scenesOf(second.output);
    EXPECT_EQ(again, std::vector<std::string>({"logo", "title menu"})) << "no intro the second time";
    const Progress kept = progressIn(data.path());
    EXPECT_EQ(kept.levelZero, 2);
    EXPECT_EQ(kept.unlocked, 2);
    EXPECT_EQ(kept.gold, won.gold) << "no second gift";
    EXPECT_EQ(kept.diamonds, won.diamonds);
}

}  // namespace
