// Cost of stepping a tree of nodes with running actions through the scheduler and the action
// manager, against a plain loop doing the same arithmetic on a flat array, in the same run.
//
// Counters: engine_ns and plain_ns are nanoseconds per node-frame, ratio = engine / plain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kNodes = 5000;
constexpr int kGroups = 50;  // 50 parents of 99 children each, plus the parents themselves
constexpr int kFrames = 1000;
constexpr float kDt = 1.f / 60.f;
constexpr float kMoveDuration = 1.f;
constexpr float kTurnDuration = 2.f;
constexpr float kEpsilon = engine::Scheduler::kTimeEpsilon;

// One relative interval action in a repeat-forever loop, as plain data: the same steps as
// ActionInterval::step + RepeatForever::step (first step counts as 0, snap at the end, carry the
// overshoot into the next round).
struct PlainTrack {
    float start = 0.f;
    float elapsed = 0.f;
    bool firstTick = true;
};

inline float stepTrack(PlainTrack& track, float dt, float duration, float delta)
{
    if (track.firstTick) {
        track.firstTick = false;
        track.elapsed = 0.f;
    } else {
        track.elapsed += dt;
    }
    float t = track.elapsed + kEpsilon < duration ? track.elapsed / duration : 1.f;
    float value = track.start + delta * t;
    if (track.elapsed + kEpsilon >= duration) {
        float over = track.elapsed - duration;
        track.start = value;
        track.elapsed = 0.f;
        track.firstTick = false;
        if (over > 0.f) {
            track.elapsed = over;
            value = track.start + delta * (over / duration);
        }
    }
    return value;
}

struct PlainNode {
    float x = 0.f, y = 0.f, rotation = 0.f;
    bool dirty = false;
    PlainTrack move, turn;
};

double runPlain(std::vector<PlainNode>& nodes)
{
    auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        for (PlainNode& node : nodes) {
            node.x = stepTrack(node.move, kDt, kMoveDuration, 10.f);
            node.dirty = true;
            node.rotation = stepTrack(node.turn, kDt, kTurnDuration, 90.f);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(nodes.data());
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
}

double runEngine(engine::Scheduler& scheduler)
{
    auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) scheduler.update(kDt);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
}

void buildTree(engine::Scene* scene)
{
    using namespace engine;
    int made = 0;
    for (int g = 0; g < kGroups; ++g) {
        Node* parent = Node::create();
        scene->addChild(parent);
        ++made;
        for (int c = 0; c < kNodes / kGroups - 1; ++c, ++made) {
            Node* child = Node::create();
            parent->addChild(child, c % 3);
        }
    }
    for (Node* parent : scene->getChildren()) {
        for (Node* node : parent->getChildren()) {
            node->runAction(RepeatForever::create(MoveBy::create(kMoveDuration, {10, 0})));
            node->runAction(RepeatForever::create(RotateBy::create(kTurnDuration, 90.f)));
        }
        parent->runAction(RepeatForever::create(MoveBy::create(kMoveDuration, {10, 0})));
        parent->runAction(RepeatForever::create(RotateBy::create(kTurnDuration, 90.f)));
    }
    benchmark::DoNotOptimize(made);
}

void BM_NodeTreeActions(benchmark::State& state)
{
    engine::Director& director = engine::Director::shared();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    director.mainLoop();
    buildTree(scene);
    director.mainLoop();  // the first step of every action

    std::vector<PlainNode> plain(kNodes);
    double engineNs = 0, plainNs = 0;
    for (auto _ : state) {
        engineNs += runEngine(*director.getScheduler());
        plainNs += runPlain(plain);
    }
    const double nodeFrames = static_cast<double>(kNodes) * kFrames * static_cast<double>(state.iterations());
    state.counters["engine_ns"] = engineNs / nodeFrames;
    state.counters["plain_ns"] = plainNs / nodeFrames;
    state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0.0;
    director.reset();
    engine::AutoreleasePool::current().drain();
}

}  // namespace

BENCHMARK(BM_NodeTreeActions)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
