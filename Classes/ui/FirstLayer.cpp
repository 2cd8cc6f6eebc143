/*
 * Runs the start-up step between the first scene and the game proper. When the entry transition
 * ends it loads the game data, then reaches logoActionCallBack either at once or after the logo's
 * delay, depending on the channel. That callback picks one next layer from the start level, the
 * channel and the profile, and hands it to the service object.
 */
#include "ui/FirstLayer.h"

#include "data/GameData.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "mi/MI.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "platform/HostChannel.h"
#include "ui/SceneFlow.h"

FirstLayer* FirstLayer::create(int startLevel)
{
    auto* layer = new FirstLayer();
    layer->startLevel_ = startLevel;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

void FirstLayer::onEnterTransitionDidFinish()
{
    TamoMainLayer::onEnterTransitionDidFinish();
    // Has to come before logoActionCallBack, which looks up levels and the profile.
    GameData::initAll();
    if (!HostChannel::showsLogo(HostChannel::current())) {
        logoActionCallBack(nullptr);
        return;
    }
    // Not part of any resource list: the logo stays in the cache for the rest of the process.
    engine::TextureCache::shared().addImage("logo.jpg");
    const int z = getZOrder();
    engine::LayerColor* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    white->setPosition(0.f, 0.f);
    addChild(white, z);
    MISprite* logo =
        MISprite::create("logo.jpg", engine::Rect(0.5f, 0.5f, 0.5f, Utils::getRatioHeight("logo.jpg", 0.5f, this)),
                         this, z, true);
    logo->runAction(engine::Sequence::create(engine::DelayTime::create(LOGO_SECONDS),
                                             engine::CallFuncN::create([this](engine::Node* node) {
                                                 logoActionCallBack(node);
                                             })));
}

void FirstLayer::logoActionCallBack(engine::Node* /*node*/)
{
    const Profile* profile = Profile::sharedProfile();
    TamoMainLayer* next = nullptr;
    // The default of -1 skips both this check and the battle case; an unknown level is logged and
    // falls through to the usual choice.
    if (startLevel_ >= 0 && !Level::getLevelById(startLevel_)) {
        engine::logError("FirstLayer: there is no level %d in this content; the game starts as usual", startLevel_);
    }
    if (startLevel_ >= 0 && Level::getLevelById(startLevel_)) {
        next = SceneFlow::newBattle(startLevel_, false);
    } else if (HostChannel::showsLogo(HostChannel::current())) {
        // On a logo channel the title menu is chosen before the first-enter check, so the intro is
        // reached only on the other channels. A missing profile also leads to the title menu.
        next = SceneFlow::newTitleMenu(true, -1);
    } else if (profile && profile->getIsFirstEnter()) {
        next = SceneFlow::newIntro();
    } else {
        next = SceneFlow::newTitleMenu(true, -1);
    }
    if (!next) {
        engine::log("FirstLayer: no next scene; the logo scene stays");
        return;
    }
    if (MI* mi = MI::sharedMI()) {
        mi->replaceMainLayer(next, nullptr);
    } else {
        engine::logError("FirstLayer: no service object; cannot switch scenes");
        // No service object has taken the new layer over, so it is released here.
        next->release();
    }
}
