#include "battle/ChaosTable.h"

namespace battle {

namespace {

// Input letters in this order; row t holds what chaos type t makes of each.
constexpr char kInput[] = "RGBrgb";
constexpr char kTable[kChaosTypeCount][7] = {
    "RGBrgb", "rgbRGB", "RBGrbg", "GRBgrb", "BGRbgr", "GBRgbr", "BRGbrg", "gbrGBR", "brgBGR",
};

}  // namespace

char chaosLetter(int chaosType, char letter)
{
    if (chaosType < 0 || chaosType >= kChaosTypeCount) return letter;
    for (int i = 0; i < 6; ++i)
        if (kInput[i] == letter) return kTable[chaosType][i];
    return letter;
}

}  // namespace battle
