/*
 * Holds both scenes of a change and passes the running state from one to the other. onEnter starts
 * the out-scene's exit, hideOutShowIn completes it and enters the in-scene, and finish asks the
 * director for the replacement. Both progress flags are set once and not reset, so an object plays
 * a single change.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    if (!scene) {
        logError("TransitionScene: no scene to change to");
        return false;
    }
    if (dynamic_cast<TransitionScene*>(scene)) {
        logError("TransitionScene: cannot change to another transition");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative or NaN duration becomes 0.
    duration_ = duration > 0.f ? duration : 0.f;
    in_.reset(scene);
    return true;
}

void TransitionScene::setOutScene(Scene* out, bool cleanupOut)
{
    // Otherwise the same scene would be exited and entered again at the midpoint.
    if (out == in_.get()) out = nullptr;
    out_.reset(out);
    cleanupOut_ = cleanupOut;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director::shared().setTouchDispatchEnabled(false);
    if (out_ && out_->isRunning()) out_->onExitTransitionDidStart();
}

void TransitionScene::hideOutShowIn()
{
    if (inShown_) return;
    inShown_ = true;
    if (out_ && out_->isRunning()) out_->onExit();
    if (!in_->isRunning()) in_->onEnter();
}

void TransitionScene::finish()
{
    if (finished_) return;
    // Covers an end reached before the midpoint was played; after it, this returns at once.
    hideOutShowIn();
    finished_ = true;
    Director& director = Director::shared();
    // A switch asked for meanwhile (a button pressed in the transition's last frame) is newer
    // than this one's end and goes ahead of it; the scene coming in then leaves at once.
    if (director.getVisitedScene() == this && !director.isSceneSwitchPending()) director.replaceScene(in_.get());
}

void TransitionScene::detachScenes(Scene* keep)
{
    if (out_ && out_.get() != keep) {
        // onEnter already sent onExitTransitionDidStart, so only onExit is left.
        if (out_->isRunning()) out_->onExit();
        if (cleanupOut_) out_->cleanup();
    }
    if (in_ && in_.get() != keep && in_->isRunning()) {
        in_->onExitTransitionDidStart();
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionScene::onExit()
{
    Scene::onExit();
    Director::shared().setTouchDispatchEnabled(true);
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
}

void TransitionScene::draw(Renderer& renderer)
{
    // The two scenes are not added as children here, so the shown one is visited by hand.
    if (Scene* shown = getShownScene()) shown->visit(renderer);
}

}  // namespace engine
