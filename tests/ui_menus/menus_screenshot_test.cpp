// Screenshots of the menu scenes with the generated content pack: what lands where, and the page
// turn's edge-on midpoint. Each capture is also saved beside the test binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableViewCell.h"
#include "ui/BookSprite.h"
#include "engine/platform/Director.h"
#include "mi/ui/MILabelTTF.h"
#include "ui/CGLayer.h"
#include "ui/GameLevelTableView.h"
#include "ui/GameMenuLayer.h"
#include "ui/LevelChosenLayer.h"
#include "ui/PageSprite.h"
#include "ui/SwapNode.h"
#include "ui/SynopsisLayer.h"
#include "support/ScreenShapes.h"
#include "ui_menus/MenuFixture.h"

namespace {

using menutest::colourDistance;
using menutest::describe;
using menutest::Picture;

// Colours count as the same within this summed channel distance (the art is textured and scaled).
constexpr int kSame = 45;

class MenuScreenshotTest : public menutest::MenuTest {
protected:
    // The mean colour of the screen around a world point.
    static engine::Color4B at(const Picture& screen, engine::Vec2 point, int r = 3)
    {
        return screen.meanAt(static_cast<int>(point.x), static_cast<int>(point.y), r);
    }
    static void expectSame(engine::Color4B a, engine::Color4B b, const std::string& what)
    {
        EXPECT_LE(colourDistance(a, b), kSame) << what << ": " << describe(a) << " vs " << describe(b);
    }
    // A node's world point at fractions of its content.
    static engine::Vec2 pointIn(const engine::Node* node, float fx, float fy)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(fx * size.width, fy * size.height));
    }
    // The screen over a box of `node` (fractions of its content, y up, ±`half` around (fx, fy))
    // against the same box of the image it is stretched from, mirrored left to right when the
    // node shows it so. Boxes rather than points: the same pixels averaged on both sides.
    static void expectShows(const Picture& screen, const engine::Node* node, float fx, float fy,
                            const std::string& image, bool mirrored = false, float half = 0.1f)
    {
        const Picture source = Picture::load(image);
        ASSERT_TRUE(source.ok()) << image;
        const engine::Vec2 a = pointIn(node, fx - half, fy - half);
        const engine::Vec2 b = pointIn(node, fx + half, fy + half);
        const engine::Color4B drawn = screen.meanOfBox(static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                                                       static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y)));
        const float sx = mirrored ? 1.f - fx : fx;
        const engine::Color4B want = source.meanOf(sx - half, fy - half, sx + half, fy + half);
        expectSame(drawn, want, image);
    }
    // Runs `body` once on each screen shape, the game started afresh laid out for it.
    template <typename Body>
    void onEveryScreenShape(Body body)
    {
        for (const testsupport::ScreenShape& shape : testsupport::kScreenShapes) {
            SCOPED_TRACE(testsupport::shapeName(shape));
            stopGame();
            useScreenSize(shape.w, shape.h);
            startGame();
            body(shape.w, shape.h, testsupport::shapeName(shape));
        }
    }
};

TEST_F(MenuScreenshotTest, TheTitleMenuShowsItsBackgroundLogoAndButtons)
{
    startGame();
    GameMenuLayer* hub = show(new GameMenuLayer(true, GameMenuLayer::kShowNone));
    const Picture screen = capture();
    ASSERT_TRUE(screen.ok());
    keep(screen, "title_menu");

    struct Case {
        const engine::Node* node;
        const char* image;
    };
    const Case buttons[] = {
        {hub->getStartItem(), "btn_start_normal.png"},     {hub->getTutorialItem(), "btn_toturial_normal.png"},
        {hub->getStoryItem(), "btn_story_normal.png"},     {hub->getBarbetteItem(), "btn_barbette_normal.png"},
        {hub->getPlaneItem(), "btn_plane_normal.png"},
    };
    for (const Case& c : buttons) {
        expectShows(screen, c.node, 0.5f, 0.5f, c.image);
        expectShows(screen, c.node, 0.25f, 0.3f, c.image);
    }
    expectShows(screen, hub->getBarbetteIcon(), 0.5f, 0.4f, "icon_barbette.png");
    expectShows(screen, hub->getMonsterCenter(), 0.5f, 0.5f, "monster_center.png");
    // The logo stands in the upper left, over the sky.
    const engine::Vec2 logo = centreOf(hub->getLogo());
    EXPECT_LT(logo.x, 480.f);
    EXPECT_GT(logo.y, 440.f);
    const Picture background = Picture::load("menu_bg.jpg");
    EXPECT_GT(colourDistance(at(screen, logo, 10),
                             background.meanAt(static_cast<int>(logo.x), static_cast<int>(logo.y), 10)),
              kSame);
    expectSame(at(screen, {950.f, 630.f}), background.meanAt(950, 630, 3), "the background's corner");
}

TEST_F(MenuScreenshotTest, TheLevelStripShowsOpenAndLockedCardsAndTheStartButtonOnlyForAnOpenLevel)
{
    startGame();
    Profile::sharedProfile()->setDeblockingLevelsNum(2);
    Profile::s_levelsState[0] = 2;
    LevelChosenLayer* scene = show(new LevelChosenLayer());
    const Picture screen = capture();
    ASSERT_TRUE(screen.ok());
    keep(screen, "level_selection");

    GameLevelTableView* table = scene->getTableView();
    const engine::Vec2 open = centreOf(table->cellAtIndex(0));
    const engine::Vec2 locked = centreOf(table->cellAtIndex(2));
    EXPECT_GT(colourDistance(at(screen, locked, 12), at(screen, open, 12)), kSame) << "the lock covers the card";
    expectShows(screen, scene->getStartItem(), 0.5f, 0.5f, "level_chose_menu_start_nor.png");
    expectShows(screen, scene->getBackItem(), 0.5f, 0.5f, "level_chose_menu_back_nor.png");

    // Touching the locked card: the start button goes and the panel shows where it was.
    const engine::Color4B start = at(screen, centreOf(scene->getStartItem()));
    tapNode(table->cellAtIndex(2));
    const Picture after = capture();
    keep(after, "level_selection_locked");
    EXPECT_GT(colourDistance(at(after, centreOf(scene->getStartItem())), start), kSame);
}

// Every level has its own card: the three cards in view differ at their number badges, and each
// level of the table names its own logo.
TEST_F(MenuScreenshotTest, EachLevelCardCarriesItsOwnNumber)
{
    startGame();
    Profile::sharedProfile()->setDeblockingLevelsNum(1);
    LevelChosenLayer* scene = show(new LevelChosenLayer());
    const Picture screen = capture();
    keep(screen, "level_numbers");
    GameLevelTableView* table = scene->getTableView();
    // The same box of two logos: around the badge (30 of the logo's 220 pixels above its bottom,
    // centred), and over the picture's trees, which the pictures of one scene share.
    auto box = [&](unsigned int card, float fx0, float fy0, float fx1, float fy1) {
        const engine::TableViewCell* cell = table->cellAtIndex(card);
        const engine::Node* logo = cell ? cell->getChildByTag(GameLevelTableView::kLogoTag) : nullptr;
        if (!logo) return engine::Color4B(0, 0, 0, 0);
        const engine::Vec2 a = pointIn(logo, fx0, fy0);
        const engine::Vec2 b = pointIn(logo, fx1, fy1);
        return screen.meanOfBox(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x),
                                static_cast<int>(b.y));
    };
    // The first card is the selected one, its glow changing its colours: the two locked ones after
    // it compare.
    ASSERT_NE(table->cellAtIndex(2), nullptr) << "three cards in view";
    const int badges = colourDistance(box(1, 0.45f, 0.1f, 0.55f, 0.17f), box(2, 0.45f, 0.1f, 0.55f, 0.17f));
    const int trees = colourDistance(box(1, 0.1f, 0.3f, 0.3f, 0.45f), box(2, 0.1f, 0.3f, 0.3f, 0.45f));
    EXPECT_GT(badges, trees + 4) << "cards 2 and 3 show the same badge (" << badges << " against " << trees << ")";
    std::set<std::string> logos;
    for (engine::Ref* object : *Level::s_pLevelArray) logos.insert(static_cast<Level*>(object)->getLogoImage());
    EXPECT_EQ(logos.size(), Level::s_pLevelArray->count());
}

// The child sprite of `node` that shows the loaded image `image`, or null.
const engine::Node* childShowing(const engine::Node* node, const std::string& image)
{
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    for (const engine::Node* child : node->getChildren())
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child); sprite && texture && sprite->getTexture() == texture)
            return child;
    return nullptr;
}

TEST_F(MenuScreenshotTest, TheShelfShowsFourClosedBooksInARowAndOnlyUnlockedOnesCarryTheirUnlockedName)
{
    startGame();
    for (int& state : Profile::s_levelsState) state = 0;
    Profile::s_levelsState[12] = 2;  // book 2 only
    SynopsisLayer* shelf = show(new SynopsisLayer());
    const Picture screen = capture();
    ASSERT_TRUE(screen.ok());
    keep(screen, "story_shelf_probed");

    float lastX = 0.f;
    for (int slot = 1; slot <= SynopsisLayer::kShelfSlots; ++slot) {
        SCOPED_TRACE(slot);
        const BookSprite* book = shelf->getBookInSlot(slot);
        ASSERT_NE(book, nullptr);
        const engine::Vec2 centre = centreOf(book);
        EXPECT_GT(centre.x, lastX) << "left to right";
        lastX = centre.x;
        const PageSprite* cover = book->getLeaf(0)->getFrontPageSprite();
        ASSERT_NE(cover, nullptr);
        // Below the name frame the cover shows, closed, on the shelf.
        expectShows(screen, cover, 0.3f, 0.3f, "book_cover.png");
        const bool unlocked = slot == 2;
        const std::string frame = unlocked ? "book_name_frame_deblocked.png" : "book_name_frame.png";
        const std::string name = "boss_" + std::to_string(slot - 1) + (unlocked ? "_book_deblocked_name.png" : "_book_name.png");
        const engine::Node* frameSprite = childShowing(cover, frame);
        ASSERT_NE(frameSprite, nullptr) << frame;
        ASSERT_NE(childShowing(cover, name), nullptr) << name;
        // The frame's rim, beside the name drawn over its middle.
        expectShows(screen, frameSprite, 0.06f, 0.5f, frame, false, 0.04f);
    }
    expectShows(screen, shelf->getBackItem(), 0.5f, 0.5f, "plane_select_layer_menu_back_normal.png");
}

TEST_F(MenuScreenshotTest, APageTurnShowsTheLeafEdgeOnAtItsMidpoint)
{
    startGame();
    for (int& state : Profile::s_levelsState) state = 0;
    Profile::s_levelsState[9] = 2;
    SynopsisLayer* shelf = show(new SynopsisLayer());
    keep(capture(), "story_shelf");
    BookSprite* book = shelf->getBookInSlot(1);
    tapNode(book);
    frames(1);  // the cover starts turning
    seconds(0.5f);

    // Below the text, at a third and two thirds of the page from the spine, on both sides of it.
    const float fy = 0.12f;
    const float width = book->boundingBox().size.width;
    const engine::Vec2 spine = pointIn(book, 0.f, fy);
    const engine::Node* cover = book->getLeaf(0)->getFrontPageSprite();
    const engine::Node* nextPage = book->getLeaf(1)->getFrontPageSprite();
    const engine::Node* coverBack = book->getLeaf(0)->getBackPageSprite();
    const engine::Vec2 left[] = {{spine.x - width / 3.f, spine.y}, {spine.x - 2.f * width / 3.f, spine.y}};

    const Picture early = capture();  // 0.5 s into the turn: the cover still lies right of the spine
    keep(early, "page_turn_early");
    for (float fx : {1.f / 3.f, 2.f / 3.f}) expectShows(early, cover, fx, fy, "book_cover.png");

    seconds(2.f - 0.5f - 1.f / 60.f);
    ASSERT_FALSE(book->getLeaf(0)->getIsShowEnd()) << "still before the midpoint's callback";
    const Picture midpoint = capture();  // 2 s: the cover stands edge-on at the spine
    keep(midpoint, "page_turn_midpoint");
    // Right up to the spine.
    expectShows(midpoint, nextPage, 0.03f, fy, "page_front.png", false, 0.03f);
    for (float fx : {1.f / 3.f, 2.f / 3.f}) expectShows(midpoint, nextPage, fx, fy, "page_front.png");
    for (const engine::Vec2& point : left)
        expectSame(at(midpoint, point), at(early, point), "the shelf shows left of the spine");
    // Seen from the screen's centre line the upright leaf is a sliver beside the spine.
    int covered = 0;
    for (int x = static_cast<int>(spine.x) - 1; x > static_cast<int>(spine.x - width); --x)
        if (colourDistance(midpoint.meanAt(x, static_cast<int>(spine.y), 0),
                           early.meanAt(x, static_cast<int>(spine.y), 0)) > kSame)
            ++covered;
    EXPECT_LT(covered, width / 3.f);

    seconds(2.1f);
    const Picture turned = capture();  // 4 s: the leaf lies on the left, its back side up, reading right
    keep(turned, "page_turn_end");
    for (const engine::Vec2& point : left)
        EXPECT_GT(colourDistance(at(turned, point), at(early, point)), kSame) << "the turned leaf covers the shelf";
    // The back side is drawn mirrored and seen from behind: left of the spine it reads as the image
    // itself, its left edge a page's width from the spine.
    const Picture back = Picture::load("page_back.png");
    for (float fx : {1.f / 3.f, 2.f / 3.f}) {
        const engine::Vec2 point{spine.x - fx * width, spine.y};
        expectSame(at(turned, point, 6), back.meanAt(static_cast<int>((1.f - fx) * back.width()),
                                                     static_cast<int>(fy * back.height()), 6),
                   "the turned leaf's back");
    }
    (void)coverBack;
    expectShows(turned, nextPage, 0.5f, fy, "page_front.png", false, 0.05f);
}

TEST_F(MenuScreenshotTest, TheIntroPanelStandsOnTheBottomEdgeOverTheLandscape)
{
    startGame();
    CGLayer* intro = show(new CGLayer());
    seconds(1.f);
    const Picture screen = capture();
    ASSERT_TRUE(screen.ok());
    keep(screen, "intro");
    // The first panel, 0.85 of the screen high, stands on the bottom edge.
    const engine::Node* panel = nullptr;
    for (const engine::Node* child : intro->getChildren())
        if (child->getZOrder() == intro->getZOrder() + 10) panel = child;
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->boundingBox().origin.y, 0.f, 0.5f);
    for (float fy : {0.5f, 0.7f, 0.9f}) expectShows(screen, panel, 0.5f, fy, "cg_0.png");
    // The sky shows in the top right corner.
    expectSame(at(screen, {950.f, 630.f}), Picture::load("cg_bg.png").meanOf(0.97f, 0.97f, 1.f, 1.f), "the sky");
}

// An open book stands in the middle of the screen: on every screen shape the back button shows
// whole beside it, and the title does not show half covered behind it; closed, the title is back.
TEST_F(MenuScreenshotTest, AnOpenBookLeavesTheBackButtonWholeAndTheTitleUncutOnEveryScreenShape)
{
    onEveryScreenShape([&](int, int, const std::string& shape) {
        for (int& state : Profile::s_levelsState) state = 0;
        Profile::s_levelsState[9] = 2;
        SynopsisLayer* shelf = show(new SynopsisLayer());
        tapNode(shelf->getBookInSlot(1));
        seconds(5.f);
        const Picture open = capture();
        keep(open, "story_open_" + shape);
        expectShows(open, shelf->getBackItem(), 0.5f, 0.5f, "plane_select_layer_menu_back_normal.png");
        const bool titleShown = shelf->getTitle()->isVisible();
        shelf->getTitle()->setVisible(false);
        shelf->getTitleClouds()->setVisible(false);
        const Picture withoutTitle = capture();
        shelf->getTitle()->setVisible(titleShown);
        shelf->getTitleClouds()->setVisible(titleShown);
        const engine::Rect title = shelf->getTitleClouds()->boundingBox();
        const engine::Color4B seen = open.meanOfBox(static_cast<int>(title.getMinX()), static_cast<int>(title.getMinY()),
                                                    static_cast<int>(title.getMaxX()), static_cast<int>(title.getMaxY()));
        const engine::Color4B bare = withoutTitle.meanOfBox(
            static_cast<int>(title.getMinX()), static_cast<int>(title.getMinY()), static_cast<int>(title.getMaxX()),
            static_cast<int>(title.getMaxY()));
        EXPECT_LE(colourDistance(seen, bare), 3) << "the title shows behind the open book";

        tapNode(shelf->getBackItem());
        seconds(1.5f);
        const Picture closed = capture();
        keep(closed, "story_closed_" + shape);
        EXPECT_TRUE(shelf->getTitle()->isVisible());
        expectShows(closed, shelf->getTitle(), 0.5f, 0.5f, "stroy_title.png", false, 0.3f);
    });
}

// The black prompt must be readable: the scene behind its box is light, and the text stands out
// from it. Checked on every screen shape: the strips scale with the width, the box with the height.
TEST_F(MenuScreenshotTest, TheIntrosPromptStandsOnALightBandOnEveryScreenShape)
{
    onEveryScreenShape([&](int w, int h, const std::string& shape) {
        CGLayer* intro = show(new CGLayer());
        ASSERT_TRUE(intro);
        seconds(17.f);
        MILabelTTF* prompt = intro->getPrompt();
        ASSERT_TRUE(prompt) << "the prompt shows after the last panel";
        prompt->stopAllActions();
        prompt->setOpacity(255);
        engine::Director::shared().pause();
        const Picture shown = capture();
        keep(shown, "intro_prompt_" + shape);
        prompt->setVisible(false);
        const Picture behind = capture();
        prompt->setVisible(true);
        engine::Director::shared().resume();
        // The box is the lowest tenth of the screen, the full width; the text is at its middle.
        const int top = h / 10;
        const engine::Color4B band = behind.meanOfBox(w / 4, 2, 3 * w / 4, top - 2);
        EXPECT_GT(band.r + band.g + band.b, 3 * 170) << "the band behind the prompt: " << describe(band);
        const engine::Color4B text = shown.meanOfBox(w / 2 - 40, top / 2 - 4, w / 2 + 40, top / 2 + 4);
        EXPECT_GT(colourDistance(text, behind.meanOfBox(w / 2 - 40, top / 2 - 4, w / 2 + 40, top / 2 + 4)), 60)
            << "the text does not stand out";
    });
}

}  // namespace
