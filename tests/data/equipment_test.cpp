/*
 * Checks the prices, strengths and durations that Plane, Barbette and Prop work out from their
 * table rows together with the profile. SetUp loads one small table for each class, and the tests
 * then change levels, energies or the equipped plane in the profile and ask the same objects
 * again. The answers follow the profile at the time of the call, so no reload is needed between
 * cases.
 */
#include <gtest/gtest.h>

#include "data/Barbette.h"
#include "data/DataTestSupport.h"
#include "data/GameData.h"
#include "data/Plane.h"
#include "data/Prop.h"
#include "data/TableFixtures.h"

namespace {

using namespace datatest;

class Equipment : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string planes;
        // Id, type and position are the same number for these planes, so one index serves for the
        // table and for the profile's per-plane arrays.
        for (int id = 0; id < 3; ++id)
            planes += element("plane", with(planeAttributes(), {{"id", std::to_string(id)}, {"type", std::to_string(id)}}));
        ASSERT_TRUE(Plane::initFromData(table(planes), true));
        ASSERT_TRUE(Prop::initFromData(table(element("prop", propAttributes())), true));
        ASSERT_TRUE(Barbette::initFromData(table(element("barbette", barbetteAttributes())), true));
    }
    void TearDown() override { GameData::finalizeAll(); }
    ScopedProfile profile_;
};

TEST_F(Equipment, PlanePricesFollowTheLevelAndEnergy)
{
    struct Case {
        int level;
        int levelUpGold;
        float skillSeconds;  // base 5
    };
    // Level 0 costs the same 400 as level 1; from there each level adds 100, so level 20 gives 400
    // + 19 * 100 = 2300. The skill gains 0.2 seconds per level from 0 on: 5 + 20 * 0.2 = 9.
    const Case cases[] = {{0, 400, 5.f}, {1, 400, 5.2f}, {2, 500, 5.4f}, {3, 600, 5.6f}, {4, 700, 5.8f}, {20, 2300, 9.f}};
    Plane* plane = Plane::getPlaneById(1);
    for (const auto& c : cases) {
        Profile::s_planeLevel[1] = c.level;
        EXPECT_EQ(plane->getLevelUpGold(), c.levelUpGold) << c.level;
        EXPECT_EQ(Plane::getLevelUpGoldById(1), c.levelUpGold) << c.level;
        EXPECT_FLOAT_EQ(plane->getSkillDuationTime(), c.skillSeconds) << c.level;
    }
    // Ids on either side of the table's 0 to 2 give a price of 0.
    EXPECT_EQ(Plane::getLevelUpGoldById(-1), 0);
    EXPECT_EQ(Plane::getLevelUpGoldById(3), 0);

    // A plane is priced in one currency and the other getter returns 0.
    const int buyGold[] = {2700, 0, 0}, buyDiamond[] = {0, 30, 50};
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(Plane::getPlaneById(id)->getBuyGold(), buyGold[id]);
        EXPECT_EQ(Plane::getPlaneById(id)->getBuyDiamond(), buyDiamond[id]);
    }
    EXPECT_EQ(Plane::getBuyGoldById(-1) + Plane::getBuyDiamondById(-1), 0);
}

TEST_F(Equipment, RechargingCostsGoldUpToFiveEnergyAndDiamondsAbove)
{
    struct Case {
        int type, energy;
        bool gold;
        int goldPrice, diamondPrice;
    };
    // Energies 5 and 6 sit on both sides of the switch from gold to diamonds. The price depends on
    // the type, and the currency not in use reads 0.
    const Case cases[] = {
        {0, 0, true, 300, 0}, {1, 5, true, 500, 0},  {2, 5, true, 600, 0},
        {0, 6, false, 0, 10}, {1, 6, false, 0, 13}, {2, 9, false, 0, 15},
    };
    for (const auto& c : cases) {
        Plane* plane = Plane::getPlaneById(c.type);  // the fixture gives plane k the type k
        Profile::s_planeEnergy[c.type] = c.energy;
        EXPECT_EQ(plane->isUseGoldChargeEnergy(), c.gold) << c.type << "/" << c.energy;
        EXPECT_EQ(plane->getChargeEnergyGold(), c.goldPrice) << c.type << "/" << c.energy;
        EXPECT_EQ(plane->getChargeEnergyDiamond(), c.diamondPrice) << c.type << "/" << c.energy;
    }
}

TEST_F(Equipment, BarbettePricesAndStrengthByLevel)
{
    struct Case {
        int level, gold, diamond, shown, attack;
    };
    // Shown level is the stored level plus 1. Attack stays 50 up to level 2 and is 100 from level
    // 3, and at level 4 both prices are 0.
    const Case cases[] = {{0, 2700, 0, 1, 50}, {1, 0, 20, 2, 50}, {2, 0, 40, 3, 50}, {3, 0, 80, 4, 100}, {4, 0, 0, 5, 100}};
    Barbette* barbette = Barbette::getBarbetteByLevel(0);
    // The profile's level is raised step by step and never lowered here, so the cases have to stay
    // in ascending order.
    for (const auto& c : cases) {
        while (profile_->getCurrentBarbetteLevle() < c.level) profile_->barbetteLevelUp();
        EXPECT_EQ(Barbette::getUpGradeGold(), c.gold) << c.level;
        EXPECT_EQ(Barbette::getUpGradeDiamond(), c.diamond) << c.level;
        // Moves the record's id along with the profile's level, so the static and the member
        // getters are asked about the same level.
        barbette->setId(c.level);
        EXPECT_EQ(barbette->getLevelUpGold(), c.gold) << c.level;
        EXPECT_EQ(barbette->getLevelUpDiamond(), c.diamond) << c.level;
        EXPECT_EQ(barbette->getLevel(), c.shown) << c.level;
        EXPECT_EQ(barbette->getATK(), c.attack) << c.level;
    }
}

TEST_F(Equipment, BarbetteEyeAndMuzzleAreFractionsCountedFromTheBottom)
{
    const Barbette* barbette = Barbette::getBarbetteByLevel(0);
    // 200 x 100 pixels, muzzle points (60, 20) and (140, 30), eyes (80, 50) and (120, 50).
    EXPECT_FLOAT_EQ(barbette->getMuzzleWidth(), 0.4f);
    // Muzzle width is (140 - 60) / 200 = 0.4 and the middle lies at x = 100 / 200. The mean height
    // of 20 and 30 is 25 of 100 from the top, which is 0.75 from the bottom.
    EXPECT_FLOAT_EQ(barbette->getMuzzlePos().x, 0.5f);
    EXPECT_FLOAT_EQ(barbette->getMuzzlePos().y, 0.75f);
    EXPECT_FLOAT_EQ(barbette->getEyeWidth(), 0.2f);
    EXPECT_FLOAT_EQ(barbette->getEyePos().x, 0.5f);
    EXPECT_FLOAT_EQ(barbette->getEyePos().y, 0.5f);
    // The single muzzle point stays in pixels as in the table, unlike the fractions above.
    EXPECT_EQ(barbette->getMuzzleLeftPos(), engine::Vec2(60.f, 20.f));
    EXPECT_EQ(barbette->getBodyImage(), "b0_body.png");
    EXPECT_EQ(barbette->getContenerImage(), "b0_contener.png");

    // Loading replaces the table, so the record is fetched again below instead of going through
    // the earlier pointer.
    ASSERT_TRUE(Barbette::initFromData(table(element("barbette", with(barbetteAttributes(), {{"width", "0"}}))), true));
    EXPECT_EQ(Barbette::getBarbetteByLevel(0)->getMuzzleWidth(), 0.f);  // no division by a zero size
}

TEST_F(Equipment, PropDurationsGrowWithThePlanesLevel)
{
    const Prop* prop = Prop::getPropAt(0);  // base duration 8
    EXPECT_FLOAT_EQ(prop->getDuationTime(), 8.f);  // no plane equipped
    // Each plane level adds 0.5 seconds to the base: 8 + 3 * 0.5 = 9.5.
    Profile::s_planeLevel[2] = 3;
    profile_->setCurrentEquipedPlane(2);
    EXPECT_FLOAT_EQ(prop->getDuationTime(), 9.5f);
    // With an explicit plane id the equipped plane plays no part: plane 0 is at level 0 and adds
    // nothing.
    EXPECT_FLOAT_EQ(prop->getDuationTimeByPlaneId(2), 9.5f);
    EXPECT_FLOAT_EQ(prop->getDuationTimeByPlaneId(0), 8.f);
    // The gain counts one level more than the duration does: (3 + 1) * 0.5 = 2 for plane 2, and (0
    // + 1) * 0.5 = 0.5 for plane 0.
    EXPECT_FLOAT_EQ(Prop::getGainDuationByPlaneId(2), 2.f);
    EXPECT_FLOAT_EQ(Prop::getGainDuationByPlaneId(0), 0.5f);
    EXPECT_EQ(prop->getIconName(), "prop_0.png");
    EXPECT_EQ(GameData::getGoldByDiamond(15), 1500);
}

}  // namespace
