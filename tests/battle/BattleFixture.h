#pragma once

// The battle's tests: a clean engine over the generated content pack and a scratch writable
// directory, the game's tables loaded, small fixture levels, and input sent the way the
// platform sends it (touches into the dispatcher, host key codes through the bridge).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameMainLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "support/TempDirectory.h"
#include "support/GeneratedPack.h"

class MonsterSprite;
class Profile;

namespace battletest {

// One level of a fixture table: `waves` are the attribute overrides of each wave.
struct FixtureWave {
    int singles = 1;            // normal single-channel monsters
    int biggerSingles = 0;      // bigger single-channel monsters
    float speed = 0.01f;        // fraction of the width per frame
    float speedVar = 0.f;
    float space = 0.5f;         // seconds between two monsters
    int chaos = 0;
    int bossId = -1;
};
std::string levelTable(const std::vector<std::vector<FixtureWave>>& levels, float dropChance = 0.f);

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Profile* profile() const;
    // Unlocks the first `count` colours (1: red only, 2: red and green, ...).
    void unlockColors(int count);
    // Replaces the level table.
    void loadLevels(const std::string& table);
    // The battle of a level built and running; its entry transition has finished.
    GameMainLayer* startBattle(int levelId, bool tutorial = false);
    GameMainLayer* battle() const { return battle_; }

    // The fixture levels come without story lines; a test that wants them loads a table.
    void loadDialogs(const std::string& table);
    // Levels 0, 12 and 24 open their tutorial pictures on a first play; startBattle closes
    // them the way their last page does, unless a test wants to page through them.
    bool skipTutorialPictures_ = true;

    void frames(int n);
    // Runs frames until `done` holds (at most `limit`); false when it never did.
    template <typename Done>
    bool runUntil(Done done, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Waits for `count` monsters in view.
    bool waitForMonstersInView(std::size_t count, int limit = 2000);
    std::vector<MonsterSprite*> monstersInView() const;

    // Fingers: a touch begins, moves or ends at a point of the screen (points, y up).
    engine::Touch* touchDown(int id, const engine::Vec2& point);
    // Several fingers landing in one event.
    std::vector<engine::Touch*> touchDownTogether(const std::vector<engine::Vec2>& points);
    void touchMove(engine::Touch* touch, const engine::Vec2& point);
    void touchUp(engine::Touch* touch);
    // The centre of a node on the screen.
    engine::Vec2 centreOf(const engine::Node* node) const;
    engine::Vec2 keyCentre(int tag) const;
    engine::Vec2 fireKeyCentre() const;
    // Mixes one letter with two fingers (modifier, then colour key) and lifts them.
    void mix(char letter);
    // One finger on the fire key, lifted again.
    void tapFire();

    // The host's key codes through the bridge, delivered at the next frame.
    void hostKeyDown(int code);
    void hostKeyUp(int code);

private:
    testsupport::TempDirectory writable_;
    GameMainLayer* battle_ = nullptr;  // held by the running scene
    std::vector<engine::RefPtr<engine::Touch>> touches_;
};

}  // namespace battletest
