// Cost of a bone of a playing armature against a plain sprite moved by an action, in the same
// run and through the same frame loop: 60 armatures of 10 bones (every bone keyed, tweened and
// drawn from a sprite frame) next to 600 sprites each running a repeating move.
//
// Each phase runs whole director frames with the other group paused and hidden, drawn by a
// renderer that only counts quads, so what is measured is the engine's own work per frame
// (animation, transforms, quads), not a backend's rasterising.
//
// Counters: bone_ns per bone-frame, sprite_ns per sprite-frame, ratio = bone / sprite
// (the goal: at most 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine_anim/NullRenderer.h"

namespace {

constexpr int kArmatures = 60;
constexpr int kBones = 10;
constexpr int kSprites = kArmatures * kBones;
constexpr int kFrames = 300;

std::string frameName(int i) { return "bench_bone" + std::to_string(i) + ".png"; }

void registerFrames()
{
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), 64, 64);
    for (int i = 0; i < kBones; ++i) {
        engine::Rect rect(static_cast<float>(i % 4) * 16, static_cast<float>(i / 4) * 16, 16, 16);
        engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(texture, rect), frameName(i));
    }
}

// A body of ten bones in a tree (a root, two limbs, their segments), every bone keyed at three
// frames of a looping 30-frame walk.
void registerArmature()
{
    using namespace engine;
    ArmatureFileData file;
    ArmatureData armature;
    armature.name = "bench";
    const int parents[kBones] = {-1, 0, 0, 1, 3, 3, 2, 6, 6, 7};
    for (int i = 0; i < kBones; ++i) {
        BoneData bone;
        bone.name = "bone" + std::to_string(i);
        if (parents[i] >= 0) bone.parent = "bone" + std::to_string(parents[i]);
        bone.transform.x = static_cast<float>((i % 3) * 6 - 6);
        bone.transform.y = 8;
        bone.z = i;
        DisplayData display;
        display.name = frameName(i);
        bone.displays.push_back(display);
        armature.bones.push_back(bone);
    }
    AnimationData animation;
    animation.name = "bench";
    MovementData walk;
    walk.name = "walk";
    walk.duration = 30;
    walk.loop = true;
    for (int i = 0; i < kBones; ++i) {
        MovementBoneData track;
        track.name = "bone" + std::to_string(i);
        for (int k = 0; k < 3; ++k) {
            FrameData frame;
            frame.frameIndex = k * 15;
            frame.transform.x = k == 1 ? 4.f : 0.f;
            frame.transform.skewY = k == 1 ? 0.3f : 0.f;  // a rotation: kX = -kY
            frame.transform.skewX = -frame.transform.skewY;
            frame.transform.scaleX = k == 1 ? 1.1f : 1.f;
            frame.easing = i % 2 ? TweenEasing::SineInOut : TweenEasing::Linear;
            track.frames.push_back(frame);
        }
        walk.bones.push_back(track);
    }
    animation.movements.push_back(walk);
    file.armatures.push_back(armature);
    file.animations.push_back(animation);
    ArmatureDataManager::shared().addArmatureFileData("bench.ExportJson", std::move(file));
}

// Pauses (or resumes) and hides (or shows) every node of a group.
void setGroupRunning(engine::Node* group, bool running)
{
    group->setVisible(running);
    for (engine::Node* node : group->getChildren()) {
        if (running) {
            node->resumeSchedulerAndActions();
        } else {
            node->pauseSchedulerAndActions();
        }
    }
}

double timeFrames(engine::Director& director)
{
    auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) director.mainLoop();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
}

void BM_ArmatureBonesAgainstSprites(benchmark::State& state)
{
    using namespace engine;
    Director& director = Director::shared();
    director.reset();
    engine_test::NullRenderer renderer;
    director.setRenderer(&renderer);
    registerFrames();
    registerArmature();

    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.mainLoop();
    Node* armatures = Node::create();
    Node* sprites = Node::create();
    scene->addChild(armatures);
    scene->addChild(sprites);
    for (int i = 0; i < kArmatures; ++i) {
        Armature* armature = Armature::create("bench");
        armature->setPosition(static_cast<float>(40 + (i % 10) * 90), static_cast<float>(80 + (i / 10) * 90));
        armature->getAnimation()->play("walk");
        armature->getAnimation()->setSpeedScale(0.5f + 0.1f * static_cast<float>(i % 7));
        armatures->addChild(armature);
    }
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frameName(i % kBones));
        sprite->setPosition(static_cast<float>(20 + (i % 30) * 30), static_cast<float>(20 + (i / 30) * 30));
        auto* there = MoveBy::create(1.f, Vec2(40, 10));
        auto* back = MoveBy::create(1.f, Vec2(-40, -10));
        sprite->runAction(RepeatForever::create(Sequence::create(there, back)));
        sprites->addChild(sprite);
    }
    director.mainLoop();

    double boneNs = 0, spriteNs = 0;
    unsigned int boneQuads = 0, spriteQuads = 0;
    for (auto _ : state) {
        setGroupRunning(sprites, false);
        setGroupRunning(armatures, true);
        director.mainLoop();
        boneNs += timeFrames(director);
        boneQuads = renderer.getLastFrameStats().quads;

        setGroupRunning(armatures, false);
        setGroupRunning(sprites, true);
        director.mainLoop();
        spriteNs += timeFrames(director);
        spriteQuads = renderer.getLastFrameStats().quads;
    }
    benchmark::DoNotOptimize(renderer.checksum());
    const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    state.counters["bone_ns"] = boneNs / (frames * kArmatures * kBones);
    state.counters["sprite_ns"] = spriteNs / (frames * kSprites);
    state.counters["ratio"] = spriteNs > 0 ? boneNs / spriteNs : 0.0;
    state.counters["bone_quads"] = boneQuads;
    state.counters["sprite_quads"] = spriteQuads;

    director.reset();
    director.setRenderer(nullptr);
    ArmatureDataManager::shared().removeAll();
    SpriteFrameCache::shared().removeSpriteFrames();
    AutoreleasePool::current().drain();
}

}  // namespace

BENCHMARK(BM_ArmatureBonesAgainstSprites)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
