#pragma once

// The arithmetic of kills: a monster's score weight, the points of a kill, the combo badge's
// tier and the level's progress.
namespace battle {

// Score weight of a monster: 6 for a bigger monster (kind != 0); otherwise by colour type
// 11 -> 1, 21 -> 2, 31 -> 3, 22 -> 4, 32 -> 5; 0 for any other type (showcase and practice).
int monsterScoreLevel(int kind, int colorType);

// (k + 1) x level x 25, plus combo x 10 x (k + 1) unless the bonus is left out; k is the
// level's position in the level table (a level outside the table scores nothing).
int killPoints(int levelPosition, int monsterLevel, int combo, bool withoutComboBonus);

struct ComboImages {
    const char* background;
    const char* text;
};
// Below 30 primary, 30 to 69 intermediate, 70 and more advanced.
ComboImages comboImagesFor(int combo);

// Killed monsters over the level's monsters; 0 for a level without monsters.
float progressFraction(int killed, int total);

}  // namespace battle
