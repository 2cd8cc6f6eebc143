/*
 * Pins down the arithmetic and purchase rules behind the result screen without building a screen.
 * The reward, text and plane tests pass plain values in and compare plain values out. The fixture
 * tests work on the profile that profile() hands out: they set levels and balances, then ask
 * chooseOffer what would be offered or call a buy function to spend. Within such a test the order
 * of steps matters, since each one changes the same profile and later expectations build on it.
 */
#include <gtest/gtest.h>

#include "data/Profile.h"
#include "ui/GameOverRules.h"
#include "ui_screens/ScreensFixture.h"

namespace {

using GameOverRules::Offer;

// Expected gold is kills times (level id + 1), divided by 3 in whole numbers, plus 100; a lost
// level gets half of that, rounded down.
struct GoldCase {
    int killed;
    int levelId;
    bool failed;
    int gold;
};

TEST(GameOverReward, GoldFromKillsAndLevelHalvedWhenLost)
{
    // 10 kills on level id 9 give 10 x 10 / 3 = 33, so 133, or 66 when lost. 7 kills on level id 0
    // give 7 / 3 = 2, then 102 / 2 = 51.
    const GoldCase cases[] = {
        {0, 0, false, 100},  {0, 0, true, 50},     {10, 9, false, 133}, {10, 9, true, 66},
        {7, 0, true, 51},    {100, 44, false, 1600}, {2, 0, false, 100}, {3, 0, false, 101},
    };
    for (const GoldCase& c : cases)
        EXPECT_EQ(GameOverRules::rewardGold(c.killed, c.levelId, c.failed), c.gold)
            << c.killed << " kills, level " << c.levelId << (c.failed ? " lost" : " won");
}

TEST(GameOverReward, DiamondsNeedACombaAboveEachThreshold)
{
    // Level id 9: thresholds 119, 99, 69 and 44.
    const int combos[] = {500, 120, 119, 100, 99, 70, 69, 45, 44, 0};
    // Paired with combos by index. The comparison is strict: 120 earns 7, while 119 only equals
    // the top mark and falls to 4.
    const int diamonds[] = {7, 7, 4, 4, 2, 2, 1, 1, 0, 0};
    for (std::size_t i = 0; i < std::size(combos); ++i)
        EXPECT_EQ(GameOverRules::rewardDiamonds(combos[i], 9, false), diamonds[i]) << "combo " << combos[i];
    EXPECT_EQ(GameOverRules::rewardDiamonds(5000, 9, true), 0);
    // Level id 0: 929, 729, 519, 314.
    EXPECT_EQ(GameOverRules::rewardDiamonds(929, 0, false), 4);
    EXPECT_EQ(GameOverRules::rewardDiamonds(930, 0, false), 7);
    EXPECT_EQ(GameOverRules::rewardDiamonds(315, 0, false), 1);
}

TEST(GameOverReward, BrokenLevelIdsDoNotDivideByZero)
{
    // A negative id counts as level id 0: 30 x 1 / 3 + 100 = 110.
    EXPECT_EQ(GameOverRules::rewardGold(30, -1, false), 110);
    EXPECT_EQ(GameOverRules::rewardDiamonds(2000, -7, false), 7);
}

TEST(GameOverText, OnlyTheTwoCountsAreFilledIn)
{
    EXPECT_EQ(GameOverRules::formatCounts("You have %d gold. Buy for %d?", 3000, 2700),
              "You have 3000 gold. Buy for 2700?");
    // The doubled sign becomes a single one and uses up no number, so 5 fills the only %d and 6 is
    // left over.
    EXPECT_EQ(GameOverRules::formatCounts("100%% of %d", 5, 6), "100% of 5");
    // Anything else a table could hold is shown as written, never interpreted.
    EXPECT_EQ(GameOverRules::formatCounts("%s %n %d %d %d %", 1, 2), "%s %n 1 2 %d %");
    EXPECT_EQ(GameOverRules::formatCounts("", 1, 2), "");
}

TEST(GameOverPlanes, TheFinishedLevelNamesThePlaneSold)
{
    // Both sides of each boundary: ids 0 to 14 sell plane 0, 15 to 24 plane 1, 25 to 44 plane 2.
    // Outside that range the answer is -1, no plane.
    const int levels[] = {0, 14, 15, 24, 25, 44, 45, -1};
    const int planes[] = {0, 0, 1, 1, 2, 2, -1, -1};
    for (std::size_t i = 0; i < std::size(levels); ++i)
        EXPECT_EQ(GameOverRules::planeForFinishedLevel(levels[i]), planes[i]) << "level " << levels[i];
}

class GameOverOfferTest : public screenstest::ScreensTest {
protected:
    // Sets both balances to exact amounts by adding the difference, which may be negative: from
    // 6000 gold, give(100, 0) adds -5900.
    void give(int gold, int diamonds)
    {
        profile()->addGold(gold - profile()->getTrueGold());
        profile()->addDiamond(diamonds - profile()->getTrueDiamond());
    }
};

TEST_F(GameOverOfferTest, TheBarbetteComesFirstThenThePlanePurchaseThenTheUpgrade)
{
    Profile* p = profile();
    p->setDeblockingLevelsNum(5);  // plane 0 is the stage's plane
    give(6000, 0);
    Offer offer = GameOverRules::chooseOffer(*p, 3);
    EXPECT_EQ(offer.tag, GameOverRules::kTagBarbetteUpgrade);
    EXPECT_EQ(offer.key, "buy_barbette_2_remind");
    EXPECT_EQ(offer.owned, 6000);
    EXPECT_EQ(offer.price, 2700);

    // Refitted to level 1, which costs diamonds: no barbette offer without them.
    p->barbetteLevelUp();
    offer = GameOverRules::chooseOffer(*p, 3);
    EXPECT_EQ(offer.tag, GameOverRules::kTagPlanePurchase);
    // Keys number the planes from 1 and the indexes from 0, so this is plane 0. barbetteLevelUp
    // took no gold, so 6000 is still held.
    EXPECT_EQ(offer.key, "buy_plane_1_use_gold_remind");
    EXPECT_EQ(offer.owned, 6000);
    EXPECT_EQ(offer.price, 2700);

    // The stage's plane owned and equipped: the upgrade is offered.
    Profile::s_planeLevel[0] = 3;
    p->setCurrentEquipedPlane(0);
    offer = GameOverRules::chooseOffer(*p, 3);
    EXPECT_EQ(offer.tag, GameOverRules::kTagPlaneUpgrade);
    EXPECT_EQ(offer.key, "up_grade_plane_remind");
    EXPECT_EQ(offer.price, 600);

    // Too poor for all of it.
    give(100, 0);
    EXPECT_EQ(GameOverRules::chooseOffer(*p, 3).tag, 0);
}

TEST_F(GameOverOfferTest, BarbetteOffersAboveLevelZeroCountDiamonds)
{
    Profile* p = profile();
    p->barbetteLevelUp();
    p->barbetteLevelUp();  // level 2: 40 diamonds
    give(0, 45);
    const Offer offer = GameOverRules::chooseOffer(*p, 0);
    EXPECT_EQ(offer.tag, GameOverRules::kTagBarbetteUpgrade);
    EXPECT_EQ(offer.key, "buy_barbette_4_remind");
    EXPECT_EQ(offer.owned, 45);
    EXPECT_EQ(offer.price, 40);
    p->barbetteLevelUp();
    p->barbetteLevelUp();  // level 4: nothing left to refit
    // Ample funds of both kinds, so that only the top level can rule the barbette offer out.
    give(100000, 1000);
    EXPECT_NE(GameOverRules::chooseOffer(*p, 0).tag, GameOverRules::kTagBarbetteUpgrade);
}

TEST_F(GameOverOfferTest, AfterAReplayTheOfferNamesThePlaneOfTheFinishedLevel)
{
    Profile* p = profile();
    // At its top level the barbette no longer takes the first place among the offers.
    for (int i = 0; i < 4; ++i) p->barbetteLevelUp();
    p->setDeblockingLevelsNum(26);  // the stage's plane is plane 2 (50 diamonds)
    // 60 diamonds would pay for the stage's plane, so an offer for plane 0 shows that the finished
    // level decides.
    give(3000, 60);
    Offer offer = GameOverRules::chooseOffer(*p, 3);
    ASSERT_EQ(offer.tag, GameOverRules::kTagPlanePurchase);
    EXPECT_EQ(offer.key, "buy_plane_1_use_gold_remind");
    EXPECT_EQ(offer.owned, 3000);
    EXPECT_EQ(offer.price, 2700);
    // The plane sold after level 3 is plane 0, which 1000 gold cannot pay: no offer to accept,
    // and nothing is spent if it is bought all the same.
    give(1000, 60);
    EXPECT_EQ(GameOverRules::chooseOffer(*p, 3).tag, 0);
    // With a plane equipped, its upgrade is offered instead.
    Profile::s_planeLevel[1] = 1;
    p->setCurrentEquipedPlane(1);
    EXPECT_EQ(GameOverRules::chooseOffer(*p, 3).tag, GameOverRules::kTagPlaneUpgrade);
    EXPECT_FALSE(GameOverRules::buyPlane(*p, 3));
    EXPECT_EQ(p->getTrueGold(), 1000);
    EXPECT_EQ(p->getTrueDiamond(), 60);
    EXPECT_EQ(Profile::s_planeLevel[0], 0);
    // After level 30 it is plane 2, paid in diamonds.
    EXPECT_TRUE(GameOverRules::buyPlane(*p, 30));
    EXPECT_EQ(p->getTrueDiamond(), 10);
    EXPECT_EQ(Profile::s_planeLevel[2], 1);
    EXPECT_EQ(Profile::s_planeEnergy[2], 3);
    EXPECT_EQ(p->getCurrentEquipedPlane(), 2);
}

TEST_F(GameOverOfferTest, PurchasesNeverSpendMoreThanIsHeld)
{
    Profile* p = profile();
    // One gold short of the price: the purchase is refused whole and the level stays as it was.
    give(2699, 0);
    EXPECT_FALSE(GameOverRules::buyBarbetteUpgrade(*p));
    EXPECT_EQ(p->getCurrentBarbetteLevle(), 0);
    give(2700, 0);
    EXPECT_TRUE(GameOverRules::buyBarbetteUpgrade(*p));
    EXPECT_EQ(p->getTrueGold(), 0);
    EXPECT_EQ(p->getCurrentBarbetteLevle(), 1);

    EXPECT_FALSE(GameOverRules::buyPlaneUpgrade(*p));  // none equipped
    Profile::s_planeLevel[1] = 2;
    p->setCurrentEquipedPlane(1);
    give(499, 0);
    EXPECT_FALSE(GameOverRules::buyPlaneUpgrade(*p));
    EXPECT_EQ(Profile::s_planeLevel[1], 2);
    give(500, 0);
    EXPECT_TRUE(GameOverRules::buyPlaneUpgrade(*p));
    EXPECT_EQ(Profile::s_planeLevel[1], 3);
    EXPECT_EQ(p->getTrueGold(), 0);

    // A full plane bought again keeps at most 9 energy.
    Profile::s_planeEnergy[1] = 8;
    // Level id 20 sells plane 1 for 30 diamonds. From 8 the cap leaves room for one more energy,
    // yet the full price is taken.
    give(0, 30);
    EXPECT_TRUE(GameOverRules::buyPlane(*p, 20));
    EXPECT_EQ(Profile::s_planeEnergy[1], 9);
    EXPECT_EQ(p->getTrueDiamond(), 0);
}

}  // namespace
