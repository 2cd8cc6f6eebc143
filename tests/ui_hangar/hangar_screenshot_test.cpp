// The two hangar screens drawn headless with the generated content pack. Where each piece lands
// is worked out here from its layout rule and the pack's image sizes (960 x 640 points), and the
// capture must show that image there. The captures are kept next to the test binary.
#include <gtest/gtest.h>

#include <string>

#include "data/Profile.h"
#include "engine/base/Geometry.h"
#include "engine/ui/TableViewCell.h"
#include "ui/PropTableView.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/GameMenuLayer.h"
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

// An image drawn centred on (x, y) at w x h points.
struct Placed {
    const char* image;
    float x, y, w, h;
};

// The image's own mean colour over the part of it that covers the square of side 2r+1 around
// the point (px, py) of the screen.
engine::Color4B imageMeanAt(const Placed& placed, int px, int py, int r)
{
    const Picture image = Picture::load(placed.image);
    const float left = placed.x - placed.w / 2.f;
    const float bottom = placed.y - placed.h / 2.f;
    return image.meanOf((static_cast<float>(px - r) - left) / placed.w, (static_cast<float>(py - r) - bottom) / placed.h,
                        (static_cast<float>(px + r + 1) - left) / placed.w,
                        (static_cast<float>(py + r + 1) - bottom) / placed.h);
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

class HangarScreenshotTest : public hangartest::HangarTest {};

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
        EXPECT_TRUE(showsAtCentre(screen, {"icon_gold.png", kLeftColumnX - 63.25f, kChargeY, 37.4f, 37.4f}))
            << "charging at energy 0 costs gold";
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
// (180 x 100) stand on them at y = 140.3. The refit control (144 x 64) is centred at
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
        EXPECT_TRUE(showsAtCentre(screen, {"feature_image_2.png", 261.1f, 140.3f, 180.f, 100.f}));
        EXPECT_TRUE(showsAtCentre(screen, {"feature_image_3.png", 698.9f, 140.3f, 180.f, 100.f}));
        EXPECT_TRUE(showsAtCentre(screen, {"icon_diamond.png", 426.f, 151.6f, 36.f, 36.f}));
        EXPECT_TRUE(showsAt(screen, {"refit_button_bg.png", 480.f, 137.6f, 144.f, 64.f}, 480, 114));
        nextBarbetteSpot = screen.meanAt(700, 235, kSample);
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
        EXPECT_TRUE(showsAtCentre(screen, {"feature_image_6.png", 698.9f, 140.3f, 180.f, 100.f}));
        EXPECT_TRUE(showsAtCentre(screen, {"feature_image_5.png", 261.1f, 140.3f, 180.f, 100.f}));
    }
}

}  // namespace
