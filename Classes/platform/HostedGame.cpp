#include "platform/HostedGame.h"

#include <memory>

#include "battle/GameMainLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "platform/AppDelegate.h"

namespace {

std::unique_ptr<AppDelegate>& app()
{
    static auto* instance = new std::unique_ptr<AppDelegate>();
    return *instance;
}

}  // namespace

bool HostedGame::start(const std::string& resourceRoot, const std::string& writableDir)
{
    if (app()) {
        engine::logError("HostedGame::start: the game is already running");
        return false;
    }
    engine::Director& director = engine::Director::shared();
    // A director that ended in an earlier run of this process starts afresh.
    if (director.hasEnded()) director.reset();
    director.setRenderer(nullptr);
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot(resourceRoot);
    files.setSearchPaths({});
    if (!writableDir.empty()) files.setWritablePath(writableDir);
    files.purgeCachedEntries();
    engine::SettingsStore::shared().reload();

    GameMainLayer::registerBattleScene();
    app() = std::make_unique<AppDelegate>();
    if (!app()->applicationDidFinishLaunching()) {
        app().reset();
        return false;
    }
    return true;
}

bool HostedGame::isStarted()
{
    return app() != nullptr;
}

bool HostedGame::frame()
{
    if (!app()) return false;
    engine::Director& director = engine::Director::shared();
    if (director.hasEnded() || director.isEndRequested()) return false;
    director.mainLoop();
    return !(director.hasEnded() || director.isEndRequested());
}

void HostedGame::enterBackground()
{
    if (app()) app()->applicationDidEnterBackground();
}

void HostedGame::enterForeground()
{
    if (app()) app()->applicationWillEnterForeground();
}

void HostedGame::stop()
{
    app().reset();
}
