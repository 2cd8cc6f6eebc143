/*
 * Provides the framework's shared services: start-up and shutdown, the change of main layer,
 * popups, audio and the sending of protocols. A layer change puts the layer in a scene and asks
 * how many resources it needs; then either a loading layer takes over, or switchDirectly loads,
 * initialises and shows it in one go. Popups come from the virtual factories and are held by a
 * local reference until they are added to their owner. Sending needs the socket that initStatic
 * sets up; without one the protocol is only logged as unsent.
 */
#include "mi/MI.h"

#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "mi/MIConnectingLayer.h"
#include "mi/MILoadingLayer.h"
#include "mi/MIMainLayer.h"
#include "mi/MIMessageLayer.h"
#include "mi/MIResource.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocket.h"
#include "mi/util/Random.h"

MI* MI::s_sharedMI = nullptr;
int MI::s_zOrder = 0;
std::string MI::s_backgroundMusicFile;

void MI::initStatic(MI* mi)
{
    if (!mi) {
        engine::logError("MI::initStatic: no service object");
        return;
    }
    // The old service object is released, and the resource lists and the socket are shut down,
    // before the new ones are set up.
    if (s_sharedMI) {
        engine::logError("MI::initStatic: already initialised; replacing the service object");
        finalizeStatic();
    }
    s_sharedMI = mi;
    MISocket::initStatic(mi->getNotifyProtocolHeaderDecoder());
    Random::seedWithTime();
    MIResource::initStatic();
}

void MI::finalizeStatic()
{
    MIResource::finalizeStatic();
    MISocket::finalizeStatic();
    if (s_sharedMI) {
        // The pointer is cleared before the release, so code run by the object's destruction sees
        // no shared service instead of a dying one.
        MI* mi = s_sharedMI;
        s_sharedMI = nullptr;
        mi->release();
    }
    s_zOrder = 0;
    s_backgroundMusicFile.clear();
}

void MI::addWritePathToSearchPath()
{
    // Asks the service object first, so that a subclass's own getWritablePath counts; before
    // initStatic the platform's path is used.
    const std::string writable =
        s_sharedMI ? s_sharedMI->getWritablePath() : engine::FileUtils::shared().getWritablePath();
    engine::FileUtils::shared().setSearchPaths(std::vector<std::string>{writable});
}

std::string MI::getWritablePath()
{
    return engine::FileUtils::shared().getWritablePath();
}

// --- scene switch -------------------------------------------------------------------------------

engine::Scene* MI::sceneFor(MIMainLayer* layer)
{
    if (auto* scene = dynamic_cast<engine::Scene*>(layer->getParent())) return scene;
    if (layer->getParent()) {
        engine::logError("MI::replaceMainLayer: the main layer is not the child of a scene; moving it");
        // Keeps the layer alive between leaving its old parent and entering the new scene, as the
        // parent's reference may be the last one.
        engine::RefPtr<MIMainLayer> keep(layer);
        layer->removeFromParentAndCleanup(false);
        return layer->createScene();
    }
    return layer->createScene();
}

void MI::replaceMainLayer(MIMainLayer* layer, engine::TransitionScene* transition)
{
    if (!layer) {
        engine::logError("MI::replaceMainLayer: no layer");
        return;
    }
    // Called for its effect alone: the layer has its scene before its resources are counted.
    sceneFor(layer);
    engine::Scene* loadingScene = engine::Scene::create();
    MILoadingLayer* loading = engine::autoreleased(createLoadingLayer());

    const int resourceNumNeedLoad = layer->prepareResource();
    engine::log("resourceNumNeedLoad is %d", resourceNumNeedLoad);

    if (resourceNumNeedLoad > 0 && loading) {
        // A screen that failed to draw still loads; the switch must complete either way.
        if (!loading->init(layer, transition, engine::Color4B(0, 0, 0, 255))) {
            engine::logError("MI::replaceMainLayer: the loading screen failed to initialise");
        }
        loadingScene->addChild(loading);
        engine::Director::shared().replaceScene(engine::TransitionFade::create(SCENE_FADE_DURATION, loadingScene));
        return;
    }
    // Without a loading screen the files are loaded at once.
    if (resourceNumNeedLoad > 0) ENGINE_ASSERT(false, "MILoadingLayer cannot be NULL");
    // Reached when nothing has to be loaded, or when there are files but no loading layer and the
    // assertion does not stop the program.
    switchDirectly(layer, transition);
}

void MI::switchDirectly(MIMainLayer* layer, engine::TransitionScene* transition)
{
    // Must come before init, which may already use the resources.
    MIResource::loadStatic();
    if (!layer->init()) engine::logError("MI::replaceMainLayer: the new main layer failed to initialise");
    engine::Scene* scene = sceneFor(layer);
    // Gives up the reference the caller handed over, once the layer is in a scene.
    layer->autorelease();
    // A given transition is used as it stands and `scene` is not passed to it, so it must already
    // lead to the layer's scene.
    if (transition) {
        engine::Director::shared().replaceScene(transition);
    } else {
        engine::Director::shared().replaceScene(engine::TransitionFade::create(SCENE_FADE_DURATION, scene));
    }
}

// --- popups -------------------------------------------------------------------------------------

void MI::showMessageLayer(const std::string& text, MIMainLayer* owner, int mode, const std::string& text2,
                          engine::Ref* userObject, int tag)
{
    MIMessageLayer* box = createMessageLayer();
    if (!box) {
        ENGINE_ASSERT(false, "MIMessageLayer cannot be NULL");
        return;
    }
    // Takes over the factory's reference, so that each early return below frees the box.
    engine::RefPtr<MIMessageLayer> hold = engine::RefPtr<MIMessageLayer>::adopt(box);
    if (!owner) {
        engine::logError("MI::showMessageLayer: no owner for \"%s\"", text.c_str());
        return;
    }
    if (!box->init(text, owner, mode, text2, userObject, tag)) {
        engine::logError("MI::showMessageLayer: the message box failed to initialise");
        return;
    }
    owner->addChild(box);
}

void MI::showConnectingLayer(MIMainLayer* owner, MIProtocol* protocol, int ticks)
{
    // Allows one connecting popup per owner; a further request is dropped, together with its
    // protocol and ticks.
    if (!owner || owner->getConnectingLayer()) return;
    MIConnectingLayer* popup = createConnectingLayer();
    if (!popup) {
        ENGINE_ASSERT(false, "MIConnectingLayer cannot be NULL");
        return;
    }
    engine::RefPtr<MIConnectingLayer> hold = engine::RefPtr<MIConnectingLayer>::adopt(popup);
    if (!popup->init(ticks, owner)) {
        engine::logError("MI::showConnectingLayer: the connecting popup failed to initialise");
        // init receives the owner and may have registered the popup there. The entry is cleared
        // before `hold` lets go, or the owner would keep a dangling pointer; another popup's entry
        // is left alone.
        if (owner->getConnectingLayer() == popup) owner->setConnectingLayer(nullptr);
        return;
    }
    popup->setProtocol(protocol);
    owner->addChild(popup);
}

// --- audio and network --------------------------------------------------------------------------

int MI::playSound(const std::string& file, bool loop)
{
    return static_cast<int>(engine::AudioEngine::shared().playEffect(file, loop));
}

void MI::playMusic(const std::string& file, bool loop)
{
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (!s_backgroundMusicFile.empty()) {
        // The same file plays on, even when `loop` differs from the earlier call.
        if (!file.empty() && file == s_backgroundMusicFile) return;
        // The stop flag is false for music on the kept list and true for other music.
        const bool kept = MIResource::findResource(s_backgroundMusicFile, MIResource::keptList()) != nullptr;
        audio.stopBackgroundMusic(!kept);
    }
    if (!file.empty()) audio.playBackgroundMusic(file, loop);
    // An empty name is stored as well, so the next call finds nothing to stop.
    s_backgroundMusicFile = file;
}

void MI::sendProtocol(MIProtocol* protocol, MIMainLayer* owner)
{
    if (!protocol) return;
    MISocket* client = MISocket::sharedSocket();
    if (!client) {
        engine::log("MI::sendProtocol: no network client");
        return;
    }
    engine::RefPtr<MIProtocol> request(protocol);
    // A protocol that already has its result is posted without the owner; the others are sent with
    // it. Either way the reference is moved on, so `request` must not be used afterwards.
    if (request->getHasResult()) {
        client->postProtocol(std::move(request));
    } else {
        client->send(std::move(request), owner, true);
    }
}
