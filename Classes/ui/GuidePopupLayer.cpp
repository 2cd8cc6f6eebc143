/*
 * Shows one picture, centred over a dimmed screen, as a popup on the owner's layer.
 */
#include "ui/GuidePopupLayer.h"

#include "engine/scene/LayerColor.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/TamoMainLayer.h"

GuidePopupLayer* GuidePopupLayer::create(TamoMainLayer* owner)
{
    if (!owner) return nullptr;
    auto* popup = new GuidePopupLayer();
    engine::autoreleased(popup);
    popup->initAsSubLayer(nullptr);
    owner->addChild(popup, owner->getZOrder() + Z_ABOVE_MAIN_LAYER);
    return popup;
}

GuidePopupLayer::GuidePopupLayer()
{
    addUsedImageName(IMAGE);
}

bool GuidePopupLayer::init()
{
    if (!TamoPopupLayer::init()) return false;
    setTouchEnabled(true);
    const int z = getZOrder();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    dim->setPosition(0.f, 0.f);
    addChild(dim, z);
    // Width leads until the picture gets too tall. If 0.85 wide means 1.2 high, the height is cut
    // to 0.9 and the width shrinks with it to about 0.64, so the aspect is kept.
    float w = 0.85f;
    float h = Utils::getRatioHeight(IMAGE, w, this);
    if (h > 0.9f) {
        h = 0.9f;
        w = Utils::getRatioWidth(IMAGE, h, this);
    }
    MISprite::create(IMAGE, engine::Rect(0.5f, 0.5f, w, h), this, z, true);
    return true;
}
