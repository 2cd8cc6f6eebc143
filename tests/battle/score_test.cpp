#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleScore.h"

namespace {

TEST(Score, ExamplesOfKills)
{
    struct Case {
        int levelPosition, monsterLevel, combo;
        bool withoutBonus;
        int points;
    };
    const std::vector<Case> cases = {
        {0, 1, 0, false, 25},     // a single-channel monster on the first level
        {0, 1, 3, false, 55},     // the same at combo 3
        {9, 6, 12, false, 2700},  // a bigger monster on the tenth level at combo 12
        {0, 1, 1, false, 35},     // three kills of one shot: combo 1, 2, 3
        {0, 1, 2, false, 45},
        {9, 6, 12, true, 1500},   // a crystal kill leaves the combo bonus out
        {4, 0, 5, false, 250},    // a weightless monster still earns the combo bonus
        {-1, 6, 12, false, 0},    // no level in the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(battle::killPoints(c.levelPosition, c.monsterLevel, c.combo, c.withoutBonus), c.points)
            << "k " << c.levelPosition << " l " << c.monsterLevel << " combo " << c.combo;
}

TEST(Score, MonsterWeightByKindAndColourType)
{
    struct Case {
        int kind, colorType, level;
    };
    const std::vector<Case> cases = {{0, 11, 1}, {0, 21, 2}, {0, 31, 3}, {0, 22, 4}, {0, 32, 5},
                                     {1, 11, 6}, {1, 32, 6}, {0, 0, 0},  {0, 99, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(battle::monsterScoreLevel(c.kind, c.colorType), c.level) << c.kind << "/" << c.colorType;
}

TEST(Score, ComboTiersSwitchAtThirtyAndSeventy)
{
    EXPECT_EQ(std::string(battle::comboImagesFor(29).background), "combo_pri_bg.png");
    EXPECT_EQ(std::string(battle::comboImagesFor(30).background), "combo_intm_bg.png");
    EXPECT_EQ(std::string(battle::comboImagesFor(30).text), "combo_intm_text.png");
    EXPECT_EQ(std::string(battle::comboImagesFor(69).text), "combo_intm_text.png");
    EXPECT_EQ(std::string(battle::comboImagesFor(70).background), "combo_adv_bg.png");
    EXPECT_EQ(std::string(battle::comboImagesFor(2).text), "combo_pri_text.png");
}

TEST(Score, ProgressIsKillsOverTheLevelsMonsters)
{
    EXPECT_FLOAT_EQ(battle::progressFraction(10, 40), 0.25f);
    EXPECT_FLOAT_EQ(battle::progressFraction(40, 40), 1.f);
    EXPECT_FLOAT_EQ(battle::progressFraction(3, 0), 0.f);
}

}  // namespace
