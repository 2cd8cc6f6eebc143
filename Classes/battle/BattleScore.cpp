/*
 * Pure functions that turn kills, combos and totals into points, images and a fraction.
 */
#include "battle/BattleScore.h"

namespace battle {

int monsterScoreLevel(int kind, int colorType)
{
    if (kind != 0) return 6;
    switch (colorType) {
        case 11: return 1;
        case 21: return 2;
        case 31: return 3;
        case 22: return 4;
        case 32: return 5;
        default: return 0;
    }
}

int killPoints(int levelPosition, int monsterLevel, int combo, bool withoutComboBonus)
{
    if (levelPosition < 0) return 0;
    const int factor = levelPosition + 1;
    int points = factor * monsterLevel * 25;
    // At position 2, monster level 3 and combo 4, the factor is 3: 3 x 3 x 25 = 225, plus 4 x 10 x
    // 3 = 120, gives 345.
    if (!withoutComboBonus) points += combo * 10 * factor;
    return points;
}

ComboImages comboImagesFor(int combo)
{
    // Highest tier first, since 70 would also pass the test for 30.
    if (combo >= 70) return {"combo_adv_bg.png", "combo_adv_text.png"};
    if (combo >= 30) return {"combo_intm_bg.png", "combo_intm_text.png"};
    return {"combo_pri_bg.png", "combo_pri_text.png"};
}

float progressFraction(int killed, int total)
{
    if (total <= 0) return 0.f;
    // Cast before dividing, so 3 of 4 gives 0.75 and not 0.
    return static_cast<float>(killed) / static_cast<float>(total);
}

}  // namespace battle
