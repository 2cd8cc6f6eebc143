// Replays: a level played once by a player that watches the field, its inputs written down, and
// played again from the same seed with nothing but those inputs ends in the same state.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "WaveFixture.h"
#include "battle/BossSprite.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "mi/util/Random.h"
#include "support/ProgramCommand.h"
#include "support/TempDirectory.h"

namespace battletest {
namespace {

using engine::Color3B;

// One input: at frame `frame` of the battle, mix `letters` on the keys and fire.
struct Step {
    int frame;
    std::string letters;
};

struct Outcome {
    bool over = false;
    bool failed = false;
    int frame = 0;
    int wave = 0;
    int score = 0;
    int kills = 0;
    int comboMax = 0;
    int levelState = 0;
    std::string field;  // every actor's kind, position and colour at the end

    bool operator==(const Outcome& o) const
    {
        return over == o.over && failed == o.failed && frame == o.frame && wave == o.wave && score == o.score &&
               kills == o.kills && comboMax == o.comboMax && levelState == o.levelState && field == o.field;
    }
};

std::string describe(const char* kind, const engine::Node* node, const Color3B& color)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s %.3f,%.3f %d/%d/%d;", kind, static_cast<double>(node->getPositionX()),
                  static_cast<double>(node->getPositionY()), color.r, color.g, color.b);
    return line;
}

class Replay : public WaveTest {
protected:
    static constexpr int kFrameLimit = 60 * 90;
    static constexpr int kThinkEvery = 12;

    void loadTheLevel()
    {
        unlockColors(7);  // up to yellow: single colours of both intensities and one double
        WaveRow first;
        first.singles = 8;
        first.doubleSingles = 2;
        first.space = 1.2f;
        first.speed = 0.0016f;
        first.speedVar = 0.0004f;
        first.chaos = 2;
        first.discolorHostages = 2;
        first.hostageSpace = 6.f;
        WaveRow second;
        second.singles = 6;
        second.biggerSingles = 2;
        second.space = 1.f;
        second.speed = 0.0018f;
        second.speedVar = 0.0003f;
        second.chaos = 3;
        second.primaryHostages = 1;
        second.bossId = 2;
        second.bossSpeed = 0.0006f;
        second.bossTime = 3.f;
        loadWaveLevels({{{first, second}, 7}});
        Profile::s_levelsState[0] = 1;
    }

    // What a player aims at now: the monster nearest the turret, else the boss; nothing when
    // that colour would also hit a colour-changing hostage.
    bool choose(std::string& letters) const
    {
        Color3B aim;
        if (MonsterSprite* monster = scene()->getNearlyMonster()) {
            aim = monster->getColor();
        } else if (BossSprite* b = boss()) {
            aim = b->getType() == 2 ? b->getRealColor() : b->getColor();
        } else {
            return false;
        }
        for (HostageSprite* h : discolorHostages())
            if (h->getColor() == aim) return false;
        letters = lettersFor(aim, scene()->getChaosType());
        return true;
    }

    void perform(const std::string& letters)
    {
        for (char letter : letters) mix(letter);
        tapFire();
    }

    Outcome outcome(int frame) const
    {
        Outcome o;
        o.over = scene()->getIsGameOver();
        o.failed = scene()->getIsGameFailed();
        o.frame = frame;
        o.wave = scene()->getCurrentWave();
        o.score = profile()->getTrueCurrentSocre();
        o.kills = profile()->getTrueCurrentKilledMonster();
        o.comboMax = scene()->getLevelComboMax();
        o.levelState = Profile::s_levelsState[0];
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* m = dynamic_cast<MonsterSprite*>(child)) o.field += describe("monster", m, m->getColor());
            if (auto* h = dynamic_cast<HostageSprite*>(child)) o.field += describe("hostage", h, h->getColor());
            if (auto* b = dynamic_cast<BossSprite*>(child)) o.field += describe("boss", b, b->getRealColor());
        }
        return o;
    }

    // Plays with eyes open and writes the inputs down.
    Outcome record(std::vector<Step>& script)
    {
        play(0);
        int frame = 0;
        for (; frame < kFrameLimit && !scene()->getIsGameOver(); ++frame) {
            std::string letters;
            if (frame % kThinkEvery == 0 && choose(letters)) {
                script.push_back({frame, letters});
                perform(letters);
            }
            frames(1);
        }
        return outcome(frame);
    }

    // Plays blind: only the written-down inputs, at their frames.
    Outcome replay(const std::vector<Step>& script)
    {
        play(0);
        int frame = 0;
        std::size_t next = 0;
        for (; frame < kFrameLimit && !scene()->getIsGameOver(); ++frame) {
            while (next < script.size() && script[next].frame == frame) perform(script[next++].letters);
            frames(1);
        }
        return outcome(frame);
    }
};

TEST_F(Replay, TheSameSeedAndTheSameInputsEndTheLevelInTheSameStateAndScore)
{
    loadTheLevel();
    std::vector<Step> script;
    const Outcome played = record(script);
    ASSERT_GT(script.size(), 10u);
    EXPECT_GE(played.kills, 10) << "the recorded run should really play the level";
    EXPECT_EQ(played.wave, 1) << "and reach the boss's wave";

    resetWorld();
    loadTheLevel();
    const Outcome replayed = replay(script);
    EXPECT_TRUE(replayed == played) << "played: frame " << played.frame << " score " << played.score << " kills "
                                    << played.kills << " field " << played.field << "\nreplayed: frame "
                                    << replayed.frame << " score " << replayed.score << " kills " << replayed.kills
                                    << " field " << replayed.field;
}

TEST_F(Replay, AnotherSeedGivesAnotherLevel)
{
    loadTheLevel();
    std::vector<Step> script;
    const Outcome played = record(script);

    resetWorld();
    Random::seed(777);
    loadTheLevel();
    const Outcome replayed = replay(script);
    EXPECT_FALSE(replayed == played) << "the inputs of one run do not fit another seed's monsters";
}

// The desktop program's --seed: two headless runs of a battle with one seed draw the same frame.
TEST(ReplayProgram, TwoHeadlessRunsWithOneSeedDrawTheSameFrame)
{
    testsupport::TempDirectory dir;
    auto run = [&](const std::string& name) {
        const std::string data = dir.path() + name + "-data";
        const std::string command = testsupport::programCommand() + " --headless --size 480x320 --frames 360 --level 1 --seed 99" +
                                    " --data-dir " + data + " --screenshot " + dir.file(name + ".png") + " > " +
                                    dir.file(name + ".log") + " 2>&1";
        return std::system(command.c_str());
    };
    ASSERT_EQ(run("first"), 0);
    ASSERT_EQ(run("second"), 0);
    const std::string first = testsupport::readFile(dir.file("first.png"));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == testsupport::readFile(dir.file("second.png")));
}

}  // namespace
}  // namespace battletest
