#pragma once

// Props and the plane in a running battle: the battle fixture with the game's service object
// (sounds are played and tracked), fixture levels whose drops are chosen, an equipped plane, and
// the player's gestures on props and on the plane.

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "engine/base/Geometry.h"
#include "platform/HostEvent.h"

class MonsterSprite;
class PlaneSprite;
class PropSprite;

namespace battletest {

// Drop chances of a fixture level: `drop` per shot kill, then the kind chances prop_1 .. prop_4
// (prop_5 takes the rest).
struct Drops {
    float drop = 1.f;
    float p1 = 0.f, p2 = 0.f, p3 = 0.f, p4 = 0.f;
};
// Kinds that always drop: vines, the red, green and blue crystal, the storm.
Drops always(int kindIndex);
std::string propsLevelTable(const std::vector<std::vector<FixtureWave>>& levels, const Drops& drops);
// The table with one attribute of every wave set to `value` (hostages, the boss's speed).
std::string withWaveAttribute(std::string xml, const std::string& name, const std::string& value);

class PropsTest : public BattleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The profile equips plane `id` at that level, energy and experience.
    void equipPlane(int id, int level, int energy, int experience = 0);
    PlaneSprite* plane() const;

    // One finger on a point, lifted again.
    void tap(const engine::Vec2& point);
    // Red mixed and fired: every red monster in view dies.
    void shootRed();
    // A shot of exactly that colour (no chaos in force).
    void shoot(const engine::Color3B& colour);
    // Shoots the monsters in view and waits until the prop their first kill dropped has landed.
    PropSprite* dropProp();
    bool propLanded(const PropSprite* prop) const;
    PropSprite* pickedUpProp() const;
    // Picks up the first prop on the field and uses it, by touch.
    void pickUpAndUse(PropSprite* prop);
    // Sets a monster's colour (the rules then see it as if it had spawned so).
    static void paint(MonsterSprite* monster, const engine::Color3B& color);

    // How many storm loops are playing.
    static int stormLoops();
    static bool effectPlaying(const std::string& file);
    // The host's requests without a value, delivered at the next frame.
    void hostRequest(HostEvent event);
    // Answers the open story lines with the host's key; false when they do not close.
    bool answerLines(int limit = 20);

    static constexpr int kFps = 60;
};

}  // namespace battletest
