// The colour assist as the player sees it on a headless frame: the badge box stands over its
// monster as it walks, and with the assist off the frame is exactly the frame without it.
#include <SDL.h>

#include "RenderedBattle.h"
#include "battle/ColorAssistLayer.h"
#include "battle/MonsterSprite.h"
#include "data/ColorAssist.h"

namespace battletest {
namespace {

class ColorAssistOnScreen : public RenderedBattleTest {
protected:
    void SetUp() override
    {
        RenderedBattleTest::SetUp();
        FixtureWave wave;
        wave.speed = 0.004f;
        loadLevels(levelTable({{wave}}));
    }
    ColorAssistLayer* overlay() const
    {
        for (engine::Node* child : battle()->getChildren())
            if (auto* layer = dynamic_cast<ColorAssistLayer*>(child)) return layer;
        return nullptr;
    }
};

// The badge's dark box, whatever lies behind it.
bool isBadgeBox(engine::Color4B pixel)
{
    return pixel.r < 70 && pixel.g < 70 && pixel.b < 80;
}

TEST_F(ColorAssistOnScreen, TheBadgeStandsOverItsMonsterAsItWalks)
{
    ColorAssist::setOn(true);
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 600));
    MonsterSprite* monster = monstersInView()[0];
    float lastX = 1e9f;
    for (int step = 0; step < 3; ++step) {
        auto frame = shot();
        const std::vector<ColorAssistLayer::ShownBadge> badges = overlay()->shownBadges();
        ASSERT_EQ(badges.size(), 1u) << "step " << step;
        EXPECT_EQ(badges[0].over, monster);
        EXPECT_EQ(badges[0].text, "R");
        // Drawn where the monster is in this very frame, just above its head.
        EXPECT_FLOAT_EQ(badges[0].at.x, monster->getPositionX()) << "step " << step;
        EXPECT_LT(badges[0].at.x, lastX) << "step " << step;
        lastX = badges[0].at.x;
        // The box's corners (a corner avoids the letter), a few points in from each side.
        EXPECT_TRUE(isBadgeBox(frame->at(badges[0].at.x - 8.f, badges[0].at.y + 2.f))) << "step " << step;
        EXPECT_TRUE(isBadgeBox(frame->at(badges[0].at.x + 8.f, badges[0].at.y + 2.f))) << "step " << step;
        frames(15);
    }
}

TEST_F(ColorAssistOnScreen, OffTheFrameIsTheFrameWithoutIt)
{
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 600));
    frames(40);  // well inside the screen
    engine::Director::shared().pause();  // the field stands still; frames still draw
    auto off = shot();
    ColorAssist::setOn(true);
    auto on = shot();
    ColorAssist::setOn(false);
    overlay()->removeFromParent();
    auto without = shot();
    engine::Director::shared().resume();

    int differOn = 0, differWithout = 0;
    for (int y = 0; y < off->height(); ++y) {
        for (int x = 0; x < off->width(); ++x) {
            const engine::Color4B a = off->at(x + 0.5f, y + 0.5f);
            if (!(a == on->at(x + 0.5f, y + 0.5f))) ++differOn;
            if (!(a == without->at(x + 0.5f, y + 0.5f))) ++differWithout;
        }
    }
    EXPECT_GT(differOn, 100) << "switched on, the badge did not show";
    EXPECT_EQ(differWithout, 0);
}

}  // namespace
}  // namespace battletest
