/*
 * Keeps the stack of scenes and runs the frame loop. Scene calls only change stack_ and record the
 * wanted scene in next_; setNextScene() makes the switch once per frame, between the scheduler's
 * update and the drawing. sendCleanupToScene_ travels with the request and says whether the
 * outgoing scene leaves for good. Work from other threads enters through post() and runs at the
 * start of a frame.
 */
#include "engine/platform/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

Director& Director::shared()
{
    // Never deleted, so no destructor runs at exit, when other static objects may already be gone.
    static Director* director = new Director();
    return *director;
}

Director::Director() : actionManager_(ActionManager::create())
{
    posted_.reserve(32);
    running_.reserve(32);
    ActionManager* actions = actionManager_.get();
    scheduler_.scheduleUpdate(actions, Scheduler::kPrioritySystem, false, [actions](float dt) { actions->update(dt); });
}

Director::~Director() = default;

// --- scenes -----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logError("Director::runWithScene: null scene");
        return;
    }
    // With scenes already on the stack this logs an error and acts as a replacement, so the scenes
    // below the top stay.
    if (!stack_.empty()) {
        logError("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logError("Director::replaceScene: null scene");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    // The replaced scene has no place on the stack any more, so the switch also cleans it up.
    // Until then current_ keeps it alive.
    sendCleanupToScene_ = true;
    stack_.back().reset(scene);
    next_.reset(scene);
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        logError("Director::pushScene: null scene");
        return;
    }
    // The covered scene stays on the stack and may come back, so it is exited but not cleaned up.
    sendCleanupToScene_ = false;
    stack_.emplace_back(scene);
    next_.reset(scene);
}

void Director::popScene()
{
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

void Director::popToRootScene()
{
    if (stack_.size() <= 1) return;
    // Scenes below the top are not running (they exited when covered); they leave for good now.
    // The top one is exited by the scene switch.
    while (stack_.size() > 1) {
        // This reference keeps the scene alive past pop_back(), which may drop the last other one.
        RefPtr<Scene> scene = stack_.back();
        stack_.pop_back();
        if (scene != current_ && !scene->isRunning()) scene->cleanup();
    }
    sendCleanupToScene_ = true;
    next_ = stack_.back();
}

Scene* Director::getRunningScene() const
{
    if (auto* transition = dynamic_cast<TransitionScene*>(current_.get())) return transition->getShownScene();
    return current_.get();
}

TransitionScene* Director::getRunningTransition() const
{
    return dynamic_cast<TransitionScene*>(current_.get());
}

// Both exit calls are skipped for a scene that is not running, so a scene that has already left is
// not exited twice; cleanup comes after them.
void Director::exitAndCleanup(Scene* scene, bool cleanup)
{
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    if (cleanup) scene->cleanup();
}

void Director::setNextScene()
{
    // Happens when a push and a pop in the same frame lead back to the scene on screen: it simply
    // stays, with no exit or enter calls.
    if (next_ == current_) {
        next_ = nullptr;
        return;
    }
    // Both scenes move into locals before any callback runs. They stay alive to the end of the
    // switch, and a scene change asked for in onEnter() or onExit() lands in an empty next_ and is
    // handled in the next frame.
    RefPtr<Scene> old = std::move(current_);
    RefPtr<Scene> incoming = std::move(next_);
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    auto* newTransition = dynamic_cast<TransitionScene*>(incoming.get());
    // Copied early, because a callback below may ask for another scene and overwrite the flag.
    const bool cleanupOld = sendCleanupToScene_;

    // The real scene on screen now: a transition hands over whatever it shows.
    Scene* leaving = old.get();
    if (oldTransition) {
        leaving = oldTransition->getShownScene();
        // Kept: the scene the new transition starts from, or the scene coming in now.
        Scene* keep = newTransition ? leaving : incoming.get();
        // A transition that ended normally hands over one of its own two scenes, which is kept. If
        // an unrelated scene cuts it short, neither of them is.
        if (!newTransition && keep != oldTransition->getInScene() && keep != oldTransition->getOutScene())
            keep = nullptr;
        oldTransition->detachScenes(keep);
        exitAndCleanup(oldTransition, true);
    }

    if (newTransition) {
        // The transition takes the leaving scene over: it stays on screen and running until the
        // midpoint.
        newTransition->setOutScene(leaving, cleanupOld);
    } else if (old && !oldTransition && old != incoming) {
        exitAndCleanup(old.get(), cleanupOld);
    }

    // Set before the enter calls, so getRunningScene() already gives the new scene inside them.
    current_ = incoming;
    if (!current_->isRunning()) {
        current_->onEnter();
        current_->onEnterTransitionDidFinish();
    } else if (!newTransition) {
        // Entered by the transition that just ended.
        current_->onEnterTransitionDidFinish();
    }
}

// --- frame ------------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds)
{
    if (seconds <= 0.0) {
        logError("Director::setAnimationInterval: interval must be positive (got %f)", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::post(std::function<void()> fn)
{
    // Calling an empty std::function throws, so it is dropped here rather than failing later in
    // runPosted().
    if (!fn) return;
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

void Director::runPosted()
{
    {
        // The lock covers only the swap. Holding it while the functions run would deadlock as soon
        // as one of them called post().
        std::lock_guard<std::mutex> lock(postedMutex_);
        running_.swap(posted_);
    }
    // Functions posted while these run wait for the next frame.
    for (auto& fn : running_) fn();
    running_.clear();
}

void Director::mainLoop()
{
    // Once ended, posted functions are discarded in each pass, so the queue does not grow.
    if (ended_) {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.clear();
    } else {
        runPosted();
    }
    if (endRequested_ && !ended_) {
        purge();
        ended_ = true;
    }
    if (ended_ || !animating_) {
        AutoreleasePool::current().drain();
        return;
    }

    // The step is the set interval, not measured time: at 1/60, sixty frames advance the scene by
    // one second however long they took.
    deltaTime_ = static_cast<float>(animationInterval_);
    // Pausing stops only the updates; scene switches and drawing go on.
    if (!paused_) scheduler_.update(deltaTime_);
    // After the update, so a scene requested during it is drawn in this same frame, and no scene
    // is switched while the scheduler is still calling into it.
    if (next_) setNextScene();
    if (renderer_) {
        renderer_->beginFrame();
        renderer_->clear(Color4B(0, 0, 0, 255));
        if (current_) current_->visit(*renderer_);
        if (overlay_) overlay_->visit(*renderer_);
        renderer_->endFrame();
    }
    ++totalFrames_;
    // Drained last, so objects autoreleased during the frame live until its drawing is done.
    AutoreleasePool::current().drain();
}

void Director::purge()
{
    // Dropped first, so a scene still waiting to come in is not entered.
    next_ = nullptr;
    RefPtr<Scene> running = std::move(current_);
    if (running) {
        if (auto* transition = dynamic_cast<TransitionScene*>(running.get())) transition->detachScenes(nullptr);
        exitAndCleanup(running.get(), true);
    }
    // Covered scenes are not running; they only need their cleanup.
    std::vector<RefPtr<Scene>> stack;
    // The scenes are walked in a local vector, so a cleanup() that calls back into the director
    // cannot change the list being looped over.
    stack.swap(stack_);
    for (auto& scene : stack)
        if (scene != running && !scene->isRunning()) scene->cleanup();
    stack.clear();
    scheduler_.unscheduleAll();
    actionManager_->removeAllActions();
    animating_ = false;
    touchDispatcher_.removeAllDelegates();
    touchDispatcher_.setDispatchEvents(true);
    keypadDispatcher_.removeAllDelegates();
}

void Director::setOverlay(Node* node)
{
    // The overlay lies outside the scene stack: scene switches and purge() leave it alone, and
    // reset() drops it.
    overlay_.reset(node);
}

void Director::reset()
{
    // Must come before the assignments below: purge() leaves animating_ false, and the frame loop
    // would stay idle if it were not set back to true afterwards.
    purge();
    overlay_ = nullptr;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.clear();
    }
    sendCleanupToScene_ = false;
    winSize_ = Size{960.f, 640.f};
    animationInterval_ = 1.0 / 60.0;
    deltaTime_ = 0.f;
    animating_ = true;
    paused_ = false;
    endRequested_ = false;
    ended_ = false;
    totalFrames_ = 0;
    scheduler_.setTimeScale(1.f);
    AutoreleasePool::current().drain();
}

}  // namespace engine
