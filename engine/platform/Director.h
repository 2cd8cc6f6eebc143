#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Scheduler.h"

namespace engine {

class ActionManager;
class Node;
class Renderer;
class Scene;
class TransitionScene;

// Owns the scene stack, the frame loop's services and the frame itself.
//
// One frame (`mainLoop`): run the functions posted from other threads → advance the scheduler by
// the animation interval (actions first) unless paused → switch to the next scene if one is
// pending → draw, when a renderer is set (begin the renderer's frame, clear to black, visit the
// scene, end the frame) → drain the autorelease pool. While the animation is stopped a frame only
// runs the posted functions and drains the pool. Input is delivered by the platform between
// frames, through the dispatchers.
//
// Scene switches take effect in the frame in which they are requested, after the scheduler: the
// old scene gets onExitTransitionDidStart, onExit and (for replace and pop) cleanup, the new one
// onEnter and onEnterTransitionDidFinish. With a transition scene the old scene stays the running
// one until the transition's midpoint, then the new one is; the new scene's
// onEnterTransitionDidFinish comes when the transition ends.
class Director {
public:
    static Director& shared();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // The last scene popped ends the director.
    void popScene();
    void popToRootScene();
    // The scene in charge: during a transition the outgoing scene until the midpoint, then the
    // incoming one.
    Scene* getRunningScene() const;
    // The transition being played, or null.
    TransitionScene* getRunningTransition() const;
    // A scene switch has been asked for and takes effect in this or the next frame.
    bool isSceneSwitchPending() const { return next_ != nullptr; }
    // What is visited each frame: the running scene or the transition that shows it.
    Scene* getVisitedScene() const { return current_.get(); }
    std::size_t sceneStackSize() const { return stack_.size(); }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // Design size in points (default 960x640).
    Size getWinSize() const { return winSize_; }
    void setWinSize(const Size& size) { winSize_ = size; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // The dt of the last scheduler step.
    float getDeltaTime() const { return deltaTime_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Freezes the scheduler (and so every schedule and action); frames still draw.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Ends at the next frame: the scenes exit and are released, and hasEnded() becomes true.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }
    // end() has been called: the next frame only takes the scenes down.
    bool isEndRequested() const { return endRequested_ || ended_; }

    void mainLoop();
    // Thread-safe: `fn` runs on the game thread at the start of the next frame.
    void post(std::function<void()> fn);

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() { return &keypadDispatcher_; }

    // Transitions turn touch delivery off while they play.
    void setTouchDispatchEnabled(bool enabled) { touchDispatcher_.setDispatchEvents(enabled); }
    bool isTouchDispatchEnabled() const { return touchDispatcher_.isDispatchEvents(); }

    // Null: logic only, nothing drawn. Not owned.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // A node drawn over every scene and transition (a platform's on-screen pointer). It is only
    // drawn: it never runs, so its actions and schedules do not either. Retained; null removes it.
    void setOverlay(Node* node);
    Node* getOverlay() const { return overlay_.get(); }

    // For tests: drops every scene, schedule, action, posted function and pending state and
    // restores the defaults (the renderer is kept).
    void reset();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    // Never destroyed: nodes released during static destruction still reach the scheduler.
    ~Director();

    void setNextScene();
    void runPosted();
    void purge();
    void exitAndCleanup(Scene* scene, bool cleanup);

    Scheduler scheduler_;
    RefPtr<ActionManager> actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> current_;
    RefPtr<Scene> next_;
    RefPtr<Node> overlay_;
    bool sendCleanupToScene_ = false;

    Size winSize_{960.f, 640.f};
    double animationInterval_ = 1.0 / 60.0;
    float deltaTime_ = 0.f;
    bool animating_ = true;
    bool paused_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    std::uint64_t totalFrames_ = 0;
    Renderer* renderer_ = nullptr;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
