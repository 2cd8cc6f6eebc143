/*
 * Sets a monster's life from its kind, where any non-zero kind gets 100, and draws its colour
 * once, leaving the grouped codes to the colour table.
 */
#include "data/Monster.h"

#include "data/Color.h"
#include "engine/base/Log.h"

Monster::Monster(int colorType, int type)
    : colorType_(colorType), isDead_(false), life_(type != 0 ? 100 : 50), type_(type)
{
    color_ = randomColorByType(colorType);
}

engine::Color3B Monster::randomColorByType(int colorType)
{
    switch (colorType) {
        // Without a loaded black record, plain black stands in.
        case 0: return Color::s_pBlackColor ? Color::s_pBlackColor->getColor() : engine::Color3B::black();
        case 11:
        case 21:
        case 22:
        case 31:
        case 32: return Color::randomColorByType(colorType);
        default:
            engine::log("Monster_ColorType_ERROR!!");
            return engine::Color3B::black();
    }
}
