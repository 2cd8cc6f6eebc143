#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that plays the change from the scene on screen (the out-scene) to a new one (the
// in-scene) over a duration. The director installs it like any scene and gives it the scene it
// leaves. Until the midpoint the out-scene keeps running and is the one shown; at the midpoint it
// exits and the in-scene enters; at the end the director replaces the transition with the
// in-scene, whose onEnterTransitionDidFinish comes then. Touch dispatch is off meanwhile.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // Past the midpoint: the in-scene is shown and running.
    bool isInSceneShown() const { return inShown_; }
    bool isFinished() const { return finished_; }
    // The scene in charge right now.
    Scene* getShownScene() const { return (inShown_ || !out_) ? in_.get() : out_.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer& renderer) override;

    // Director's side: the scene being left, and whether it is cleaned up afterwards (replace and
    // pop clean up, push keeps it for later).
    void setOutScene(Scene* out, bool cleanupOut);
    // Director's side, when the transition stops being shown: every scene of the transition that
    // still runs exits, except `keep`; scenes that are not kept are cleaned up as they leave.
    void detachScenes(Scene* keep);

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* scene);

    // Midpoint: the out-scene exits, the in-scene enters.
    void hideOutShowIn();
    // End: hands over to the in-scene.
    void finish();

private:
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0.f;
    bool cleanupOut_ = true;
    bool inShown_ = false;
    bool finished_ = false;
};

}  // namespace engine
