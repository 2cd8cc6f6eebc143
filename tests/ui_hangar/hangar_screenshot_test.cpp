// The two hangar screens drawn headless with the generated content pack. Where each piece lands
// is worked out here from its layout rule and the pack's image sizes (960 x 640 points), and the
// capture must show that image there. The captures are kept next to the test binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "data/Profile.h"
#include "engine/base/Geometry.h"
#include "engine/ui/TableViewCell.h"
#include "ui/PropTableView.h"
#include "battle/BarbetteSprite.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/CostVirtualKey.h"
#include "ui/GameMenuLayer.h"
#include "ui/IconTextWidthBG.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MISprite.h"
#include "ui/PlaneDetailSprite.h"
#include "ui/RefitInfoAndBtnSprite.h"
#include "ui/SelectPlaneLayer.h"
#include "ui_hangar/HangarFixture.h"

namespace {

using menutest::colourDistance;
using menutest::describe;
using menutest::Picture;

// How far a drawn mean may be from the image's own mean over the same area (sum over r, g, b):
// scaling blurs the generated textures a little.
constexpr int kTolerance = 45;
constexpr int kSample = 3;

// An image drawn centred on (x, y) at w x h points, times a tint.
struct Placed {
    const char* image;
    float x, y, w, h;
    engine::Color3B tint = engine::Color3B::white();
};

// The image's own mean colour over the part of it that covers the square of side 2r+1 around
// the point (px, py) of the screen.
engine::Color4B imageMeanAt(const Placed& placed, int px, int py, int r)
{
    const Picture image = Picture::load(placed.image);
    const float left = placed.x - placed.w / 2.f;
    const float bottom = placed.y - placed.h / 2.f;
    const engine::Color4B own =
        image.meanOf((static_cast<float>(px - r) - left) / placed.w, (static_cast<float>(py - r) - bottom) / placed.h,
                     (static_cast<float>(px + r + 1) - left) / placed.w,
                     (static_cast<float>(py + r + 1) - bottom) / placed.h);
    auto tinted = [](std::uint8_t c, std::uint8_t t) { return static_cast<std::uint8_t>(c * t / 255); };
    return {tinted(own.r, placed.tint.r), tinted(own.g, placed.tint.g), tinted(own.b, placed.tint.b), own.a};
}

::testing::AssertionResult showsAt(const Picture& screen, const Placed& placed, int px, int py)
{
    const engine::Color4B drawn = screen.meanAt(px, py, kSample);
    const engine::Color4B own = imageMeanAt(placed, px, py, kSample);
    if (colourDistance(drawn, own) <= kTolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << placed.image << " at " << px << "," << py << ": drawn " << describe(drawn)
                                         << ", the image has " << describe(own);
}

::testing::AssertionResult showsAtCentre(const Picture& screen, const Placed& placed)
{
    return showsAt(screen, placed, static_cast<int>(placed.x), static_cast<int>(placed.y));
}

class HangarScreenshotTest : public hangartest::HangarTest {
protected:
    // Whether the screen over [x0, x1) x [y0, y1) is the same in both captures.
    static bool sameOver(const Picture& a, const Picture& b, const engine::Rect& box)
    {
        for (int y = static_cast<int>(box.getMinY()) + 1; y < static_cast<int>(box.getMaxY()) - 1; y += 2)
            for (int x = static_cast<int>(box.getMinX()) + 1; x < static_cast<int>(box.getMaxX()) - 1; x += 2)
                if (colourDistance(a.meanAt(x, y, 0), b.meanAt(x, y, 0)) > 6) return false;
        return true;
    }
    static engine::Rect worldBox(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    // The numbers of both bars stay inside their bars, clear of the icons, and show.
    void expectBarsHoldTheirNumbers(IconTextWidthBG* gold, IconTextWidthBG* diamonds, const std::string& name)
    {
        const Picture screen = capture();
        keep(screen, name);
        for (IconTextWidthBG* bar : {gold, diamonds}) bar->getNumberLabel()->setVisible(false);
        const Picture bare = capture();
        for (IconTextWidthBG* bar : {gold, diamonds}) bar->getNumberLabel()->setVisible(true);
        for (IconTextWidthBG* bar : {gold, diamonds}) {
            SCOPED_TRACE(bar == gold ? "gold" : "diamonds");
            const engine::Rect box = worldBox(bar);
            const engine::Rect icon = worldBox(bar->getIconSprite());
            const engine::Rect pastTheEnd(box.getMaxX(), box.getMinY(), 12.f, box.size.height);
            const engine::Rect beforeTheStart(box.getMinX() - 12.f, box.getMinY(), 12.f, box.size.height);
            EXPECT_TRUE(sameOver(screen, bare, icon)) << "the number covers the icon";
            EXPECT_TRUE(sameOver(screen, bare, pastTheEnd)) << "the number runs past the bar's end";
            EXPECT_TRUE(sameOver(screen, bare, beforeTheStart));
            const engine::Rect numberBox(icon.getMaxX(), box.getMinY(), box.getMaxX() - icon.getMaxX(), box.size.height);
            EXPECT_FALSE(sameOver(screen, bare, numberBox)) << "no number shows";
        }
    }
};

// The height of the first run of rows of `image` that hold an opaque pixel: the cap height of
// its first line of text.
int firstLineHeight(const Picture& image)
{
    int top = -1;
    for (int y = image.height() - 1; y >= 0; --y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) ink = image.meanAt(x, y, 0).a > 128;
        if (ink && top < 0) top = y;
        if (!ink && top >= 0) return top - y;
    }
    return top + 1;
}

// The captions of one list read in one size: the first line of each prop's name is as tall as
// every other's, and so is each card's skill name.
TEST(HangarCaptions, TheNamesOfOneListShareTheirSize)
{
    const struct {
        const char* prefix;
        int count;
    } lists[] = {{"prop_time_text_", 5}, {"plane_skill_name_", 3}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.prefix);
        std::vector<int> heights;
        for (int i = 1; i <= list.count; ++i) {
            const std::string name = list.prefix + std::to_string(i) + ".png";
            const Picture image = Picture::load(name);
            ASSERT_TRUE(image.ok()) << name;
            heights.push_back(firstLineHeight(image));
        }
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        EXPECT_LE(*high - *low, 2) << "from " << *low << " to " << *high << " pixels";
    }
}

// Four, six and nine digits: money a player reaches, the most the bars were drawn for and the most
// a profile holds in practice.
TEST_F(HangarScreenshotTest, TheMoneyFitsItsBarsAtFourSixAndNineDigits)
{
    startWith(0, 0);
    showHub();
    SelectPlaneLayer* planes = openPlaneScreen();
    ASSERT_NE(planes, nullptr);
    const int amounts[] = {4321, 654321, 987654321};
    for (int amount : amounts) {
        SCOPED_TRACE(amount);
        setMoney(amount, amount);
        planes->refreshGoldAndDiamond();
        expectBarsHoldTheirNumbers(planes->getGoldBar(), planes->getDiamondBar(),
                                   "hangar_money_planes_" + std::to_string(amount));
    }
    press(planes->getBackItem());
    BarbetteRefitLayer* refit = openRefitScreen();
    ASSERT_NE(refit, nullptr);
    for (int amount : amounts) {
        SCOPED_TRACE(amount);
        setMoney(amount, amount);
        refit->refreshGoldAndDiamond();
        expectBarsHoldTheirNumbers(refit->getGoldBar(), refit->getDiamondBar(),
                                   "hangar_money_refit_" + std::to_string(amount));
    }
}

// The panel (768 x 512) is centred; the plane list under its title bar is 729.6 x 409.6 points
// from (115.2, 64), four cards of 182.4 points to the view. The title row is at y = 510.4: the
// bars are 124 x 36 points with a 36-point icon at their left.
constexpr float kTitleRowY = 510.4f;
constexpr float kCardWidth = 182.4f;
constexpr float kListLeft = 115.2f;
constexpr float kListBottom = 64.f;

TEST_F(HangarScreenshotTest, ThePlaneListShowsACardPerPlaneAndTheMoneyAtTheTop)
{
    startWith(1234, 56);
    showHub();
    ASSERT_NE(openPlaneScreen(), nullptr);
    const Picture screen = capture();
    ASSERT_TRUE(screen.ok());
    keep(screen, "hangar_plane_list");

    EXPECT_TRUE(showsAtCentre(screen, {"icon_gold.png", 702.3f, kTitleRowY, 36.f, 36.f}));
    EXPECT_TRUE(showsAtCentre(screen, {"icon_diamond.png", 547.3f, kTitleRowY, 36.f, 36.f}));
    // Each card's view button: 0.475 of the card wide (86.6 x 28.9), its bottom 0.07 of the card
    // above the list's bottom.
    for (int card = 0; card < 3; ++card) {
        SCOPED_TRACE(card);
        const float x = kListLeft + kCardWidth * (static_cast<float>(card) + 0.5f);
        EXPECT_TRUE(showsAtCentre(screen, {"button_view_release.png", x, kListBottom + 28.67f + 14.44f, 86.64f, 28.88f}));
        // The card's backdrop beside the button.
        EXPECT_TRUE(showsAt(screen, {"plane_item_bg.png", x, kListBottom + 204.8f, 173.3f, 368.6f},
                            static_cast<int>(x - 70.f), static_cast<int>(kListBottom + 204.8f)));
    }
    // Three planes: the fourth place shows the panel, not a card.
    const Placed fourth{"button_view_release.png", kListLeft + kCardWidth * 3.5f, kListBottom + 43.1f, 86.64f, 28.88f};
    EXPECT_FALSE(showsAtCentre(screen, fourth));
}

// The details cover the list's bounds; their left column is centred at x = 240.5. From the top:
// the name, the plane, its light and booth, then the charge button (centre y = 139.4) and, in
// one place, the buy button or the equip item (y = 88.8). Cost buttons are 126.5 x 31.1 points.
constexpr float kLeftColumnX = 240.5f;
constexpr float kChargeY = 139.4f;
constexpr float kBuyY = 88.8f;
// The right column's level-up button: 0.12763 of the details up, at x = 0.828235 of them.
constexpr float kRightColumnX = 115.2f + 0.828235f * 729.6f;
constexpr float kLevelUpY = 64.f + 0.12763f * 409.6f;

TEST_F(HangarScreenshotTest, TheDetailsShowTheBuyButtonOrTheEquipItemUnderTheChargeButton)
{
    startWith(1234, 56);
    setPlane(0, 3, 4);
    profile()->setCurrentEquipedPlane(0);
    profile()->save();
    showHub();
    openPlaneScreen();
    ASSERT_NE(openDetails(1), nullptr);
    {
        const Picture screen = capture();
        keep(screen, "hangar_details_not_owned");
        // Buy: the diamond icon on the button's left edge (37.4 points high), the button itself
        // above its price and caption.
        EXPECT_TRUE(showsAtCentre(screen, {"icon_diamond.png", kLeftColumnX - 63.25f, kBuyY, 37.4f, 37.4f}));
        EXPECT_TRUE(showsAt(screen, {"cost_menu_normal.png", kLeftColumnX, kBuyY, 126.5f, 31.1f},
                            static_cast<int>(kLeftColumnX), static_cast<int>(kBuyY + 11.f)));
        // The charge and level-up buttons of a plane not owned cannot be pressed and look it:
        // greyed, icon, button and all; the buy button keeps its colours.
        const engine::Color3B grey = CostVirtualKey::kDisabledTint;
        EXPECT_TRUE(showsAtCentre(screen, {"icon_gold.png", kLeftColumnX - 63.25f, kChargeY, 37.4f, 37.4f, grey}))
            << "charging at energy 0 costs gold";
        EXPECT_TRUE(showsAt(screen, {"cost_menu_normal.png", kLeftColumnX, kChargeY, 126.5f, 31.1f, grey},
                            static_cast<int>(kLeftColumnX), static_cast<int>(kChargeY + 11.f)));
        EXPECT_TRUE(showsAtCentre(screen, {"icon_gold.png", kRightColumnX - 63.25f, kLevelUpY, 37.4f, 37.4f, grey}));
        EXPECT_FALSE(showsAtCentre(screen, {"icon_gold.png", kRightColumnX - 63.25f, kLevelUpY, 37.4f, 37.4f}));
    }
    // Bought: both buttons take their colours back.
    press(details()->getBuyButton());
    answerBox(40025, 1000);
    {
        const Picture screen = capture();
        keep(screen, "hangar_details_bought");
        EXPECT_TRUE(showsAtCentre(screen, {"icon_gold.png", kLeftColumnX - 63.25f, kChargeY, 37.4f, 37.4f}));
        EXPECT_TRUE(showsAtCentre(screen, {"icon_gold.png", kRightColumnX - 63.25f, kLevelUpY, 37.4f, 37.4f}));
    }
    press(planeScreen()->getBackItem());
    ASSERT_NE(openDetails(0), nullptr);
    {
        const Picture screen = capture();
        keep(screen, "hangar_details_equipped");
        // The equipped plane's item unequips it (width of "cell_menu_normal.png" at 0.076: 95 points).
        EXPECT_TRUE(showsAt(screen, {"discharged_menu_normal.png", kLeftColumnX, kBuyY, 95.f, 31.1f},
                            static_cast<int>(kLeftColumnX - 30.f), static_cast<int>(kBuyY + 8.f)));
        EXPECT_FALSE(showsAtCentre(screen, {"icon_diamond.png", kLeftColumnX - 63.25f, kBuyY, 37.4f, 37.4f}))
            << "no buy button for a plane owned";
        // All five rows of the prop table show their prop, the last one above the description.
        PropTableView* props = details()->getPropTable();
        ASSERT_NE(props, nullptr);
        for (unsigned int row = 0; row < 5; ++row) {
            SCOPED_TRACE(row);
            engine::TableViewCell* cell = props->cellAtIndex(row);
            ASSERT_NE(cell, nullptr);
            ASSERT_FALSE(cell->getChildren().empty());
            const engine::Node* icon = cell->getChildren().front();
            const engine::Vec2 centre = centreOf(icon);
            const engine::Size size = icon->boundingBox().size;
            const std::string image = "prop_" + std::to_string(row + 1) + ".png";
            EXPECT_TRUE(showsAtCentre(screen, {image.c_str(), centre.x, centre.y, size.width, size.height}));
        }
    }
}

// The booths: 300 x 334 points centred at (261.1, 246.2) and (698.9, 246.2); the features
// (180 x 64.8) stand on them, centred at y = 122.7. The refit control (144 x 64) is centred at
// (480, 137.6), its currency icon (36 points) at (426, 151.6). The barbettes stand on the
// booths' inner sides at y = 227: the left one at x = 246.2, the right one at x = 713.8.
TEST_F(HangarScreenshotTest, TheRefitScreenShowsTheTwoBarbettesTheirFeaturesAndThePrice)
{
    startWith(1234, 56);
    profile()->barbetteLevelUp();
    profile()->save();
    showHub();
    ASSERT_NE(openRefitScreen(), nullptr);
    // The right booth's beam where the next barbette stands, with and without it.
    engine::Color4B nextBarbetteSpot;
    {
        const Picture screen = capture();
        keep(screen, "hangar_refit");
        EXPECT_TRUE(showsAtCentre(screen, {"feature_image_2.png", 261.1f, 122.7f, 180.f, 64.8f}));
        EXPECT_TRUE(showsAtCentre(screen, {"feature_image_3.png", 698.9f, 122.7f, 180.f, 64.8f}));
        EXPECT_TRUE(showsAtCentre(screen, {"icon_diamond.png", 426.f, 151.6f, 36.f, 36.f}));
        EXPECT_TRUE(showsAt(screen, {"refit_button_bg.png", 480.f, 137.6f, 144.f, 64.f}, 480, 114));
        nextBarbetteSpot = screen.meanAt(700, 235, kSample);

        // Both barbettes whole: the feature pictures below them cover nothing of their boxes.
        BarbetteRefitLayer* refit = refitScreen();
        refit->getCurrentFeature()->setVisible(false);
        refit->getNextFeature()->setVisible(false);
        const Picture bare = capture();
        for (const engine::Node* barbette : {static_cast<const engine::Node*>(refit->getCurrentBarbetteSprite()),
                                             static_cast<const engine::Node*>(refit->getNextBarbetteSprite())}) {
            const engine::Rect box = barbette->boundingBox();
            for (int y = static_cast<int>(box.getMinY()) + 2; y < static_cast<int>(box.getMaxY()); y += 6)
                for (int x = static_cast<int>(box.getMinX()) + 2; x < static_cast<int>(box.getMaxX()); x += 6)
                    ASSERT_LE(colourDistance(screen.meanAt(x, y, 1), bare.meanAt(x, y, 1)), 6)
                        << "a feature picture covers the barbette at " << x << "," << y;
        }
        refit->getCurrentFeature()->setVisible(true);
        refit->getNextFeature()->setVisible(true);
    }
    // Refitted up to the top: the right booth is empty and says there is nothing more.
    setMoney(0, 500);
    for (int level = 1; level < 4; ++level) press(refitScreen()->getRefitControl()->getButton());
    ASSERT_EQ(profile()->getCurrentBarbetteLevle(), 4);
    {
        const Picture screen = capture();
        keep(screen, "hangar_refit_top");
        EXPECT_GT(colourDistance(screen.meanAt(700, 235, kSample), nextBarbetteSpot), 100)
            << "no barbette on the right booth: " << describe(screen.meanAt(700, 235, kSample)) << " against "
            << describe(nextBarbetteSpot);
        EXPECT_TRUE(showsAtCentre(screen, {"feature_image_6.png", 698.9f, 122.7f, 180.f, 64.8f}));
        EXPECT_TRUE(showsAtCentre(screen, {"feature_image_5.png", 261.1f, 122.7f, 180.f, 64.8f}));
    }
}

}  // namespace
