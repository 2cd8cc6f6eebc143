/*
 * Sets up and tears down the game for the process. The constructor installs the static services
 * that launch relies on, launch puts the first scene on the director, and the destructor undoes it
 * in order: scenes, pooled objects, audio, then the static data. The two background callbacks
 * mirror each other around the frame loop and the music.
 */
#include "platform/AppDelegate.h"

#include "data/GameData.h"
#include "data/Profile.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "platform/HostBridge.h"
#include "ui/FirstLayer.h"
#include "ui/GameMI.h"

AppDelegate::AppDelegate()
{
    MI::initStatic(new GameMI());
    // The lambda looks up the host at each call, so services installed after this point are still
    // asked.
    GameData::setChannelProvider([] { return HostBridge::askLoginType(); });
}

AppDelegate::~AppDelegate()
{
    engine::Director& director = engine::Director::shared();
    // The scenes go first: their layers give their resources back to the framework's lists.
    if (!director.hasEnded()) {
        director.end();
        // The end request is carried out by a frame, so one more is run here by hand.
        director.mainLoop();
    }
    engine::AutoreleasePool::current().drain();
    engine::AudioEngine::shared().end();
    MI::finalizeStatic();
    GameData::finalizeAll();
    GameData::setChannelProvider(nullptr);
    engine::ArmatureDataManager::shared().removeAll();
}

bool AppDelegate::applicationDidFinishLaunching(const LaunchOptions& options)
{
    engine::Director& director = engine::Director::shared();
    director.setAnimationInterval(1.0 / 60.0);
    FirstLayer* first = FirstLayer::create(options.startLevel);
    // On false, HostedGame::start destroys this object again.
    if (!first) {
        engine::logError("AppDelegate: the first scene could not be built");
        return false;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(first);
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    inBackground_ = true;
    engine::Director::shared().stopAnimation();
    engine::AudioEngine::shared().pauseBackgroundMusic();
    if (Profile* profile = Profile::sharedProfile()) profile->save();
}

void AppDelegate::applicationWillEnterForeground()
{
    inBackground_ = false;
    engine::Director::shared().startAnimation();
    const Profile* profile = Profile::sharedProfile();
    // A missing profile counts as not muted.
    if (!(profile && profile->getMusicMute())) engine::AudioEngine::shared().resumeBackgroundMusic();
}
