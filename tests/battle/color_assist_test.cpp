// The colour assist in a running battle: each monster's badge names keys that really mix its
// colour (typed in, they kill it) and goes with it; the fire key shows the colour being mixed;
// off, nothing shows; the host switches it and the profile keeps it.
#include <string>

#include "BattleFixture.h"
#include "battle/ColorAssistLayer.h"
#include "battle/MonsterSprite.h"
#include "data/Color.h"
#include "data/ColorAssist.h"
#include "engine/base/Array.h"
#include "engine/scene/Sprite.h"
#include "mi/util/Utils.h"
#include "platform/HostBridge.h"

namespace battletest {
namespace {

class ColorAssistTest : public BattleTest {
protected:
    ColorAssistLayer* overlay() const
    {
        // Found by type among the battle's direct children; null when there is none, which
        // badgeOver() treats as no badges.
        for (engine::Node* child : battle()->getChildren())
            if (auto* layer = dynamic_cast<ColorAssistLayer*>(child)) return layer;
        return nullptr;
    }

    // The badge over `node`, or null when it has none.
    const ColorAssistLayer::ShownBadge* badgeOver(const engine::Node* node)
    {
        // The list is kept in a member because the returned pointer points into it. The next call
        // replaces the list, so a pointer from an earlier call must not be used after it.
        shown_ = overlay() ? overlay()->shownBadges() : std::vector<ColorAssistLayer::ShownBadge>();
        for (const ColorAssistLayer::ShownBadge& badge : shown_)
            if (badge.over == node) return &badge;
        return nullptr;
    }

    // Empties the mix, so that the letters of one recipe do not add to those of the one before.
    void resetTurret() { touchUp(touchDown(13, keyCentre(GameMainLayer::kTagResetKey))); }

    GameMainLayer* battleWith(int monsters, float speed)
    {
        FixtureWave wave;
        wave.singles = monsters;
        wave.space = 0.05f;
        wave.speed = speed;
        loadLevels(levelTable({{wave}}));
        return startBattle(0);
    }

    std::vector<ColorAssistLayer::ShownBadge> shown_;
};

TEST_F(ColorAssistTest, EveryColourOfTheTableDiesToTheKeysItsBadgeNames)
{
    constexpr int kMixable = 19;  // the table's last colour is black, which nothing mixes
    unlockColors(kMixable);
    ColorAssist::setOn(true);
    // At 0.0004 a monster walks 0.384 points a frame, at most about 346 in the 900 frames of the
    // wait below, so none comes near the turret while the others arrive.
    battleWith(kMixable, 0.0004f);
    ASSERT_TRUE(waitForMonstersInView(kMixable, 900));
    // Own references keep the monsters valid after their death, when getIsDead() is still asked.
    std::vector<engine::RefPtr<MonsterSprite>> monsters;
    for (MonsterSprite* monster : monstersInView()) monsters.emplace_back(monster);
    // Gives monster i colour i of the table, so the test covers the whole table whatever colours
    // the wave drew.
    for (int i = 0; i < kMixable; ++i) {
        auto* color = static_cast<Color*>(Color::s_pColorArray->objectAtIndex(static_cast<std::size_t>(i)));
        monsters[static_cast<std::size_t>(i)]->setColor(color->getColor());
    }
    // The badges are read after a frame, when the overlay has seen the new colours.
    frames(1);

    for (int i = 0; i < kMixable; ++i) {
        MonsterSprite* monster = monsters[static_cast<std::size_t>(i)].get();
        const ColorAssistLayer::ShownBadge* badge = badgeOver(monster);
        ASSERT_NE(badge, nullptr) << "colour " << i;
        // A copy, since the badgeOver() call after the shot replaces the list that the badge lives
        // in.
        const std::string recipe = badge->text;
        ASSERT_FALSE(recipe.empty()) << "colour " << i;
        resetTurret();
        // A recipe such as "R g" has spaces between its letters, and mix() takes one letter at a
        // time.
        for (char letter : recipe)
            if (letter != ' ') mix(letter);
        tapFire();
        frames(1);
        EXPECT_TRUE(monster->getIsDead()) << "colour " << i << ": \"" << recipe << "\" did not kill it";
        EXPECT_EQ(badgeOver(monster), nullptr) << "colour " << i << ": its badge stayed";
    }
}

TEST_F(ColorAssistTest, TheFireKeyNamesTheColourBeingMixed)
{
    unlockColors(4);
    ColorAssist::setOn(true);
    GameMainLayer* scene = battleWith(1, 0.001f);
    frames(1);
    EXPECT_EQ(badgeOver(scene->getFireKeyInside()), nullptr) << "a badge on the empty fire key";
    mix('R');
    mix('g');
    frames(1);
    const ColorAssistLayer::ShownBadge* badge = badgeOver(scene->getFireKeyInside());
    ASSERT_NE(badge, nullptr);
    // The case of the letters counts: "R" is full red, "g" the weaker green.
    EXPECT_EQ(badge->text, "R g");
}

TEST_F(ColorAssistTest, OffNothingShowsAndTheHostSwitchesItForGood)
{
    battleWith(1, 0.003f);
    ASSERT_TRUE(waitForMonstersInView(1, 600));
    ASSERT_NE(overlay(), nullptr);
    // The overlay exists while the assist is off; it just has no badges.
    EXPECT_TRUE(overlay()->shownBadges().empty());

    HostBridge::post(HostEvent::SetColorAssist);  // no value: it switches
    frames(2);
    // Reads the stored setting as well as the overlay, since the choice has to outlast the battle.
    EXPECT_TRUE(Utils::getBoolForKey(ColorAssist::kSettingKey));
    EXPECT_NE(badgeOver(monstersInView()[0]), nullptr);

    // An explicit 0 turns it off whatever the state was, unlike the event without a value above.
    HostBridge::post(HostEvent::SetColorAssist, 0);
    frames(2);
    EXPECT_FALSE(Utils::getBoolForKey(ColorAssist::kSettingKey));
    EXPECT_TRUE(overlay()->shownBadges().empty());
}

}  // namespace
}  // namespace battletest
