/*
 * Adds the visible part of the waiting popup on top of the base class: a translucent band and a
 * spinner that turns until the popup goes. Network ticks are passed on to the parent as tutorial
 * updates, provided it is a TamoMainLayer.
 */
#include "ui/TamoConnectingLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionTransform.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/TamoMainLayer.h"

namespace {

constexpr const char* kSpinner = "loading_status.png";

}  // namespace

bool TamoConnectingLayer::init(int ticks, MIMainLayer* owner)
{
    if (!MIConnectingLayer::init(ticks, owner)) return false;
    const int z = getZOrder();
    const engine::Size size = getContentSize();
    engine::LayerColor* band = engine::LayerColor::create(engine::Color4B(0, 0, 0, 140), size.width, size.height * 0.3f);
    // The band covers heights 0.35 to 0.65, and the spinner, centred at 0.545 and 0.15 tall, stays
    // inside it.
    band->setPosition(0.f, size.height * 0.35f);
    addChild(band, z);
    MISprite* spinner = MISprite::create(
        kSpinner, engine::Rect(0.5f, 0.545f, Utils::getRatioWidth(kSpinner, 0.15f, this), 0.15f), this, z, true);
    // 45 degrees every 0.1 s makes one full turn in 0.8 s.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 45.f)));
    return true;
}

void TamoConnectingLayer::onNetworkTick(int /*tick*/)
{
    if (auto* owner = dynamic_cast<TamoMainLayer*>(getParent())) owner->updateTutorial();
}

void TamoConnectingLayer::setProtocol(MIProtocol* protocol)
{
    MIConnectingLayer::setProtocol(protocol);
    setNoTimeout(protocol == nullptr);
}
