// The hangar in the game's flow: the game-over screen opens the hub with the plane screen or the
// refit screen showing (the hub's show types 1 and 0, exactly what its two buttons construct);
// a plane bought there is the one the next battle brings, and a refit is the turret it stands
// on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/BarbetteSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/PlaneSprite.h"
#include "data/Barbette.h"
#include "data/Level.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MIMenuItemImage.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/CostVirtualKey.h"
#include "ui/GameOverLayer.h"
#include "ui/GameMenuLayer.h"
#include "ui/LevelChosenLayer.h"
#include "ui/PlaneDetailSprite.h"
#include "ui/RefitInfoAndBtnSprite.h"
#include "ui/SceneFlow.h"
#include "ui/SelectPlaneLayer.h"
#include "ui_hangar/HangarFixture.h"

namespace {

class HangarJourneyTest : public hangartest::HangarTest {
protected:
    void TearDown() override
    {
        SceneFlow::setBattleFactory(nullptr);
        HangarTest::TearDown();
    }

    // From level selection, the selected level's battle; null when it did not start.
    GameMainLayer* beginBattle()
    {
        auto* selection = dynamic_cast<LevelChosenLayer*>(current());
        EXPECT_NE(selection, nullptr) << "not on level selection";
        if (!selection || !selection->getStartItem()) return nullptr;
        press(selection->getStartItem());
        EXPECT_TRUE(settle());
        return dynamic_cast<GameMainLayer*>(current());
    }

    // The game-over screen of a won level, as the battle leaves it.
    GameOverLayer* showGameOver(int levelId)
    {
        Profile::s_levelsState[levelId] = 2;
        profile()->setDeblockingLevelsNum(levelId + 2);
        profile()->save();
        return show(new GameOverLayer(levelId, false));
    }

    // Taps `item` on the current scene and waits for the next scene to settle.
    void leaveBy(const engine::Node* item)
    {
        press(item);
        ASSERT_TRUE(settle());
    }

    static engine::Rect worldBox(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
};

// Everything through the screens' own buttons and message boxes, starting on the real game-over
// screen: a plane bought and equipped there flies above the turret in the next level, and the
// turret refitted there is the one the battle after that stands on.
TEST_F(HangarJourneyTest, FromTheGameOverScreenAPlaneBoughtAndEquippedFliesAboveTheTurretOfTheNextLevel)
{
    startWith(0, 0);
    setPlane(1, 1, 3);
    profile()->setCurrentEquipedPlane(1);
    GameMainLayer::registerBattleScene();

    GameOverLayer* over = showGameOver(0);
    ASSERT_EQ(over->getOffer().tag, 0) << "no purchase offer covers the buttons";
    setMoney(2700, 0);
    leaveBy(over->getPlaneItem());
    auto* hub = dynamic_cast<GameMenuLayer*>(current());
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(planeScreen(), nullptr) << "the hub arrives with the plane screen open";
    EXPECT_FALSE(hub->getIsShowingMenu());

    PlaneDetailSprite* detail = openDetails(0);
    ASSERT_NE(detail, nullptr);
    press(detail->getBuyButton());
    answerBox(GameMenuLayer::kBuyPlaneMessageTag, MIMessageLayer::TAG_CONFIRM);
    ASSERT_EQ(Profile::s_planeLevel[0], 1);
    EXPECT_EQ(profile()->getTrueGold(), 0);
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), 1) << "buying leaves the equipped plane";
    ASSERT_FALSE(detail->isEquipItemUnequip());
    press(detail->getEquipItem());
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), 0);
    EXPECT_EQ(storedInt("equiped_plane"), 0);

    // Back from the details, back from the list: the game-over screen's way on is level selection,
    // which offers the next level.
    press(planeScreen()->getBackItem());
    leaveBy(planeScreen()->getBackItem());
    auto* selection = dynamic_cast<LevelChosenLayer*>(current());
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(selection->getCurrentLevel(), nullptr);
    EXPECT_EQ(selection->getCurrentLevel()->getId(), 1);
    GameMainLayer* battle = beginBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getPlane(), nullptr);
    EXPECT_EQ(battle->getPlane()->getId(), 0);
    ASSERT_NE(battle->getPlaneSprite(), nullptr);
    ASSERT_NE(battle->getBarbetteSprite(), nullptr);
    const engine::Rect plane = worldBox(battle->getPlaneSprite());
    const engine::Rect turret = worldBox(battle->getBarbetteSprite());
    EXPECT_GT(plane.getMidY(), turret.getMaxY()) << "the plane hovers above the turret";
    EXPECT_LT(plane.getMidX(), 480.f) << "on the turret's side of the screen";

    // The next game-over screen's barbette button: one refit to level 1.
    over = showGameOver(1);
    setMoney(2700, 0);
    leaveBy(over->getBarbetteItem());
    BarbetteRefitLayer* refit = refitScreen();
    ASSERT_NE(refit, nullptr) << "the hub arrives with the refit screen open";
    press(refit->getRefitControl()->getButton());
    EXPECT_EQ(profile()->getCurrentBarbetteLevle(), 1);
    EXPECT_EQ(profile()->getTrueGold(), 0);
    EXPECT_EQ(storedInt("barbette_level"), 1);
    EXPECT_EQ(storedInt("gold"), 0);
    leaveBy(refit->getBackItem());
    battle = beginBattle();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getLevel()->getId(), 2);
    EXPECT_EQ(battle->getBarbetteSprite()->getBarbette()->getId(), 1);
    EXPECT_EQ(battle->getPlane()->getId(), 0);
}

TEST_F(HangarJourneyTest, BuyAndEquipAPlaneThenPlayWithItThenRefitTheTurret)
{
    startWith(5400, 0);
    GameMainLayer::registerBattleScene();

    // The game-over screen's plane button.
    GameMenuLayer* hub = showHub(GameMenuLayer::kShowPlanes);
    ASSERT_NE(planeScreen(), nullptr);
    EXPECT_FALSE(hub->getIsShowingMenu());
    PlaneDetailSprite* detail = openDetails(0);
    ASSERT_NE(detail, nullptr);
    press(detail->getBuyButton());
    answerBox(GameMenuLayer::kBuyPlaneMessageTag, MIMessageLayer::TAG_CONFIRM);
    ASSERT_EQ(Profile::s_planeLevel[0], 1);
    EXPECT_EQ(profile()->getTrueGold(), 2700);
    EXPECT_TRUE(detail->isEquipItemUnequip()) << "the first plane bought is equipped";
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), 0);

    // Back to the list, back again: on to level selection, then the battle.
    press(planeScreen()->getBackItem());
    press(planeScreen()->getBackItem());
    ASSERT_TRUE(settle());
    GameMainLayer* battle = beginBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getPlane(), nullptr) << "the battle brings the equipped plane";
    EXPECT_EQ(battle->getPlane()->getId(), 0);
    ASSERT_NE(battle->getBarbetteSprite(), nullptr);
    EXPECT_EQ(battle->getBarbetteSprite()->getBarbette()->getId(), 0);

    // The game-over screen's barbette button.
    showHub(GameMenuLayer::kShowBarbette);
    BarbetteRefitLayer* refit = refitScreen();
    ASSERT_NE(refit, nullptr);
    press(refit->getRefitControl()->getButton());
    EXPECT_EQ(profile()->getCurrentBarbetteLevle(), 1);
    EXPECT_EQ(profile()->getTrueGold(), 0);
    EXPECT_EQ(storedInt("barbette_level"), 1);
    press(refit->getBackItem());
    ASSERT_TRUE(settle());
    battle = beginBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getBarbetteSprite(), nullptr);
    EXPECT_EQ(battle->getBarbetteSprite()->getBarbette()->getId(), 1) << "the battle stands on the refitted turret";
    EXPECT_EQ(battle->getPlane()->getId(), 0);
}

}  // namespace
