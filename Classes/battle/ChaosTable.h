#pragma once

// A wave's "chaos": what each colour letter turns into before it reaches the turret.
// 0 none; 1 swaps the intensities; 2 to 4 swap two channels; 5 and 6 rotate the three channels;
// 7 and 8 rotate them and swap the intensities.
namespace battle {

constexpr int kChaosTypeCount = 9;

// The letter the turret receives; letters that are not colour letters and chaos types outside
// 0..8 pass unchanged.
char chaosLetter(int chaosType, char letter);

// The chaos type a wave's data value gives. Data 0 and 1 are used as they are; 2 gives 2, 3 or 4
// (0.3, 0.3, 0.4), 3 gives 5 or 6, 4 gives 7 or 8, each from one uniform draw; any other value
// keeps `current`. `draw` is only called when the value needs it.
template <class Draw>
int pickChaosType(int dataValue, int current, Draw&& draw)
{
    switch (dataValue) {
        case 0:
        case 1: return dataValue;
        case 2: {
            const double u = draw();
            return u < 0.3 ? 2 : (u < 0.6 ? 3 : 4);
        }
        case 3: return draw() > 0.5 ? 5 : 6;
        case 4: return draw() > 0.5 ? 7 : 8;
        default: return current;
    }
}

}  // namespace battle
