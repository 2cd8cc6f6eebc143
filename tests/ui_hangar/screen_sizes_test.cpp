// The title menu, the hangar's screens and the level selection on the screen shapes a player
// meets: every button, money bar and text a player needs lies whole on the screen, and the
// texts meant as one line are one line. Each element is found as the pixels that change when it
// is hidden. The captures are kept beside the test binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Profile.h"
#include "engine/scene/Node.h"
#include "engine/text/FontMapper.h"
#include "engine/text/TextRasterizer.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/CostVirtualKey.h"
#include "ui/GameMenuLayer.h"
#include "ui/IconTextWidthBG.h"
#include "ui/LevelChosenLayer.h"
#include "ui/PlaneDetailSprite.h"
#include "ui/PropTableView.h"
#include "ui/RefitInfoAndBtnSprite.h"
#include "ui/SelectPlaneLayer.h"
#include "support/ScreenShapes.h"
#include "ui_hangar/HangarFixture.h"

namespace {

using menutest::colourDistance;
using menutest::Picture;

using ScreenSize = testsupport::ScreenShape;

struct Footprint {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
};

class HangarScreenSizes : public hangartest::HangarTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override
    {
        HangarTest::SetUp();
        useScreenSize(GetParam().w, GetParam().h);
        // Nine-digit money: the widest numbers the bars show.
        startWith(123456789, 987654321);
    }
    std::string tag() const { return testsupport::shapeName(GetParam()); }

    // What `node` draws: the pixels that change when it is hidden.
    Footprint footprint(engine::Node* node)
    {
        const Picture shown = capture();
        node->setVisible(false);
        const Picture hidden = capture();
        node->setVisible(true);
        Footprint box;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (colourDistance(shown.meanAt(x, y, 0), hidden.meanAt(x, y, 0)) <= 12) continue;
                box.minX = std::min(box.minX, x);
                box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y);
            }
        return box;
    }
    // Each node shows, and nothing of it touches the screen's edges.
    void expectWhole(const std::vector<std::pair<const char*, engine::Node*>>& nodes, const std::string& screen)
    {
        keep(capture(), screen + "_" + tag());
        for (const auto& [what, node] : nodes) {
            SCOPED_TRACE(screen + ": " + what);
            ASSERT_NE(node, nullptr);
            const Footprint box = footprint(node);
            ASSERT_TRUE(box.any()) << "it shows nothing";
            EXPECT_GT(box.minX, 0);
            EXPECT_GT(box.minY, 0);
            EXPECT_LT(box.maxX, GetParam().w - 1);
            EXPECT_LT(box.maxY, GetParam().h - 1);
        }
    }
    // A text meant as one line shows as wide as that line at its font size (wrapped, it would be
    // narrower, and cut at its box).
    void expectOneLine(MILabelTTF* label, const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_NE(label, nullptr);
        const Footprint box = footprint(label);
        ASSERT_TRUE(box.any());
        const engine::Size line = engine::measureText(label->getString(), engine::fontFileForName(label->getFontName()),
                                                      static_cast<int>(label->getFontSize()));
        EXPECT_GE(static_cast<float>(box.maxX - box.minX + 1), 0.85f * line.width) << "wrapped: " << label->getString();
        EXPECT_LE(static_cast<float>(box.maxX - box.minX + 1), label->getDimensions().width + 1.f);
    }
};

TEST_P(HangarScreenSizes, TheTitleMenusButtonsLieWholeOnTheScreen)
{
    GameMenuLayer* hub = show(new GameMenuLayer(true, GameMenuLayer::kShowNone));
    expectWhole({{"start", hub->getStartItem()},
                 {"practice", hub->getTutorialItem()},
                 {"story", hub->getStoryItem()},
                 {"turret", hub->getBarbetteItem()},
                 {"planes", hub->getPlaneItem()}},
                "title");
}

TEST_P(HangarScreenSizes, ThePlaneScreenAndTheDetailsLieWholeOnTheScreen)
{
    showHub();
    SelectPlaneLayer* planes = openPlaneScreen();
    ASSERT_NE(planes, nullptr);
    expectWhole({{"back", planes->getBackItem()},
                 {"gold", planes->getGoldBar()},
                 {"diamonds", planes->getDiamondBar()},
                 {"gold number", planes->getGoldBar()->getNumberLabel()}},
                "planes");
    PlaneDetailSprite* details = openDetails(1);
    ASSERT_NE(details, nullptr);
    expectWhole({{"charge", details->getChargeButton()},
                 {"buy", details->getBuyButton()},
                 {"level up", details->getLevelUpButton()},
                 {"prop times", details->getPropTable()},
                 {"next level", details->getNextLevelTable()}},
                "details");
}

TEST_P(HangarScreenSizes, TheRefitScreenLiesWholeOnTheScreen)
{
    showHub();
    BarbetteRefitLayer* refit = openRefitScreen();
    ASSERT_NE(refit, nullptr);
    expectWhole({{"back", refit->getBackItem()},
                 {"gold", refit->getGoldBar()},
                 {"diamonds", refit->getDiamondBar()},
                 {"refit", refit->getRefitControl()},
                 {"current features", refit->getCurrentFeature()},
                 {"next features", refit->getNextFeature()}},
                "refit");
}

TEST_P(HangarScreenSizes, TheLevelSelectionsButtonsAndLinesFit)
{
    Profile::sharedProfile()->setDeblockingLevelsNum(3);
    Profile::s_levelScore[2] = 123456;
    LevelChosenLayer* scene = show(new LevelChosenLayer());
    expectWhole({{"back", scene->getBackItem()}}, "levels");
    expectOneLine(scene->getNameLabel(), "the name");
    expectOneLine(scene->getScoreLabel(), "the best score");
    expectOneLine(scene->getComboLabel(), "the best combo");
}

INSTANTIATE_TEST_SUITE_P(Screens, HangarScreenSizes, ::testing::ValuesIn(testsupport::kScreenShapes),
                         [](const ::testing::TestParamInfo<ScreenSize>& shape) {
                             return testsupport::shapeName(shape.param);
                         });

}  // namespace
