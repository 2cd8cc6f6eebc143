#include "platform/HostedGame.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "battle/GameMainLayer.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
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

// The game calls into its host during a frame (its messages), and a host may answer by calling
// straight back in, or call from a second thread while a frame runs. The game is never entered
// twice: one call at a time owns it, and a stop or a lifecycle change asked for meanwhile is
// carried out by the owning call when it returns, on its thread.
enum class Lifecycle { None, Background, Foreground };

struct Gate {
    std::mutex mutex;
    std::thread::id owner;
    bool stopRequested = false;
    std::vector<Lifecycle> lifecycle;  // in the order asked for
};

Gate& gate()
{
    static auto* instance = new Gate();
    return *instance;
}

void applyLifecycle(Lifecycle change)
{
    if (!app()) return;
    if (change == Lifecycle::Background) app()->applicationDidEnterBackground();
    if (change == Lifecycle::Foreground) app()->applicationWillEnterForeground();
}

class Call {
public:
    Call()
    {
        Gate& g = gate();
        std::lock_guard<std::mutex> lock(g.mutex);
        if (g.owner == std::thread::id()) {
            g.owner = std::this_thread::get_id();
            owns_ = true;
        }
    }
    ~Call() { release(); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    bool owns() const { return owns_; }

    // Leaves the request to the call that owns the game; false when that call has just returned
    // (the caller then tries again to own the game itself).
    static bool defer(const char* what, bool stop, Lifecycle change)
    {
        Gate& g = gate();
        std::lock_guard<std::mutex> lock(g.mutex);
        if (g.owner == std::thread::id()) return false;
        if (stop) g.stopRequested = true;
        if (change != Lifecycle::None) g.lifecycle.push_back(change);
        engine::log("HostedGame::%s: called while the game is busy (%s); done when that call returns", what,
                    g.owner == std::this_thread::get_id() ? "from inside its own call" : "on another thread");
        return true;
    }

    static void refuse(const char* what)
    {
        engine::logError("HostedGame::%s refused: the game is busy in another call (inside it, or on another thread)",
                         what);
    }

    // Carries out what was asked for during the call, then gives the game up. True when the game
    // was stopped on the way.
    bool release()
    {
        if (!owns_) return false;
        Gate& g = gate();
        bool stopped = false;
        while (true) {
            bool stop = false;
            std::vector<Lifecycle> changes;
            {
                std::lock_guard<std::mutex> lock(g.mutex);
                stop = g.stopRequested;
                changes.swap(g.lifecycle);
                g.stopRequested = false;
                if (!stop && changes.empty()) {
                    g.owner = std::thread::id();
                    owns_ = false;
                    return stopped;
                }
            }
            for (Lifecycle change : changes) applyLifecycle(change);
            if (stop && app()) {
                app().reset();
                stopped = true;
            }
        }
    }

private:
    bool owns_ = false;
};

// The host's finger while it is down; game thread only.
engine::RefPtr<engine::Touch>& hostFinger()
{
    static auto* finger = new engine::RefPtr<engine::Touch>();
    return *finger;
}

// Clear of the touch screen's fingers (from 0) and the built-in players'.
constexpr int kHostFingerId = 80;

void deliverTouch(int phase, float x, float y)
{
    engine::Director& director = engine::Director::shared();
    engine::TouchDispatcher& touches = *director.getTouchDispatcher();
    const engine::Vec2 at(x, director.getWinSize().height - y);
    engine::RefPtr<engine::Touch>& finger = hostFinger();
    if (phase == 0) {
        if (finger) return;  // already down
        finger.reset(engine::Touch::create());
        finger->setTouchInfo(kHostFingerId, at.x, at.y);
        touches.touchesBegan({finger.get()});
        return;
    }
    if (!finger) return;
    engine::RefPtr<engine::Touch> touch = finger;
    touch->setTouchInfo(kHostFingerId, at.x, at.y);
    if (phase == 1) {
        touches.touchesMoved({touch.get()});
        return;
    }
    finger = nullptr;
    if (phase == 2)
        touches.touchesEnded({touch.get()});
    else
        touches.touchesCancelled({touch.get()});
}

bool isRunning()
{
    const engine::Director& director = engine::Director::shared();
    return app() && !(director.hasEnded() || director.isEndRequested());
}

// Runs `act` owning the game, or leaves the request to the call that owns it.
template <typename Act>
void ownOrDefer(const char* what, bool stop, Lifecycle change, Act act)
{
    while (true) {
        Call call;
        if (call.owns()) {
            act();
            return;
        }
        if (Call::defer(what, stop, change)) return;
    }
}

}  // namespace

bool HostedGame::start(const std::string& resourceRoot, const std::string& writableDir)
{
    Call call;
    if (!call.owns()) {
        Call::refuse("start");
        return false;
    }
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
    hostFinger() = nullptr;  // a finger left down when an earlier run stopped
    app() = std::make_unique<AppDelegate>();
    if (!app()->applicationDidFinishLaunching()) {
        app().reset();
        return false;
    }
    return !call.release();
}

bool HostedGame::isStarted()
{
    return app() != nullptr;
}

bool HostedGame::frame()
{
    Call call;
    if (!call.owns()) {
        Call::refuse("frame");
        return false;
    }
    if (!isRunning()) return false;
    engine::Director::shared().mainLoop();
    const bool running = isRunning();
    return !call.release() && running;
}

void HostedGame::enterBackground()
{
    ownOrDefer("enterBackground", false, Lifecycle::Background, [] { applyLifecycle(Lifecycle::Background); });
}

void HostedGame::enterForeground()
{
    ownOrDefer("enterForeground", false, Lifecycle::Foreground, [] { applyLifecycle(Lifecycle::Foreground); });
}

void HostedGame::stop()
{
    ownOrDefer("stop", true, Lifecycle::None, [] { app().reset(); });
}

void HostedGame::touch(int phase, float x, float y)
{
    if (phase < 0 || phase > 3) {
        engine::logError("HostedGame::touch: no phase %d (0 down, 1 moved, 2 up, 3 cancelled)", phase);
        return;
    }
    if (!isStarted()) {
        engine::log("HostedGame::touch before the game started: dropped");
        return;
    }
    engine::Director::shared().post([phase, x, y] { deliverTouch(phase, x, y); });
}
