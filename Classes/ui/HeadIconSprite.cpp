/*
 * Builds a dialog speaker's picture from image files picked by two ids. The node is placed in its
 * box before build runs, because build measures image ratios against the node's own size. The
 * face's width also sets the width of the plate, and an id outside its range is logged and leaves
 * that sprite null.
 */
#include "ui/HeadIconSprite.h"

#include <string>

#include "battle/BattleNodes.h"
#include "engine/base/Log.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"

HeadIconSprite* HeadIconSprite::create(int headType, int nameType, const engine::Rect& bounds, engine::Node* parent,
                                       int zOrder)
{
    auto* icon = new HeadIconSprite(headType, nameType);
    icon->init();
    icon->setZOrder(zOrder);
    battle::placeInBox(icon, bounds, parent);
    icon->build();
    engine::autoreleased(icon);
    if (parent) parent->addChild(icon, zOrder);
    return icon;
}

void HeadIconSprite::build()
{
    // Stays 1 without a face, so the plate is then 1.2 box widths wide; a face 0.8 wide gives
    // 0.96.
    float w = 1.f;
    if (headType_ >= 0 && headType_ < kHeadTypeCount) {
        const std::string face = "head_icon_" + std::to_string(headType_) + ".png";
        w = Utils::getRatioWidth(face, 1.f, this);
        face_ = MISprite::create(face, engine::Rect(0.5f, 0.5f, w, 1.f), this, 0, true);
    } else {
        engine::log("dialog: no face for head type %d", headType_);
    }
    plate_ = MISprite::create("name_bg.png", engine::Rect(0.5f, 0.f, 1.2f * w, 0.3f), this, 1, true);
    if (nameType_ >= 0 && nameType_ < kNameCount) {
        const std::string name = "name_text_" + std::to_string(nameType_) + ".png";
        name_ = MISprite::create(name, engine::Rect(0.5f, 0.f, Utils::getRatioWidth(name, 0.2f, this), 0.2f), this, 2,
                                 true);
    } else {
        engine::log("dialog: no name plate for name id %d", nameType_);
    }
}
