// The battle on the screen shapes a player meets (960 x 640, 1136 x 640, 1024 x 768 and
// 1280 x 720): what the head-up display, the plane, a picked-up prop and the practice palette
// show must lie whole on the screen and clear of each other. Each element is found as the pixels
// that change when it is hidden; the captures are kept under the build's screenshots/.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PropsFixture.h"
#include "support/ScreenShapes.h"
#include "battle/ColorCellSprite.h"
#include "battle/ColorManagerSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/PropSprite.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine_render/PixelProbe.h"
#include "engine/base/Array.h"
#include "mi/ui/MILabelAtlas.h"
#include "ui/PressGuideSprite.h"

namespace battletest {
namespace {

using ScreenSize = testsupport::ScreenShape;

// Pixel box (y up) of what differs between two frames.
struct Changed {
    // The bounds start inverted, so the first changed pixel sets all four: a change at (10, 20)
    // alone gives min and max both (10, 20). While nothing has changed maxX stays -1, which is
    // what any() tests.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
    // Bounds are inclusive, so boxes that share a single pixel column and row overlap. An empty
    // box overlaps nothing, because its minX of 1 << 30 exceeds the other's maxX; a test for no
    // overlap therefore needs any() checked as well.
    bool overlaps(const Changed& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
};

::testing::AssertionResult clearOfTheEdges(const Changed& box, const ScreenSize& screen, const char* what)
{
    // Must come first: an empty box has huge minimums and maximums of -1, and would pass the edge
    // test below.
    if (!box.any()) return ::testing::AssertionFailure() << what << " shows nothing";
    // A box that touches the outermost row or column counts as cut, since a clipped element has
    // pixels right up to the border. On a 960 pixel wide screen minX must be at least 1 and maxX
    // at most 958.
    if (box.minX > 0 && box.minY > 0 && box.maxX < screen.w - 1 && box.maxY < screen.h - 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " is cut by the screen's edge: x " << box.minX << ".." << box.maxX
                                         << ", y " << box.minY << ".." << box.maxY;
}

// Runs each test once per screen shape, with the design resolution, the director's window size and
// the renderer all set to that shape before the test body starts its battle.
class BattleScreenSizes : public PropsTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        PropsTest::SetUp();
        const ScreenSize screen = GetParam();
        const engine::Size size(static_cast<float>(screen.w), static_cast<float>(screen.h));
        engine::GLView::shared().setDesignResolutionSize(size);
        engine::Director::shared().setWinSize(size);
        renderer_ = engine::createHeadlessRenderer(screen.w, screen.h);
        ASSERT_TRUE(renderer_);
        engine::Director::shared().setRenderer(renderer_.get());
    }
    void TearDown() override
    {
        // The director was given only a raw pointer, so it must let go of the renderer before
        // renderer_ destroys it.
        engine::Director::shared().setRenderer(nullptr);
        renderer_.reset();
        PropsTest::TearDown();
    }
    // The shape's name in the file name keeps the runs for different screens from overwriting each
    // other's pictures.
    std::string name(const std::string& what) const
    {
        return what + "_" + testsupport::shapeName(GetParam());
    }
    std::unique_ptr<engine_test::PixelProbe> capture()
    {
        // A frame has to run first, or a change of visibility made just before would not be in the
        // picture.
        frames(1);
        return std::make_unique<engine_test::PixelProbe>(renderer_->captureFrame());
    }
    void keep(const std::string& what)
    {
        // Without the variable the pictures go under the current directory.
        const char* binary = std::getenv("PRISMHOLD_BINARY_DIR");
        const std::string dir = std::string(binary ? binary : ".") + "/screenshots/screen_sizes";
        // With an error code the call does not throw. The result of the save is not checked
        // either, so an unwritable directory does not fail the test; a missing capture does.
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        frames(1);
        SDL_Surface* surface = renderer_->captureFrame();
        ASSERT_TRUE(surface);
        IMG_SavePNG(surface, (dir + "/" + name(what) + ".png").c_str());
        SDL_FreeSurface(surface);
    }
    // What `nodes` cover: the change when they are hidden, with the game paused in between.
    Changed footprint(std::initializer_list<engine::Node*> nodes)
    {
        engine::Director& director = engine::Director::shared();
        // Movement between the two captures would otherwise count as part of the nodes' footprint.
        director.pause();
        auto shown = capture();
        for (engine::Node* node : nodes) node->setVisible(false);
        auto hidden = capture();
        // Every node ends up visible whatever it was before, so pass only nodes that are already
        // showing.
        for (engine::Node* node : nodes) node->setVisible(true);
        director.resume();
        Changed box;
        for (int y = 0; y < shown->height(); ++y)
            for (int x = 0; x < shown->width(); ++x) {
                // Adding 0.5 samples the pixel's centre. The tolerance of 8 keeps tiny colour
                // differences from widening the box.
                if (engine_test::near(shown->at(x + 0.5f, y + 0.5f), hidden->at(x + 0.5f, y + 0.5f), 8)) continue;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        return box;
    }

    std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_P(BattleScreenSizes, TheScoreTheProgressThePlaneAndAPickedUpPropLieWholeOnTheScreen)
{
    const ScreenSize screen = GetParam();
    FixtureWave wave;
    wave.singles = 3;
    wave.speed = 0.002f;
    wave.space = 3.f;
    loadLevels(levelTable({{wave}}, 1.f));
    equipPlane(0, 1, 4);
    ASSERT_TRUE(startBattle(0));
    PropSprite* prop = dropProp();
    ASSERT_TRUE(prop);
    tap(centreOf(prop));
    ASSERT_EQ(pickedUpProp(), prop);
    frames(30);
    keep("battle_hud");

    EXPECT_TRUE(clearOfTheEdges(footprint({battle()->getScoreLabel()}), screen, "the score"));
    EXPECT_TRUE(clearOfTheEdges(footprint({battle()->getMonsterIcon()}), screen, "the progress icon"));
    const Changed planeBox = footprint({plane()});
    EXPECT_TRUE(clearOfTheEdges(planeBox, screen, "the plane"));
    const Changed charges = footprint({plane()->getEnergyNumLabel()});
    EXPECT_TRUE(clearOfTheEdges(charges, screen, "the plane's charge count"));
    const Changed bolt = footprint({plane()->getLightingIcon()});
    // Needed before the overlap check, which an icon that draws nothing would pass. The other
    // boxes are tested for emptiness by clearOfTheEdges.
    EXPECT_TRUE(bolt.any());
    EXPECT_FALSE(bolt.overlaps(charges)) << "the lightning icon covers the charge count";
    const Changed picked = footprint({prop});
    EXPECT_TRUE(clearOfTheEdges(picked, screen, "the picked-up prop"));
    EXPECT_FALSE(picked.overlaps(charges)) << "the prop covers the plane's charge count";
}

TEST_P(BattleScreenSizes, ThePracticePaletteAndItsRecipeLieWholeOnTheScreen)
{
    const ScreenSize screen = GetParam();
    unlockColors(20);
    ASSERT_TRUE(startBattle(0, true));
    ASSERT_TRUE(battle()->getPalette());
    keep("practice");
    // The palette's panels hang from the right edge; what is on them lies whole inside.
    auto* guide = dynamic_cast<PressGuideSprite*>(battle()->getPalette()->getPressGuideSprite());
    ASSERT_TRUE(guide) << "a colour is selected at the start";
    EXPECT_TRUE(clearOfTheEdges(footprint({guide->getSwatch()}), screen, "the recipe's swatch"));
    engine::Array* cells = battle()->getPalette()->getColorCellArray();
    // The exact count matters: with an empty array the loop below would pass without checking a
    // cell.
    ASSERT_TRUE(cells && cells->count() == 20);
    for (engine::Ref* cell : *cells)
        EXPECT_TRUE(clearOfTheEdges(footprint({static_cast<engine::Node*>(static_cast<ColorCellSprite*>(cell))}),
                                    screen, "a palette cell"));
}

// The generator turns each shape into the test's name suffix, which GoogleTest requires to be
// unique.
INSTANTIATE_TEST_SUITE_P(Screens, BattleScreenSizes, ::testing::ValuesIn(testsupport::kScreenShapes),
                         [](const ::testing::TestParamInfo<ScreenSize>& shape) {
                             return testsupport::shapeName(shape.param);
                         });

}  // namespace
}  // namespace battletest
