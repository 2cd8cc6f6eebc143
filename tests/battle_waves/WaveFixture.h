#pragma once

// The wave loop's tests: the battle fixture with level tables that carry hostages, bosses and
// several levels, the service object (sounds, scene switches), and helpers that mix a colour
// through the keys the way a player would, chaos included.

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"

class BossSprite;
class HostageSprite;

namespace battletest {

// One wave of a fixture level; every attribute of the table's schema.
struct WaveRow {
    int singles = 1;          // normal single-channel monsters
    int biggerSingles = 0;
    int doubleSingles = 0;    // two channels, one intensity (type 21)
    float speed = 0.01f;
    float speedVar = 0.f;
    float space = 0.5f;
    int chaos = 0;
    int bossId = -1;
    float bossSpeed = 0.002f;
    float bossTime = 0.f;
    int primaryHostages = 0;
    int discolorHostages = 0;
    float hostageSpace = 1.f;
};
struct LevelRow {
    std::vector<WaveRow> waves{WaveRow{}};
    int colors = 1;  // the level's unlocked-colour requirement
};
std::string waveLevelTable(const std::vector<LevelRow>& levels);
// `count` levels of one quick wave each (for the rules that depend on the level id).
std::vector<LevelRow> quickLevels(int count);

class WaveTest : public BattleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void loadWaveLevels(const std::vector<LevelRow>& levels);
    // The battle of a level, kept alive by the test even after it leaves the screen.
    GameMainLayer* play(int levelId);
    GameMainLayer* scene() const { return held_.get(); }

    // Mixes `color` through the keys (the chaos in force undone, as a player reads the arrows)
    // and fires with a finger on the fire key. Black fires without mixing.
    void shoot(const engine::Color3B& color);
    // The letters that mix `color` on the keys under `chaosType`, in the order they are pressed.
    static std::string lettersFor(const engine::Color3B& color, int chaosType);

    // The host's answer key: the open story dialog's next line (or the pause screen).
    void hostAnswer();
    // Answers every story line shown now; false when they do not end within `limit` answers.
    bool answerDialogs(int limit = 40);

    BossSprite* boss() const;
    std::vector<HostageSprite*> discolorHostages() const;
    HostageSprite* primaryHostage() const;
    bool levelWon(int levelId) const;

    // A fresh world for a second run in the same test: engine, tables and profile as at SetUp.
    void resetWorld();
    // The same, but the profile is read back from what the first world saved.
    void resetWorldKeepingSave();

private:
    engine::RefPtr<GameMainLayer> held_;
};

}  // namespace battletest
