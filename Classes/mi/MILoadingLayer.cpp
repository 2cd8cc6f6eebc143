#include "mi/MILoadingLayer.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "mi/MI.h"
#include "mi/MIMainLayer.h"
#include "mi/MIResource.h"

MILoadingLayer::MILoadingLayer() : waitList_(engine::Array::create()) {}

bool MILoadingLayer::init(MIMainLayer* target, engine::TransitionScene*, const engine::Color4B&)
{
    if (!MILayer::init()) return false;
    target_ = engine::RefPtr<MIMainLayer>::adopt(target);
    if (engine::Array* pending = MIResource::pendingList()) {
        total_ = static_cast<int>(pending->count());
        for (engine::Ref* item : *pending) {
            // The scene on screen goes before the per-frame loads start; a file it shares with
            // the target gets the target's use now, so it stays loaded through the switch.
            auto* resource = static_cast<MIResource*>(item);
            if (MIResource::loadedRecord(resource->getFileName())) resource->load();
            waitList_->addObject(item);
        }
        MIResource::loadCompleteStatic();
        expected_ = static_cast<int>(pending->count());
    }
    return initCustom(total_);
}

bool MILoadingLayer::initCustom(int)
{
    return true;
}

void MILoadingLayer::onLoading(int, int) {}

int MILoadingLayer::getWaitingCount() const
{
    return static_cast<int>(waitList_->count());
}

void MILoadingLayer::onEnterTransitionDidFinish()
{
    MILayer::onEnterTransitionDidFinish();
    // Files queued since the take-over (normally none) are loaded now. They count towards the
    // total too, so the progress never passes 100 %.
    if (engine::Array* pending = MIResource::pendingList()) {
        engine::RefPtr<engine::Array> late(engine::Array::create());
        for (engine::Ref* item : *pending) late->addObject(item);
        MIResource::loadCompleteStatic();
        total_ += static_cast<int>(late->count());
        for (engine::Ref* item : *late) {
            if (static_cast<MIResource*>(item)->load() == 1) {
                ++done_;
                onLoading(done_, total_);
            }
        }
    }
    // Every load is synchronous, so nothing is outstanding: the per-frame phase starts now.
    schedule(&MILoadingLayer::loadWaitResource, 0.f);
}

void MILoadingLayer::loadWaitResource(float)
{
    if (!waitList_->empty()) {
        engine::RefPtr<MIResource> next(static_cast<MIResource*>(waitList_->objectAtIndex(0)));
        waitList_->removeObjectAtIndex(0);
        if (!next->getLoaded()) next->load();
        ++done_;
        onLoading(done_, total_);
        return;
    }
    unschedule(&MILoadingLayer::loadWaitResource);
    onLoadingComplete();
}

void MILoadingLayer::onLoadingComplete()
{
    if (!target_) return;
    // The switch may replace this screen's scene, and with it the last reference to this layer.
    engine::RefPtr<MILoadingLayer> keepAlive(this);
    engine::RefPtr<MIMainLayer> target = std::move(target_);
    if (!target->init()) engine::logError("MILoadingLayer: the new main layer failed to initialise");
    engine::Scene* scene = dynamic_cast<engine::Scene*>(target->getParent());
    if (!scene) {
        if (target->getParent()) target->removeFromParentAndCleanup(false);
        scene = target->createScene();
    }
    engine::Director::shared().replaceScene(engine::TransitionFade::create(MI::SCENE_FADE_DURATION, scene));
}
