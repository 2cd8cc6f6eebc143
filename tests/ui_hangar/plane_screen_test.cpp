// The plane screen: its cards, opening and leaving the details, equipping, the prop tables, and
// how it is reached from the hub and from the game-over screen.
#include <gtest/gtest.h>

#include <string>

#include "battle/PlaneSprite.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/TableViewCell.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "ui/CostVirtualKey.h"
#include "ui/IconTextWidthBG.h"
#include "ui/GameMenuLayer.h"
#include "ui/LevelChosenLayer.h"
#include "ui/PlaneDetailSprite.h"
#include "ui/PropTableView.h"
#include "ui/SelectPlaneLayer.h"
#include "ui/SelectPlaneTableView.h"
#include "ui_hangar/HangarFixture.h"

namespace {

using Tags = SelectPlaneTableView;

// Adds two readers of table cells to the shared hangar fixture, so the tests below check what the
// cards and prop rows display rather than the state behind them.
class PlaneScreenTest : public hangartest::HangarTest {
protected:
    // False for a null cell, for a tag with no child and for a hidden child alike. An EXPECT_FALSE
    // on it therefore does not tell a hidden piece from one that was not built.
    static bool shown(engine::TableViewCell* cell, int tag)
    {
        engine::Node* node = cell ? cell->getChildByTag(tag) : nullptr;
        return node && node->isVisible();
    }
    // The times a prop table shows, row by row.
    static std::vector<std::string> timesOf(PropTableView* table)
    {
        // The result has kPropCount entries whatever the table holds: a row without a cell or
        // without a label adds an empty string. Times thus keep their row's position, and a
        // missing row fails the comparison at its own index.
        std::vector<std::string> times;
        for (int row = 0; row < PropTableView::kPropCount; ++row) {
            engine::TableViewCell* cell = table->cellAtIndex(static_cast<unsigned int>(row));
            // Declared inside the loop so a row without a label cannot inherit the previous row's
            // text. If a cell held several labels, the last one would count.
            std::string shownText;
            if (cell)
                for (engine::Node* child : cell->getChildren())
                    if (auto* label = dynamic_cast<MILabelAtlas*>(child)) shownText = atlasText(label);
            times.push_back(shownText);
        }
        return times;
    }
};

TEST_F(PlaneScreenTest, EveryPlaneHasACardAndPlanesStillToComeCannotBeOpened)
{
    startWith(0, 0);
    // A fourth plane in the table: it is still to come.
    std::string planes;
    ASSERT_TRUE(engine::FileUtils::shared().getFileData("planes.xml", planes));
    const std::string fourth =
        "<plane id=\"3\" type=\"3\" name=\"Soon\" image=\"plane_1.png\" name_image=\"plane_name_1.png\""
        " skill_name=\"-\" skill_name_image=\"plane_skill_name_1.png\" discription=\"-\" dis_image=\"plane_dis_1.png\""
        " duation_time=\"1.0\"/></planes>";
    // The 9 characters replaced are the closing "</planes>" tag. The inserted text ends with that
    // tag again, so the new plane lands inside the root element and the document stays well
    // formed.
    planes.replace(planes.rfind("</planes>"), 9, fourth);
    // The changed table is loaded before the hub and the plane screen are opened, so the list is
    // built from four planes.
    ASSERT_TRUE(Plane::initFromData(planes, true));
    showHub();
    SelectPlaneLayer* screen = openPlaneScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getTableView()->getNumberOfCells(), 4u);
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        engine::TableViewCell* cell = card(id);
        ASSERT_NE(cell, nullptr);
        // Light images count from 1 while plane ids count from 0: plane 0 has light_1.png and
        // plane 2 has light_3.png.
        EXPECT_TRUE(shows(cell->getChildByTag(Tags::kCellLightTag), "light_" + std::to_string(id + 1) + ".png"));
        EXPECT_TRUE(shown(cell, Tags::kCellSkillTitleTag));
        EXPECT_TRUE(shown(cell, Tags::kCellPictureTag));
        EXPECT_FALSE(shown(cell, Tags::kCellShadowTag));
        EXPECT_FALSE(shown(cell, Tags::kCellWaitTextTag));
        EXPECT_TRUE(SelectPlaneTableView::viewButtonOf(cell)->isVisible());
    }
    engine::TableViewCell* soon = card(3);
    ASSERT_NE(soon, nullptr);
    EXPECT_TRUE(shown(soon, Tags::kCellShadowTag));
    EXPECT_TRUE(shown(soon, Tags::kCellWaitTextTag));
    EXPECT_FALSE(shown(soon, Tags::kCellSkillTitleTag));
    // The light is not merely hidden on this card, the child does not exist. Code that looks it up
    // by tag has to expect null here.
    EXPECT_EQ(soon->getChildByTag(Tags::kCellLightTag), nullptr);
    EXPECT_FALSE(SelectPlaneTableView::viewButtonOf(soon)->isVisible());
    press(SelectPlaneTableView::viewButtonOf(soon));
    EXPECT_FALSE(screen->getIsShowPlaneItem()) << "the card of a plane still to come does not open";
    EXPECT_EQ(details(), nullptr);

    // An owned plane is not required for this: nothing was bought, yet the card of plane 1 opens.
    // It also shows that the ignored press on the last card left the list working.
    press(SelectPlaneTableView::viewButtonOf(card(1)));
    EXPECT_TRUE(screen->getIsShowPlaneItem());
    ASSERT_NE(details(), nullptr);
    EXPECT_EQ(details()->getPlane()->getId(), 1);
    EXPECT_EQ(screen->getTableView()->getCurrentTouchedCell(), 1);
}

TEST_F(PlaneScreenTest, TheCardsAndTheDetailsShowTheBattlesPlaneStillWithTheProfilesLevelAndEnergy)
{
    startWith(9000, 90);
    // Level 2 and energy 3 differ on purpose, so a picture that mixed up the two values would fail
    // the checks below.
    setPlane(1, 2, 3);
    showHub();
    openPlaneScreen();
    auto* onCard = dynamic_cast<PlaneSprite*>(card(1)->getChildByTag(Tags::kCellPictureTag));
    ASSERT_NE(onCard, nullptr) << "the card shows the battle's plane";
    EXPECT_EQ(onCard->getLevel(), 2);
    EXPECT_EQ(onCard->getEnergy(), 3);
    EXPECT_EQ(atlasText(onCard->getEnergyNumLabel()), "3");

    PlaneDetailSprite* detail = openDetails(1);
    ASSERT_NE(detail, nullptr);
    auto* onBooth = dynamic_cast<PlaneSprite*>(detail->getPlanePicture());
    ASSERT_NE(onBooth, nullptr);
    EXPECT_EQ(onBooth->getParent(), detail);
    // Let some frames pass first, so that an action started only after the picture was added would
    // be caught as well.
    frames(30);
    EXPECT_EQ(onBooth->numberOfRunningActions(), 0u) << "still: the hangar's plane does not hover";
    EXPECT_EQ(onBooth->getJetFlame(), nullptr);

    // A charge shows at once on a new picture.
    press(detail->getChargeButton());
    answerBox(GameMenuLayer::kChargeEnergyMessageTag, 1000);
    // Ask the details for the picture again instead of reusing onBooth: the charge puts a new
    // sprite in its place, and the old pointer may no longer be valid. Energy goes from 3 to 4,
    // one unit for one charge.
    auto* charged = dynamic_cast<PlaneSprite*>(detail->getPlanePicture());
    ASSERT_NE(charged, nullptr);
    EXPECT_EQ(charged->getEnergy(), 4);
    EXPECT_EQ(atlasText(charged->getEnergyNumLabel()), "4");
}

TEST_F(PlaneScreenTest, TheDetailsTakeTheListsPlaceAndBackReturnsToIt)
{
    startWith(0, 0);
    showHub();
    SelectPlaneLayer* screen = openPlaneScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shows(screen->getTitleSprite(), "plane_title.png"));
    PlaneDetailSprite* detail = openDetails(2);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(screen->getTableView()->isVisible());
    EXPECT_TRUE(shows(screen->getTitleSprite(), "plane_details_text.png"));
    EXPECT_EQ(detail->boundingBox().size.width, screen->getTableView()->boundingBox().size.width)
        << "the details take the list's bounds";

    // The same back item serves both depths. With the details open it closes only them, and the
    // list returns with its own title; a second press would be needed to leave the plane screen.
    press(screen->getBackItem());
    EXPECT_EQ(details(), nullptr);
    EXPECT_FALSE(screen->getIsShowPlaneItem());
    EXPECT_TRUE(screen->getTableView()->isVisible());
    EXPECT_TRUE(shows(screen->getTitleSprite(), "plane_title.png"));
    EXPECT_EQ(planeScreen(), screen) << "back from the details stays on the plane screen";
}

TEST_F(PlaneScreenTest, APlaneNotOwnedCanOnlyBeBought)
{
    // There is plenty of both currencies, so the buttons are disabled because the plane is not
    // owned and not because money is short.
    startWith(9000, 90);
    showHub();
    openPlaneScreen();
    PlaneDetailSprite* detail = openDetails(0);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->getEquipItem()->isVisible());
    EXPECT_FALSE(detail->getChargeButton()->isEnabled());
    EXPECT_FALSE(detail->getLevelUpButton()->isEnabled());
    EXPECT_EQ(detail->getLevelUpButton()->getCost(), 400) << "a plane at level 0 would be raised for 400";
    // Presses on the disabled buttons must have no effect at all: no message box asks for a
    // payment, and the energy stays 0.
    press(detail->getChargeButton());
    press(detail->getLevelUpButton());
    EXPECT_EQ(messageBoxCount(), 0);
    EXPECT_EQ(Profile::s_planeEnergy[0], 0);
}

TEST_F(PlaneScreenTest, EquipAndUnequipAreSavedAtOnce)
{
    // With no money at all, equipping still has to work.
    startWith(0, 0);
    setPlane(1, 2, 5);
    showHub();
    openPlaneScreen();
    PlaneDetailSprite* detail = openDetails(1);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->getEquipItem()->isVisible());
    EXPECT_FALSE(detail->isEquipItemUnequip());
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), -1);

    // One item does both jobs: the first press equips plane 1, the second sets the profile back to
    // -1, which stands for no plane. Each time the stored value is compared too, since the change
    // has to be written without a separate save.
    press(detail->getEquipItem());
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), 1);
    EXPECT_EQ(storedInt("equiped_plane"), 1);
    EXPECT_TRUE(detail->isEquipItemUnequip());

    press(detail->getEquipItem());
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), -1);
    EXPECT_EQ(storedInt("equiped_plane"), -1);
    EXPECT_FALSE(detail->isEquipItemUnequip());
    EXPECT_EQ(messageBoxCount(), 0) << "equipping costs nothing and asks nothing";
}

// The next level always adds one step of 0.5 s ('&' is the digits' "s").
const std::vector<std::string> kOneStep{"+0.5&", "+0.5&", "+0.5&", "+0.5&", "+0.5&"};

TEST_F(PlaneScreenTest, ThePropTablesFollowThePlanesLevel)
{
    startWith(700, 0);
    setPlane(0, 3, 3);
    showHub();
    openPlaneScreen();
    PlaneDetailSprite* detail = openDetails(0);
    ASSERT_NE(detail, nullptr);
    // Props of the default pack last 6, 5, 5, 5 and 8 s, plus 0.5 s per plane level.
    EXPECT_EQ(timesOf(detail->getPropTable()), (std::vector<std::string>{"7.5&", "6.5&", "6.5&", "6.5&", "9.5&"}));
    EXPECT_EQ(timesOf(detail->getNextLevelTable()), kOneStep);

    press(detail->getLevelUpButton());
    answerBox(GameMenuLayer::kLevelUpMessageTag, 1000);
    ASSERT_EQ(Profile::s_planeLevel[0], 4);
    // At level 4 each prop gains 4 x 0.5 = 2 s over its base time: 6 becomes 8.0 and 8 becomes
    // 10.0. The tables must be refreshed in the open details, without reopening them.
    EXPECT_EQ(timesOf(detail->getPropTable()), (std::vector<std::string>{"8.0&", "7.0&", "7.0&", "7.0&", "10.0&"}));
    EXPECT_EQ(timesOf(detail->getNextLevelTable()), kOneStep);
}

TEST_F(PlaneScreenTest, AfterBuyingThePropTablesShowTheBoughtLevel)
{
    // No gold, only diamonds: the purchase of plane 1 has to go through on the 30 diamonds.
    startWith(0, 30);
    showHub();
    openPlaneScreen();
    PlaneDetailSprite* detail = openDetails(1);
    ASSERT_NE(detail, nullptr);
    // Before the purchase the plane is at level 0, so the rows show the bare base times with
    // nothing added.
    EXPECT_EQ(timesOf(detail->getPropTable()), (std::vector<std::string>{"6.0&", "5.0&", "5.0&", "5.0&", "8.0&"}));
    press(detail->getBuyButton());
    answerBox(GameMenuLayer::kBuyPlaneMessageTag, 1000);
    ASSERT_EQ(Profile::s_planeLevel[1], 1);
    // Buying raises the plane to level 1, which adds a single 0.5 s step: 6.0 becomes 6.5 and 8.0
    // becomes 8.5.
    EXPECT_EQ(timesOf(detail->getPropTable()), (std::vector<std::string>{"6.5&", "5.5&", "5.5&", "5.5&", "8.5&"}));
    EXPECT_EQ(timesOf(detail->getNextLevelTable()), kOneStep);
}

TEST_F(PlaneScreenTest, FromTheHubBackReturnsToTheHubsMenu)
{
    startWith(0, 0);
    GameMenuLayer* hub = showHub();
    ASSERT_NE(openPlaneScreen(), nullptr);
    EXPECT_FALSE(hub->getIsShowingMenu());
    // While the plane screen is open the hub's start item is disabled, so the menu cannot start
    // anything from underneath. Going back has to enable it again.
    EXPECT_FALSE(hub->getStartItem()->isEnabled());
    press(planeScreen()->getBackItem());
    EXPECT_EQ(planeScreen(), nullptr);
    EXPECT_TRUE(hub->getIsShowingMenu());
    EXPECT_TRUE(hub->getStartItem()->isEnabled());
    // Back only closes the plane screen here. The hub stays the current scene, so there is no
    // scene change to wait for, unlike in the test below.
    EXPECT_EQ(current(), hub);
}

TEST_F(PlaneScreenTest, FromTheGameOverScreenItIsOpenOnArrivalAndBackGoesToLevelSelection)
{
    startWith(0, 0);
    GameMenuLayer* hub = showHub(GameMenuLayer::kShowPlanes);
    SelectPlaneLayer* screen = planeScreen();
    ASSERT_NE(screen, nullptr) << "show type 1 opens the plane screen";
    // The plane screen sits 100 above the hub in z-order; code that adds other layers over the hub
    // must keep this gap in mind.
    EXPECT_EQ(screen->getZOrder(), hub->getZOrder() + 100);
    EXPECT_FALSE(hub->getIsShowingMenu());
    press(screen->getBackItem());
    // Opened this way, back leaves the hub altogether. The scene change has to settle before
    // current() can be asked for level selection.
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<LevelChosenLayer*>(current()), nullptr);
}

}  // namespace
