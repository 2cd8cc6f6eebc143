#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "mi/MILayer.h"

namespace engine {
class Array;
class TransitionScene;
}  // namespace engine

class MIMainLayer;

// The loading screen of a scene switch. It takes over the files the next main layer queued,
// fades in, loads one of them per frame reporting progress, then initialises the main layer and
// fades to its scene. Subclasses draw the screen (initCustom) and the progress (onLoading).
// Files the target shares with the scene being left are taken into use at the take-over, since
// that scene is gone before the per-frame loads begin; they still count as one step each.
class MILoadingLayer : public MILayer {
public:
    MILoadingLayer();

    using MILayer::init;
    // Takes over `target` (the reference the scene switch was handed) and the pending files.
    // `transition` and `color` are not used: the switch always ends in the standard fade.
    virtual bool init(MIMainLayer* target, engine::TransitionScene* transition, const engine::Color4B& color);
    virtual bool initCustom(int total);
    virtual void onLoading(int done, int total);
    // Initialises the target and fades to its scene.
    virtual void onLoadingComplete();

    void onEnterTransitionDidFinish() override;

    // One file per frame; the frame after the last one completes the switch.
    void loadWaitResource(float dt);

    int getDone() const { return done_; }
    int getTotal() const { return total_; }
    int getWaitingCount() const;
    MIMainLayer* getTarget() const { return target_.get(); }

private:
    engine::RefPtr<engine::Array> waitList_;
    engine::RefPtr<MIMainLayer> target_;
    int expected_ = 0;
    int done_ = 0;
    int total_ = 0;
};
