/*
 * Stores both codes as given; an unknown kind is logged, not rejected.
 */
#include "data/Hostage.h"

#include "engine/base/Log.h"

Hostage::Hostage(int colorType, int type) : type_(type), colorType_(colorType), color_(engine::Color3B::black())
{
    if (type != 0 && type != 1) engine::log("Tye type of hostage was wrong.");
}
