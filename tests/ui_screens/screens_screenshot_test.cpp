/*
 * Renders the screens and compares the result with the pictures they are built from. A test sets
 * up the profile, runs a screen or opens a popup, takes a shot, and then has expectShows compare
 * chosen points, given as fractions of a node, with the named image. Layout is checked beside it
 * through node positions and boxes, with y pointing up on a 960 x 640 screen. Where text has to be
 * measured, two shots are taken, with and without the label, and the difference gives the area it
 * covers. The director is paused or actions are stopped where movement could spoil such a
 * comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "battle/BarbetteSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/VirtualKeySprite.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "ui/ButtonSprite.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GameOverFrameSprite.h"
#include "ui/GameOverLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/GuideCellSprite.h"
#include "ui/GuidePopupLayer.h"
#include "ui/HeadIconSprite.h"
#include "ui/PressGuideSprite.h"
#include "ui/ScaleAnswerKey.h"
#include "ui/ToturialPopupLayer.h"
#include "ui/TutorialLayer.h"
#include "mi/MIResource.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MILabelTTF.h"
#include "ui_screens/ScreenShots.h"

namespace {

using engine::Vec2;
using screenstest::RecordingBattle;

class ScreensScreenshotTest : public screenstest::ScreenShotTest {
protected:
    // Gives null for an item that is not a sprite item.
    static engine::Node* normalImageOf(engine::MenuItem* item)
    {
        auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item);
        return sprite ? sprite->getNormalImage() : nullptr;
    }
};

TEST_F(ScreensScreenshotTest, TheWonResultHangsFromTheTopWithItsBannerAndButtons)
{
    // 45 open levels are ids 0 to 44, so the result shown for level 44 has no level after it.
    profile()->setDeblockingLevelsNum(45);
    profile()->setCurrentComboMax(120);
    auto* screen = new GameOverLayer(44, false);
    runScene(screen);
    auto shot = shoot("game_over_won");
    GameOverFrameSprite* panel = screen->getFrameSprite();

    // The panel covers heights 0.118 to 0.818; the background shows below it.
    const engine::Rect box = panel->boundingBox();
    // In points the panel runs from about 75.5 to 523.5 of the 640; the tolerance of 0.002 is a
    // little over one point.
    EXPECT_NEAR(box.getMinY() / 640.f, 0.118f, 0.002f);
    EXPECT_NEAR(box.getMaxY() / 640.f, 0.818f, 0.002f);
    expectShows(*shot, panel, GameOverFrameSprite::kFrameImage, {Vec2(0.012f, 0.5f), Vec2(0.988f, 0.3f)});
    expectShows(*shot, screen, "game_over_layer_bg.jpg", {Vec2(0.5f, 0.05f), Vec2(0.05f, 0.55f), Vec2(0.95f, 0.9f)});
    // The banner over the panel's top, a little left of the centre.
    expectShows(*shot, screen->getResultIcon(), "win_icon.png", {Vec2(0.5f, 0.3f), Vec2(0.12f, 0.35f), Vec2(0.9f, 0.4f)});
    EXPECT_LT(screen->getResultIcon()->getPositionX(), 480.f);
    // The hangar buttons right of the panel.
    expectShows(*shot, normalImageOf(screen->getPlaneItem()), "menu_plane_nor.png", {Vec2(0.5f, 0.15f), Vec2(0.2f, 0.5f)});
    EXPECT_GT(centreOf(screen->getPlaneItem()).x, box.getMaxX());
    // With y pointing up, the smaller value puts the turret button below the plane button.
    EXPECT_LT(centreOf(screen->getBarbetteItem()).y, centreOf(screen->getPlaneItem()).y);
    // After the last level the next-level button shows the locked picture, mirrored (the pack's
    // picture is symmetric, so the sprite tells the mirroring).
    expectShows(*shot, normalImageOf(panel->getNextLevelItem()), "unable_image.png",
                {Vec2(0.15f, 0.5f), Vec2(0.85f, 0.3f), Vec2(0.5f, 0.85f)}, true);
    auto* locked = dynamic_cast<engine::Sprite*>(normalImageOf(panel->getNextLevelItem()));
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->isFlipX());
    expectShows(*shot, normalImageOf(panel->getReplayItem()), "replay_menu_normal.png", {Vec2(0.08f, 0.5f)});
    // The button is centred on the panel's lower edge, so half of it hangs below the panel.
    EXPECT_NEAR(centreOf(panel->getReplayItem()).y, box.getMinY(), 1.f);
}

TEST_F(ScreensScreenshotTest, TheLostResultShowsItsBannerRightOfTheCentre)
{
    // Five open levels are ids 0 to 4, so level 4 stays within reach even though level 3 was lost,
    // and the button keeps its normal picture.
    profile()->setDeblockingLevelsNum(5);
    auto* screen = new GameOverLayer(3, true);
    runScene(screen);
    auto shot = shoot("game_over_lost");
    expectShows(*shot, screen->getResultIcon(), "faild_icon.png", {Vec2(0.5f, 0.3f), Vec2(0.12f, 0.35f), Vec2(0.9f, 0.4f)});
    EXPECT_GT(screen->getResultIcon()->getPositionX(), 480.f);
    expectShows(*shot, normalImageOf(screen->getFrameSprite()->getNextLevelItem()), "next_level_menu_normal.png",
                {Vec2(0.08f, 0.5f)});
}

TEST_F(ScreensScreenshotTest, ThePauseScreenDimsTheBattleAndGreysTheMutedSwitch)
{
    RecordingBattle* battle = runBattleStandIn();
    // A white layer behind everything makes the veil measurable: black at alpha 70 leaves 255 - 70
    // = 185 in each channel.
    battle->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)), -1);
    // Has to be set before the popup is created, so that the sound button is already grey in the
    // shot.
    profile()->setSoundMute(true);
    GamePausePopupLayer* popup = GamePausePopupLayer::create(battle);
    auto shot = shoot("pause");
    // White under a black veil of alpha 70.
    expectPixel(*shot, Vec2(40.f, 40.f), engine::Color4B(185, 185, 185, 255), 3);
    expectShows(*shot, findSprite(popup, "game_pause_bg.png"), "game_pause_bg.png", {Vec2(0.05f, 0.5f), Vec2(0.95f, 0.3f)});
    const struct {
        engine::MenuItem* item;
        const char* image;
    } buttons[] = {{popup->getContinueItem(), "button_continue_release.png"},
                   {popup->getRestartItem(), "button_restart_release.png"},
                   {popup->getSelectLevelItem(), "button_select_level_release.png"},
                   {popup->getMusicItem(), "button_background_music_release.png"}};
    // The sound button is left out of the table because it is compared under the muted tint, just
    // below.
    for (const auto& button : buttons)
        expectShows(*shot, normalImageOf(button.item), button.image, {Vec2(0.5f, 0.3f), Vec2(0.3f, 0.5f)});
    expectShows(*shot, normalImageOf(popup->getSoundItem()), "button_sound_effect_release.png",
                {Vec2(0.5f, 0.3f), Vec2(0.3f, 0.5f)}, false, GamePausePopupLayer::kMutedTint);
}

// The box of what changes on screen when `node` is hidden, in pixels (y up).
struct Footprint {
    // The box starts inside out, with minima beyond a screen's size and maxima at -1, so the first
    // changed pixel sets all four sides. If nothing changes maxX stays at -1, which any() reports;
    // the minima mean nothing then.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
};

// Compares the two shots pixel by pixel and grows the box around each one that differs. Both shots
// must have the same size, because the loops take their bounds from the first. The sides are
// inclusive, so the width is maxX - minX + 1.
Footprint footprintOf(const shelltest::ScreenProbe& shown, const shelltest::ScreenProbe& hidden)
{
    Footprint box;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            // Differences within 8 are ignored, so slight rendering noise does not widen the box.
            if (shelltest::ScreenProbe::near(shown.at(x, y), hidden.at(x, y), 8)) continue;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    return box;
}

TEST_F(ScreensScreenshotTest, TheDialogShowsTheBoxTheFaceAndTheGrownAnswer)
{
    RecordingBattle* battle = runBattleStandIn();
    engine::Array* lines = engine::Array::create();
    auto* line = new Dialog();
    line->setHeadType(2);
    line->setNameId(1);
    line->setContent("The Blots are coming over the hill. Mix the colour they wear and fire!");
    line->setAnswer("Ready");
    lines->addObject(line);
    // The array holds its own reference once the line is added, so the test gives up the one it
    // got from new; this must not come before the add.
    line->release();
    DialogBoxPopupLayer* popup = DialogBoxPopupLayer::create(battle, lines, true, false);
    // Lets the answer key finish growing, with one frame to spare, so the shot shows it at full
    // size.
    frames(ScaleAnswerKey::kSteps + 1);
    auto shot = shoot("dialog");

    engine::Sprite* box = findSprite(popup, "dialog_box_bg.png");
    expectShows(*shot, box, "dialog_box_bg.png", {Vec2(0.01f, 0.5f), Vec2(0.5f, 0.03f)});
    // The face on the right overlaps the top of the box.
    HeadIconSprite* head = popup->getHeadIconSprite();
    expectShows(*shot, head->getFaceSprite(), "head_icon_2.png", {Vec2(0.5f, 0.45f), Vec2(0.5f, 0.8f)});
    EXPECT_NEAR(head->getPositionX(), 0.78f * 960.f, 1.f);
    // The face's lower edge lies below the box's upper edge, which is what makes them overlap.
    EXPECT_LT(head->boundingBox().getMinY(), box->boundingBox().getMaxY());
    // The name plate straddles the face's bottom edge.
    EXPECT_NEAR(centreOf(head->getNameSprite()).y, head->boundingBox().getMinY(), 1.f);
    EXPECT_NEAR(centreOf(head->getPlateSprite()).x, centreOf(head).x, 1.f);
    // The answer grew on the left, away from the face, and carries its button.
    ButtonSprite* answer = popup->getLeftKey()->getButtonSprite();
    ASSERT_NE(answer, nullptr);
    expectShows(*shot, normalImageOf(answer->getMenuItem()), "dialog_button_bg.png", {Vec2(0.06f, 0.5f), Vec2(0.94f, 0.5f)});
    EXPECT_LT(centreOf(answer).x, 480.f);

    // The line keeps a margin inside the frame round it: what the label draws lies 8 points or
    // more within the frame's sides and top.
    engine::Sprite* frame = findSprite(popup, "dialog_frame_bg.png");
    ASSERT_NE(frame, nullptr);
    MILabelTTF* text = popup->getContentTTF();
    // Time stands still while the label is hidden, so nothing but the label should differ between
    // the two shots. The label is shown again before the director resumes.
    engine::Director::shared().pause();
    text->setVisible(false);
    auto withoutText = shoot("dialog_without_text");
    text->setVisible(true);
    engine::Director::shared().resume();
    const Footprint drawn = footprintOf(*shot, *withoutText);
    ASSERT_TRUE(drawn.any());
    const engine::Rect frameBox = frame->boundingBox();
    // Pixels are compared with points directly, which works because the shot has one pixel to the
    // point. The lower side is not checked.
    EXPECT_GE(drawn.minX, frameBox.getMinX() + 8.f);
    EXPECT_LE(drawn.maxX, frameBox.getMaxX() - 8.f);
    EXPECT_LE(drawn.maxY, frameBox.getMaxY() - 8.f);
}

TEST_F(ScreensScreenshotTest, TheTutorialPicturesFillTheScreenPageByPage)
{
    RecordingBattle* battle = runBattleStandIn();
    ToturialPopupLayer* popup = ToturialPopupLayer::create(battle, 0, 3);
    frames(60);
    auto first = shoot("tutorial_picture_0");
    const std::initializer_list<Vec2> points = {Vec2(0.03f, 0.03f), Vec2(0.5f, 0.5f), Vec2(0.97f, 0.6f),
                                                Vec2(0.3f, 0.9f)};
    // The picture is meant to fill the screen, so the points are measured against the whole battle
    // layer and not against a sprite of the popup.
    expectShows(*first, battle, "toturial_0.jpg", points, false, engine::Color3B(255, 255, 255), 20);
    // Together with the 60 frames above, 190 frames pass before the touch, which gives the page's
    // countdown time to run out; an earlier touch might not turn the page.
    frames(130);
    tapAt(Vec2(480.f, 320.f));
    auto second = shoot("tutorial_picture_1");
    expectShows(*second, battle, "toturial_1.jpg", points, false, engine::Color3B(255, 255, 255), 20);
    EXPECT_EQ(popup->getCurrentPage(), 1);
}

TEST_F(ScreensScreenshotTest, TheTutorialPicturesCountdownIsCentredAndItsPromptIsOneLineInItsBox)
{
    RecordingBattle* battle = runBattleStandIn();
    ToturialPopupLayer* popup = ToturialPopupLayer::create(battle, 0, 3);
    frames(30);
    // Without the pause the countdown could change between the two shots, and the difference would
    // mix two numbers.
    engine::Director::shared().pause();
    auto withCountdown = shoot("tutorial_countdown");
    popup->getCountdown()->setVisible(false);
    auto withoutCountdown = shoot("tutorial_countdown_hidden");
    popup->getCountdown()->setVisible(true);
    engine::Director::shared().resume();
    const Footprint countdown = footprintOf(*withCountdown, *withoutCountdown);
    ASSERT_TRUE(countdown.any());
    // Both sides are inclusive pixels, so the 1 is needed for the true middle: columns 470 to 489
    // give (470 + 489 + 1) / 2 = 480.
    EXPECT_NEAR((countdown.minX + countdown.maxX + 1) / 2.f, 480.f, 3.f) << "centred in its box at 0.5";

    frames(200);  // the pause is over: the prompt shows
    MILabelTTF* prompt = popup->getContinueLabel();
    ASSERT_TRUE(prompt->isVisible());
    // An action on the prompt could leave it half faded in the shot. Stopping it and setting full
    // opacity makes the whole text count in the comparison.
    prompt->stopAllActions();
    prompt->setOpacity(255);
    auto withPrompt = shoot("tutorial_prompt");
    prompt->setVisible(false);
    auto withoutPrompt = shoot("tutorial_prompt_hidden");
    const Footprint text = footprintOf(*withPrompt, *withoutPrompt);
    ASSERT_TRUE(text.any());
    // The box is 0.2 x 0.05 of the screen around (0.5, 0.1): 192 x 32 points from (384, 48).
    EXPECT_GE(text.minX, 384);
    EXPECT_LE(text.maxX, 576);
    EXPECT_GE(text.minY, 48);
    EXPECT_LE(text.maxY, 80);
    // All of "Touch to continue" on the line: wider than half the box, as one line is.
    EXPECT_GT(text.maxX - text.minX, 96) << "wrapped and cut";
}

// The first page's two recipes, with the names under their balls, stay inside the card's
// border: the plain paper by its right rim shows no ink and no ball.
TEST_F(ScreensScreenshotTest, TheFirstTutorialCardKeepsItsRecipesInsideItsBorder)
{
    RecordingBattle* battle = runBattleStandIn();
    ToturialPopupLayer::create(battle, 0, 3);
    frames(30);
    auto shot = shoot("tutorial_card_0");
    // The card spans 0.08 to 0.92 of the width (its rim just inside x = 883); the recipes' row
    // runs from the keys' tops to the names' bottoms, y 290 to 430 (y up).
    int darkest = 255 * 3;
    for (int y = 290; y < 430; ++y)
        for (int x = 856; x < 874; ++x) {
            const engine::Color4B c = shot->at(x, y);
            darkest = std::min(darkest, c.r + c.g + c.b);
        }
    // The limit is an average of 150 per channel, a sum of 450: dark ink of 40, 40, 40 sums to 120
    // and fails, light paper passes.
    EXPECT_GT(darkest, 3 * 150) << "a recipe reaches the card's right border";
}

TEST_F(ScreensScreenshotTest, TheColourGuideBarsAndHintSitOverTheBattle)
{
    profile()->setDeblockingColorNum(1);
    Color::classifyColor();
    GameMainLayer* battle = GameMainLayer::create(nullptr, true);
    ASSERT_NE(battle, nullptr);
    engine::Director::shared().runWithScene(battle->createScene());
    frames(2);
    // Yellow is mixed from red and green, which is why the bar between those two keys is the one
    // examined below.
    TutorialLayer* overlay =
        TutorialLayer::create(engine::Color3B(255, 255, 0), engine::Rect(0.5f, 0.5f, 1.f, 1.f), battle, 1000);
    frames(2);
    auto shot = shoot("colour_guide");
    // The bar between the red and green keys, under the hands.
    engine::Sprite* bar = overlay->getBar(TutorialLayer::kBarRedGreen);
    ASSERT_NE(bar, nullptr);
    const Vec2 red = battle->getKey(GameMainLayer::kTagRedKey)->getPosition();
    const Vec2 green = battle->getKey(GameMainLayer::kTagGreenKey)->getPosition();
    EXPECT_NEAR(bar->getPositionX(), (red.x + green.x) / 2.f, 0.5f);
    EXPECT_NEAR(bar->getPositionY(), (red.y + green.y) / 2.f, 0.5f);
    // The bar is as tall as the distance between the two key centres. Red sits above green, so the
    // difference is positive.
    EXPECT_NEAR(bar->boundingBox().size.height, red.y - green.y, 1.f);
    expectShows(*shot, bar, "guide_bar_2_keys.png", {Vec2(0.5f, 0.5f), Vec2(0.5f, 0.38f)}, false,
                engine::Color3B(255, 255, 255), 24);
}

TEST_F(ScreensScreenshotTest, TheRecipeStripSpellsOutTheKeys)
{
    RecordingBattle* battle = runBattleStandIn();
    for (const char* image : {"toturial_level_bg.png", "color_cell_normal.png", "icon_plus.png", "icon_equal.png",
                              "virtual_key_light_touched.png", "virtual_key_dark_touched.png",
                              "virtual_key_red_touched.png", "virtual_key_blue_touched.png"})
        battle->addUsedImageName(image);
    battle->prepareResource();
    MIResource::loadStatic();
    auto* color = new Color();
    color->setColor(engine::Color3B(166, 0, 255));
    PressGuideSprite* strip = PressGuideSprite::create(color, engine::Rect(0.5f, 0.8f, 0.8f, 0.15f), battle, 10);
    color->release();
    auto shot = shoot("recipe_strip");
    GuideCellSprite* red = strip->getCell(1);
    GuideCellSprite* blue = strip->getCell(2);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    const auto keyPoints = {Vec2(0.3f, 0.5f), Vec2(0.4f, 0.7f), Vec2(0.7f, 0.5f), Vec2(0.5f, 0.7f)};
    expectShows(*shot, red->getIntensitySprite(), "virtual_key_dark_touched.png", keyPoints);
    expectShows(*shot, red->getKeySprite(), "virtual_key_red_touched.png", keyPoints);
    expectShows(*shot, blue->getIntensitySprite(), "virtual_key_light_touched.png", keyPoints);
    expectShows(*shot, blue->getKeySprite(), "virtual_key_blue_touched.png", keyPoints);
    EXPECT_LT(red->getKeySprite()->boundingBox().getMaxX(), red->getSignSprite()->boundingBox().getMinX() + 0.5f);
    // The swatch shows the colour itself.
    expectShows(*shot, strip->getSwatch(), "color_cell_normal.png", {Vec2(0.5f, 0.5f)}, false,
                engine::Color3B(166, 0, 255));
}

TEST_F(ScreensScreenshotTest, TheKeyGuideTheHostAsksForCoversTheScene)
{
    RecordingBattle* battle = runBattleStandIn();
    battle->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)), -1);
    battle->createGuidePopupLayer();
    battle->createGuidePopupLayer();
    GuidePopupLayer* guide = battle->getGuidePopupLayer();
    ASSERT_NE(guide, nullptr);
    auto shot = shoot("key_guide");
    // White under a black veil of alpha 100, and the picture 0.85 of the width.
    expectPixel(*shot, Vec2(10.f, 10.f), engine::Color4B(155, 155, 155, 255), 3);
    engine::Sprite* picture = findSprite(guide, GuidePopupLayer::IMAGE);
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->boundingBox().size.width, 0.85f * 960.f, 1.f);
    expectShows(*shot, picture, GuidePopupLayer::IMAGE, {Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f)});
}

}  // namespace
