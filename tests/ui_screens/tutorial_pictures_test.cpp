/*
 * Plays the tutorial popup and the recipe strip against a recording battle, and checks them
 * through their getters, the calls the battle records and the textures their sprites hold. The
 * popup tests mix frames() and taps, so the order of those lines is what is tested: a tap before
 * the pause has run must change nothing, the same tap after it must turn the page or close the
 * popup. The strip tests need their images loaded first, which their SetUp does. Pictures are
 * compared by pointer with the texture cache, so a sprite passes only with the very texture cached
 * under the expected name.
 */
#include <gtest/gtest.h>

#include "data/Color.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "mi/MIResource.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MILabelTTF.h"
#include "ui/GuideCellSprite.h"
#include "ui/PressGuideSprite.h"
#include "ui/ToturialPopupLayer.h"
#include "ui_screens/ScreensFixture.h"

namespace {

using screenstest::RecordingBattle;

// A handler below the pictures that counts what reaches it.
class CountingHandler : public engine::TargetedTouchDelegate {
public:
    // Counts before answering. The tests compare the count before and after a tap, so they don't
    // depend on how many touches came earlier.
    bool onTouchBegan(engine::Touch*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

// Length of the pause on each page, as these tests bracket it: a tap after 170 frames is still
// ignored, one after 182 is accepted.
constexpr int kPauseFrames = 180;

class TutorialPicturesTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        battle_ = runBattleStandIn();
        engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(&below_, 10, true);
    }
    void TearDown() override
    {
        // The dispatcher holds a pointer to a member of this fixture, while the director is
        // shared, so the handler has to come off before the fixture is destroyed.
        engine::Director::shared().getTouchDispatcher()->removeDelegate(&below_);
        ScreensTest::TearDown();
    }
    engine::Texture2D* picture(const char* name) const { return engine::TextureCache::shared().textureForKey(name); }
    // A popup counts as shown while the battle is its parent; a null popup is simply not shown.
    bool shown(const ToturialPopupLayer* popup) const { return popup && popup->getParent() == battle_; }
    void touchScreen() { tapAt(engine::Vec2(480.f, 320.f)); }

    RecordingBattle* battle_ = nullptr;
    CountingHandler below_;
};

TEST_F(TutorialPicturesTest, LevelZeroNeedsThreeTouchesEachAfterItsPause)
{
    // The reference keeps the popup alive after the last touch takes it off the battle, so its
    // parent can still be asked for at the end.
    engine::RefPtr<ToturialPopupLayer> popup(ToturialPopupLayer::create(battle_, 0, 3));
    ASSERT_TRUE(shown(popup.get()));
    const char* pages[] = {"toturial_0.jpg", "toturial_1.jpg", "toturial_2.jpg"};
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(popup->getCurrentPage(), page);
        EXPECT_EQ(popup->getPicture()->getTexture(), picture(pages[page])) << "page " << page;
        // During the pause a touch changes nothing here, but reaches the handlers below.
        frames(kPauseFrames - 10);
        const int reached = below_.began;
        touchScreen();
        EXPECT_EQ(below_.began, reached + 1);
        EXPECT_EQ(popup->getCurrentPage(), page);
        EXPECT_FALSE(popup->getContinueLabel()->isVisible());
        EXPECT_TRUE(battle_->calls.empty());
        frames(12);
        EXPECT_TRUE(popup->getIsTouchEnabled());
        EXPECT_TRUE(popup->getContinueLabel()->isVisible());
        // Turns pages 0 and 1, which the top of the next round checks; on page 2 it closes the
        // popup, which is checked after the loop.
        touchScreen();
    }
    EXPECT_EQ(battle_->calls, (std::vector<std::string>{"tutorialEnd"}));
    EXPECT_FALSE(shown(popup.get()));
}

TEST_F(TutorialPicturesTest, LevelsTwelveAndTwentyFourNeedOneTouch)
{
    const std::pair<int, const char*> levels[] = {{12, "toturial_3.jpg"}, {24, "toturial_4.jpg"}};
    for (const auto& [levelId, image] : levels) {
        // Both rounds share one battle, so the calls of level 12 must go before level 24 can
        // expect exactly one entry.
        battle_->calls.clear();
        engine::RefPtr<ToturialPopupLayer> popup(ToturialPopupLayer::create(battle_, levelId, 1));
        ASSERT_NE(popup->getPicture(), nullptr);
        EXPECT_EQ(popup->getPicture()->getTexture(), picture(image));
        touchScreen();
        EXPECT_TRUE(shown(popup.get()));
        frames(kPauseFrames + 2);
        touchScreen();
        // One tap more than needed: a popup that still listened after closing would record a
        // second tutorialEnd.
        touchScreen();
        EXPECT_EQ(battle_->calls, (std::vector<std::string>{"tutorialEnd"})) << "level " << levelId;
        EXPECT_FALSE(shown(popup.get()));
    }
}

TEST_F(TutorialPicturesTest, TheCountdownRunsFromThreeToZeroAndGoes)
{
    // A plain pointer is enough here, since only the first of three pages is turned and the popup
    // stays on the battle.
    ToturialPopupLayer* popup = ToturialPopupLayer::create(battle_, 0, 3);
    MILabelAtlas* countdown = popup->getCountdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getNum(), 3);
    frames(90);
    // Halfway through the pause 1.5 of the 3 is left, and the label shows it cut down to 1.
    EXPECT_EQ(popup->getCountdown()->getNum(), 1);
    // 270 frames in all, well past the pause. By then the label is gone, so the getter gives null
    // and not a label reading 0.
    frames(kPauseFrames);
    EXPECT_EQ(popup->getCountdown(), nullptr);
    // Each new page has its own.
    touchScreen();
    ASSERT_NE(popup->getCountdown(), nullptr);
    EXPECT_EQ(popup->getCountdown()->getNum(), 3);
    EXPECT_FALSE(popup->getIsTouchEnabled());
}

TEST_F(TutorialPicturesTest, ALevelWithoutPicturesShowsNone)
{
    // Level 7 has no picture, yet the popup itself is still made. Only a null battle makes create
    // return null.
    ToturialPopupLayer* popup = ToturialPopupLayer::create(battle_, 7, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPicture(), nullptr);
    EXPECT_EQ(ToturialPopupLayer::create(nullptr, 0, 3), nullptr);
}

// --- the recipe strip ---------------------------------------------------------------------------

class RecipeStripTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        battle_ = runBattleStandIn();
        // The strip's pictures come with the battle's files.
        for (const char* image :
             {"toturial_level_bg.png", "color_cell_normal.png", "icon_plus.png", "icon_equal.png",
              "virtual_key_light_touched.png", "virtual_key_dark_touched.png", "virtual_key_red_touched.png",
              "virtual_key_green_touched.png", "virtual_key_blue_touched.png", "n_virtual_key_light_touched.png",
              "n_virtual_key_dark_touched.png", "n_virtual_key_red_touched.png", "n_virtual_key_green_touched.png",
              "n_virtual_key_blue_touched.png"})
            battle_->addUsedImageName(image);
        // The names must be registered before this call, which loads them; the texture() lookups
        // in the tests depend on it.
        battle_->prepareResource();
        MIResource::loadStatic();
    }
    // Builds a strip for one colour. Channels are narrowed to a byte, so pass 0 to 255. The helper
    // gives up its own reference to the colour once the strip exists.
    PressGuideSprite* strip(int r, int g, int b)
    {
        auto* color = new Color();
        color->setColor(engine::Color3B(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                        static_cast<std::uint8_t>(b)));
        PressGuideSprite* s = PressGuideSprite::create(color, engine::Rect(0.5f, 0.8f, 0.6f, 0.1f), battle_, 50);
        color->release();
        return s;
    }
    static engine::Texture2D* texture(const std::string& name)
    {
        return engine::TextureCache::shared().textureForKey(name);
    }

    RecordingBattle* battle_ = nullptr;
};

TEST_F(RecipeStripTest, DarkRedAndLightBlueGiveTwoCells)
{
    // Red 166 gives a dark cell, green 0 gives none and blue 255 a light one. Two cells take slots
    // 1 and 2, so slot 0 stays empty.
    PressGuideSprite* s = strip(166, 0, 255);
    EXPECT_EQ(s->getColorNum(), 2);
    EXPECT_EQ(s->getCell(0), nullptr);
    GuideCellSprite* red = s->getCell(1);
    GuideCellSprite* blue = s->getCell(2);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(red->getKey(), GuideCellSprite::kRed);
    EXPECT_EQ(red->getIntensity(), GuideCellSprite::kDarkKey);
    EXPECT_EQ(red->getSign(), GuideCellSprite::kPlus);
    EXPECT_EQ(red->getIntensitySprite()->getTexture(), texture("virtual_key_dark_touched.png"));
    EXPECT_EQ(red->getKeySprite()->getTexture(), texture("virtual_key_red_touched.png"));
    EXPECT_EQ(red->getSignSprite()->getTexture(), texture("icon_plus.png"));
    EXPECT_EQ(blue->getKey(), GuideCellSprite::kBlue);
    EXPECT_EQ(blue->getIntensity(), GuideCellSprite::kLightKey);
    EXPECT_EQ(blue->getSign(), GuideCellSprite::kEqual);
    EXPECT_EQ(blue->getSignSprite()->getTexture(), texture("icon_equal.png"));
    EXPECT_EQ(s->getSwatch()->getColor(), engine::Color3B(166, 0, 255));
    // The swatch is square.
    const engine::Rect swatch = s->getSwatch()->boundingBox();
    EXPECT_NEAR(swatch.size.width, swatch.size.height, 0.5f);
}

TEST_F(RecipeStripTest, CellsFillTheStripFromTheRight)
{
    struct Case {
        int r, g, b;
        int keys[3];  // -1: no cell in that slot
    };
    // Cells keep the order red, green, blue and are pushed right: two channels in use fill slots 1
    // and 2, one fills slot 2, and black fills none.
    const Case cases[] = {
        {255, 0, 0, {-1, -1, GuideCellSprite::kRed}},
        {0, 166, 0, {-1, -1, GuideCellSprite::kGreen}},
        {255, 255, 0, {-1, GuideCellSprite::kRed, GuideCellSprite::kGreen}},
        {0, 166, 255, {-1, GuideCellSprite::kGreen, GuideCellSprite::kBlue}},
        {255, 166, 166, {GuideCellSprite::kRed, GuideCellSprite::kGreen, GuideCellSprite::kBlue}},
        {0, 0, 0, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        PressGuideSprite* s = strip(c.r, c.g, c.b);
        const GuideCellSprite* last = nullptr;
        for (int slot = 0; slot < 3; ++slot) {
            GuideCellSprite* cell = s->getCell(slot);
            if (c.keys[slot] < 0) {
                EXPECT_EQ(cell, nullptr) << c.r << "," << c.g << "," << c.b << " slot " << slot;
                continue;
            }
            ASSERT_NE(cell, nullptr) << c.r << "," << c.g << "," << c.b << " slot " << slot;
            EXPECT_EQ(cell->getKey(), c.keys[slot]);
            // Slot centres lie at 0.15, 0.45 and 0.75 of the strip's width, whether or not the
            // slots to the left are filled.
            EXPECT_NEAR(cell->getPositionX() / s->getContentSize().width, 0.15f + 0.3f * static_cast<float>(slot), 1e-3f);
            last = cell;
        }
        // Black has no cells, so there is no last sign to check.
        if (last) {
            EXPECT_EQ(last->getSign(), GuideCellSprite::kEqual);
        }
    }
}

TEST_F(RecipeStripTest, PadChannelsShowTheKeysWithTheirButtons)
{
    // Set before the strip is built, so its cells already see it when they choose their pictures.
    profile()->setLoginType(9);
    GuideCellSprite* cell = strip(255, 0, 0)->getCell(2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getIntensitySprite()->getTexture(), texture("n_virtual_key_light_touched.png"));
    EXPECT_EQ(cell->getKeySprite()->getTexture(), texture("n_virtual_key_red_touched.png"));
}

TEST_F(RecipeStripTest, TheIntensityFollowsTheChannelsValue)
{
    // 166 is the highest dark value and 167 the lowest light one; 100 and 255 lie well inside each
    // side.
    const std::pair<int, int> values[] = {{166, GuideCellSprite::kDarkKey}, {100, GuideCellSprite::kDarkKey},
                                          {167, GuideCellSprite::kLightKey}, {255, GuideCellSprite::kLightKey}};
    for (const auto& [value, intensity] : values) {
        GuideCellSprite* cell = GuideCellSprite::create(GuideCellSprite::kEqual, GuideCellSprite::kGreen,
                                                        engine::Color3B(0, static_cast<std::uint8_t>(value), 0),
                                                        engine::Rect(0.5f, 0.5f, 0.3f, 0.1f), battle_, 0);
        EXPECT_EQ(cell->getIntensity(), intensity) << value;
    }
    // Key 7 is none of the three colours, so no channel is read: the intensity stays unset even
    // with all channels at 255, and there is no key picture.
    GuideCellSprite* odd = GuideCellSprite::create(0, 7, engine::Color3B(255, 255, 255),
                                                   engine::Rect(0.5f, 0.5f, 0.3f, 0.1f), battle_, 0);
    EXPECT_EQ(odd->getIntensity(), GuideCellSprite::kNoIntensity);
    EXPECT_EQ(odd->getKeySprite(), nullptr);
}

}  // namespace
