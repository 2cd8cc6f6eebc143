/*
 * Brings the game up inside the desktop program and takes it down again. start prepares the paths,
 * installs the host and only then creates and launches the application object; the destructor
 * removes them in the opposite order. In between, window events move the application to the
 * background and back.
 */
#include "GameSession.h"

#include <filesystem>

#include "battle/GameMainLayer.h"
#include "data/Profile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "mi/util/Random.h"
#include "platform/AppDelegate.h"
#include "platform/HostBridge.h"

namespace desktop {

GameSession::~GameSession()
{
    // The application goes while the host is still installed. The bridge is cleared before host_
    // is freed with the members, so it is not left pointing at a destroyed object.
    app_.reset();
    HostBridge::setServices(nullptr);
}

std::string GameSession::contentDirFor(const Options& options)
{
    if (!options.contentDir.empty()) return options.contentDir;
    // Never the source tree's tables on their own: without the generated art they start a black game.
    return PRISMHOLD_BUILD_CONTENT_DIR;
}

void GameSession::preparePaths(const Options& options)
{
    if (pathsPrepared_) return;
    pathsPrepared_ = true;
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string content = contentDirFor(options);
    std::error_code ec;
    // The error_code form reports failure without throwing. A missing directory is logged and the
    // setup carries on with that path.
    if (!std::filesystem::is_directory(content, ec)) engine::logError("content directory not found: %s", content.c_str());
    files.setResourceRoot(content);
    // Must come before the reload, which reads the settings from the data directory.
    if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
    engine::SettingsStore::shared().reload();
}

bool GameSession::start(const Options& options)
{
    preparePaths(options);
    host_ = std::make_unique<DesktopHost>(options.channel);
    HostBridge::setServices(host_.get());
    GameMainLayer::registerBattleScene();
    app_ = std::make_unique<AppDelegate>();
    // After the service object's clock seed.
    if (options.seed) Random::seed(*options.seed);
    AppDelegate::LaunchOptions launch;
    launch.startLevel = options.level;
    return app_->applicationDidFinishLaunching(launch);
}

void GameSession::saveProfile()
{
    // There may be no profile yet; the settings are flushed either way.
    if (Profile* profile = Profile::sharedProfile()) profile->save();
    engine::SettingsStore::shared().flush();
}

void GameSession::onWindowEvent(const SDL_WindowEvent& event)
{
    if (!app_) return;
    // Checking the current state makes a repeated minimise or restore event do nothing.
    if (event.event == SDL_WINDOWEVENT_MINIMIZED && !app_->isInBackground()) {
        app_->applicationDidEnterBackground();
    } else if (event.event == SDL_WINDOWEVENT_RESTORED && app_->isInBackground()) {
        app_->applicationWillEnterForeground();
    }
}

}  // namespace desktop
