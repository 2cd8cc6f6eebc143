/*
 * Gives a boss its starting life, 0 for an unknown type, and colour.
 */
#include "data/Boss.h"

#include "data/Color.h"
#include "data/Profile.h"

Boss::Boss(int type) : type_(type), state_(0)
{
    life_ = type >= 0 && type < Profile::kBossCount ? static_cast<float>(Profile::s_bossLife[type]) : 0.f;
    color_ = Color::randomColorByType(11);
}
