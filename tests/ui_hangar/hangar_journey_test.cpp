// The hangar in the game's flow: the game-over screen opens the hub with the plane screen or the
// refit screen showing (the hub's show types 1 and 0, exactly what its two buttons construct);
// a plane bought there is the one the next battle brings, and a refit is the turret it stands
// on.
#include <gtest/gtest.h>

#include "battle/BarbetteSprite.h"
#include "battle/GameMainLayer.h"
#include "data/Barbette.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "mi/MIMessageLayer.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/CostVirtualKey.h"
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
};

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
