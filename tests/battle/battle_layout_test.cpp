// Where the field's anchors land on a headless screenshot of the generated content: each
// element is found as the pixels that change when it is hidden.
#include <SDL.h>

#include <algorithm>
#include <memory>

#include "RenderedBattle.h"
#include "battle/BarbetteSprite.h"
#include "battle/ColorManagerSprite.h"
#include "battle/MonsterSprite.h"
#include "battle/VirtualKeySprite.h"
#include "data/Profile.h"
#include "engine/platform/Director.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MILabelAtlas.h"
#include "engine_render/PixelProbe.h"

namespace battletest {
namespace {

// Frame size in pixels, which has to match the renderer made in SetUp. Expected places are
// fractions of it: 0.1010417 of the width is pixel 97.
constexpr float kW = 960.f;
constexpr float kH = 640.f;

// Pixel box (y up) of what differs between two frames.
struct Changed {
    // Starts inside out, so the first differing pixel sets all four sides, and a maxX still at -1
    // means that nothing differed.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
    // The maxima are the last pixels inside the box, hence the + 1: pixels 10 to 19 span 10 to 20
    // and centre on 15. The centre of an empty box means nothing, so check any() first.
    float centreX() const { return (minX + maxX + 1) / 2.f; }
    float centreY() const { return (minY + maxY + 1) / 2.f; }
};

// Walks the area of a, so both frames need the same size. Pixels are sampled at their centres, and
// differences within the tolerance of 8 are ignored. A single stray pixel is enough to stretch the
// box, so nothing but the measured element may change between the two frames.
Changed difference(const engine_test::PixelProbe& a, const engine_test::PixelProbe& b)
{
    Changed box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (engine_test::near(a.at(x + 0.5f, y + 0.5f), b.at(x + 0.5f, y + 0.5f), 8)) continue;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

class BattleLayout : public RenderedBattleTest {
protected:
    void SetUp() override
    {
        RenderedBattleTest::SetUp();
        FixtureWave wave;
        wave.singles = 0;  // nothing walks while the field is measured
        loadLevels(levelTable({{wave}}));
    }
    // What `nodes` cover: the change when they are hidden.
    Changed footprint(std::initializer_list<engine::Node*> nodes)
    {
        auto shown = shot();
        for (engine::Node* node : nodes) node->setVisible(false);
        auto hidden = shot();
        for (engine::Node* node : nodes) node->setVisible(true);
        return difference(*shown, *hidden);
    }
};

TEST_F(BattleLayout, KeysSitOnTheirCentres)
{
    startBattle(0);
    struct Anchor {
        int tag;
        float x, y;
    };
    const Anchor anchors[] = {
        {GameMainLayer::kTagRedKey, 0.1010417f, 0.3875f},   {GameMainLayer::kTagGreenKey, 0.1010417f, 0.153125f},
        {GameMainLayer::kTagBlueKey, 0.2572917f, 0.153125f}, {GameMainLayer::kTagLightKey, 0.7385417f, 0.153125f},
        {GameMainLayer::kTagDarkKey, 0.8979167f, 0.153125f},
    };
    for (const Anchor& anchor : anchors) {
        const Changed key = footprint({battle()->getKey(anchor.tag)});
        ASSERT_TRUE(key.any()) << anchor.tag;
        // For the red key this is 0.1010417 x 960 = 97 across and 0.3875 x 640 = 248 up, each
        // within 3 pixels.
        EXPECT_NEAR(key.centreX(), anchor.x * kW, 3.f) << anchor.tag;
        EXPECT_NEAR(key.centreY(), anchor.y * kH, 3.f) << anchor.tag;
        // The released image is 0.8 of the key's width of 0.13.
        EXPECT_NEAR(static_cast<float>(key.maxX - key.minX + 1), 0.8f * 0.13f * kW, 4.f) << anchor.tag;
    }
}

TEST_F(BattleLayout, TheFireKeyShowsTheMixAndTheTurretStandsOnTheLineAtThreeTenths)
{
    startBattle(0);
    engine::Node* fireBackground = battle()->getChildByTag(GameMainLayer::kTagFireKeyBackground);
    ASSERT_TRUE(fireBackground);
    // Both parts are hidden together; hiding one alone would measure just that part against the
    // other.
    const Changed fire = footprint({fireBackground, battle()->getFireKeyInside()});
    ASSERT_TRUE(fire.any());
    EXPECT_NEAR(fire.centreX(), 0.2234375f * kW, 3.f);
    EXPECT_NEAR(fire.centreY(), 0.3320313f * kH, 3.f);

    const Changed turret = footprint({battle()->getBarbetteSprite()});
    ASSERT_TRUE(turret.any());
    EXPECT_NEAR(static_cast<float>(turret.minY), 0.3f * kH, 3.f);
    // Loose on purpose of the check above: the foot is held to 192 within 3 pixels, the centre
    // only to about 106 pixels either side of 298.
    EXPECT_NEAR(turret.centreX(), 0.31f * kW, 0.11f * kW);

    // The inner part of the fire key takes the colour being mixed.
    const Changed inside = footprint({battle()->getFireKeyInside()});
    ASSERT_TRUE(inside.any());
    mix('R');
    auto mixed = shot();
    bool red = false;
    for (int y = inside.minY; y <= inside.maxY && !red; ++y) {
        for (int x = inside.minX; x <= inside.maxX && !red; ++x) {
            const engine::Color4B c = mixed->at(x + 0.5f, y + 0.5f);
            // One clearly red pixel inside the box is enough and ends both loops. The limits
            // accept a shaded red but not the black of an empty mix.
            red = c.r > 150 && c.g < 60 && c.b < 60;
        }
    }
    EXPECT_TRUE(red);
}

TEST_F(BattleLayout, TheResetKeySitsAtTheTopLeft)
{
    startBattle(0);
    const Changed reset = footprint({battle()->getKey(GameMainLayer::kTagResetKey)});
    ASSERT_TRUE(reset.any());
    EXPECT_NEAR(reset.centreX(), 0.115f * kW, 3.f);
    const float keyHeight = battle()->getKey(GameMainLayer::kTagResetKey)->getContentSize().height;
    // The key hangs from a line at 0.95 of the height, 608 pixels up, so its centre lies half a
    // key below that.
    EXPECT_NEAR(reset.centreY(), 0.95f * kH - keyHeight / 2.f, 3.f);
}

TEST_F(BattleLayout, TheScoreSitsTopRightAndTheProgressBarFillsFromItsRightEnd)
{
    FixtureWave wave;
    wave.singles = 4;
    wave.speed = 0.01f;
    wave.space = 1000.f;  // one monster on the field, the others far off
    loadLevels(levelTable({{wave}}));
    unlockColors(1);
    startBattle(0);
    ASSERT_TRUE(waitForMonstersInView(1, 400));
    mix('R');
    tapFire();
    // One of four monsters is gone. The quarter-width limit at the end of the test rests on this
    // value.
    ASSERT_EQ(battle()->getProgressTimer()->getPercentage(), 25.f);
    frames(90);  // the explosion and the laser over
    battle()->getBarbetteSprite()->setVisible(false);  // its eyes move

    // The score block hangs from the top edge, the progress block right under it.
    const Changed score = footprint({battle()->getScoreLabel()});
    ASSERT_TRUE(score.any());
    EXPECT_NEAR(score.centreX(), 0.8858854f * kW, 3.f);
    const Changed bar = footprint({battle()->getProgressBarBackground(), battle()->getProgressTimer()});
    ASSERT_TRUE(bar.any());
    EXPECT_NEAR(bar.centreX(), 0.9087083f * kW, 3.f);
    // With y upward, the bar lies under the score when its top pixel is below the score's bottom
    // one.
    EXPECT_LT(bar.maxY, score.minY);
    // A quarter of the monsters gone fills (at most) the right quarter of the bar.
    const Changed filled = footprint({battle()->getProgressTimer()});
    ASSERT_TRUE(filled.any());
    const float barWidth = battle()->getProgressBarBackground()->boundingBox().size.width;
    EXPECT_NEAR(static_cast<float>(filled.maxX + 1), bar.maxX + 1.f, 3.f);
    // The fill may reach at most a quarter of the bar's width to the left of the right end, plus 2
    // pixels of slack. A narrower fill passes as well.
    EXPECT_GE(static_cast<float>(filled.minX), bar.maxX + 1.f - 0.25f * barWidth - 2.f);
}

TEST_F(BattleLayout, ThePracticePaletteCoversTheTopRight)
{
    unlockColors(20);
    startBattle(0, true);
    ASSERT_TRUE(battle()->getPalette());
    const Changed palette = footprint({battle()->getPalette()});
    ASSERT_TRUE(palette.any());
    EXPECT_NEAR(static_cast<float>(palette.minX), 0.4f * kW, 3.f);
    EXPECT_NEAR(static_cast<float>(palette.maxX + 1), kW, 3.f);
    // Centred at 0.8 of the height and 0.35 tall, the palette ends at 0.625 x 640 = 400 pixels up.
    EXPECT_NEAR(static_cast<float>(palette.minY), (0.8f - 0.35f / 2.f) * kH, 3.f);
}

}  // namespace
}  // namespace battletest
