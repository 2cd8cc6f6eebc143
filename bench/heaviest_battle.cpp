// The heaviest battle frame of the default pack, through the whole engine: the pack's largest
// wave all in view at once, the largest boss, the snow storm on every monster and the plane's
// single-colour world, with two fingers mixing. Each frame (input, logic, scene drawing) runs next
// to the engine's bare draw of the very same sprites (the frame's draw calls recorded and played
// back straight into the renderer, no scene graph, no game) in the same run: the difference is
// the game's overhead. Headless (software) always; on the accelerated renderer where a display is
// available. Goals: the frame under 4 ms on the accelerated renderer, the overhead under 10 % of it.
//
// A second benchmark plays the whole game with the built-in player from the start-up scenes on,
// without a renderer, as the logic-only soak does, and prints its frames per second against real
// time (goal: more than 20,000 frames per second, 300x real time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/BattleBench.h"
#include "battle/BossSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "battle/PlaneSprite.h"
#include "battle/VirtualKeySprite.h"
#include "data/Boss.h"
#include "data/Color.h"
#include "data/GameData.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "data/Prop.h"
#include "data/Wave.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "mi/MIResource.h"
#include "mi/util/Random.h"
#include "platform/AppDelegate.h"
#include "platform/autoplay/AutoPlayer.h"
#include "ui/DialogBoxPopupLayer.h"

namespace {

using benchsupport::kHeight;
using benchsupport::kWidth;
constexpr long kSoakFrameLimit = 5L * 60L * 60L * 60L;

// Passes everything on to the real renderer and, while recording, keeps the frame's draw calls
// so that they can be played back alone: the bare draw of the same sprites.
class RecordingRenderer : public engine::Renderer {
public:
    explicit RecordingRenderer(engine::Renderer& target) : target_(target) {}

    void startRecording()
    {
        commands_.clear();
        quads_.clear();
        vertices_.clear();
        indices_.clear();
        recording_ = true;
    }
    void stopRecording() { recording_ = false; }
    std::size_t recordedCalls() const { return commands_.size(); }

    // One frame of nothing but the recorded calls.
    void playBack()
    {
        target_.beginFrame();
        target_.clear(engine::Color4B(0, 0, 0, 255));
        for (const Command& c : commands_) {
            switch (c.kind) {
                case Command::Blend: target_.setBlendFunc(c.blend); break;
                case Command::PushScissor: target_.pushScissor(c.rect); break;
                case Command::PopScissor: target_.popScissor(); break;
                case Command::Quads: target_.drawQuads(c.texture.get(), &quads_[c.first], c.count, c.transform); break;
                case Command::Triangles:
                    target_.drawTriangles(c.texture.get(), &vertices_[c.first], c.count, &indices_[c.firstIndex],
                                          c.indexCount, c.transform);
                    break;
                case Command::PushOrbit: target_.pushOrbit(c.orbit); break;
                case Command::PopOrbit: target_.popOrbit(); break;
            }
        }
        target_.endFrame();
    }

    void beginFrame() override { target_.beginFrame(); }
    void endFrame() override { target_.endFrame(); }
    void clear(engine::Color4B color) override { target_.clear(color); }
    void setBlendFunc(engine::BlendFunc blend) override
    {
        if (recording_) commands_.emplace_back(command(Command::Blend)).blend = blend;
        target_.setBlendFunc(blend);
    }
    engine::BlendFunc getBlendFunc() const override { return target_.getBlendFunc(); }
    void pushScissor(const engine::Rect& points) override
    {
        if (recording_) commands_.emplace_back(command(Command::PushScissor)).rect = points;
        target_.pushScissor(points);
    }
    void popScissor() override
    {
        if (recording_) commands_.push_back(command(Command::PopScissor));
        target_.popScissor();
    }
    bool isScissorEnabled() const override { return target_.isScissorEnabled(); }
    void drawQuads(engine::Texture2D* texture, const engine::Quad* quads, std::size_t count,
                   const engine::AffineTransform& toWorld) override
    {
        if (recording_) {
            Command c = command(Command::Quads);
            c.texture.reset(texture);
            c.first = quads_.size();
            c.count = count;
            c.transform = toWorld;
            quads_.insert(quads_.end(), quads, quads + count);
            commands_.push_back(std::move(c));
        }
        target_.drawQuads(texture, quads, count, toWorld);
    }
    void drawTriangles(engine::Texture2D* texture, const engine::QuadVertex* vertices, std::size_t vertexCount,
                       const int* indices, std::size_t indexCount, const engine::AffineTransform& toWorld) override
    {
        if (recording_) {
            Command c = command(Command::Triangles);
            c.texture.reset(texture);
            c.first = vertices_.size();
            c.count = vertexCount;
            c.firstIndex = indices_.size();
            c.indexCount = indexCount;
            c.transform = toWorld;
            vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
            indices_.insert(indices_.end(), indices, indices + indexCount);
            commands_.push_back(std::move(c));
        }
        target_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, toWorld);
    }
    void pushOrbit(const engine::OrbitView& view) override
    {
        if (recording_) commands_.emplace_back(command(Command::PushOrbit)).orbit = view;
        target_.pushOrbit(view);
    }
    void popOrbit() override
    {
        if (recording_) commands_.push_back(command(Command::PopOrbit));
        target_.popOrbit();
    }
    bool saveScreenshot(const std::string& path) override { return target_.saveScreenshot(path); }
    void requestScreenshot(const std::string& path) override { target_.requestScreenshot(path); }
    engine::Size getFrameSize() const override { return target_.getFrameSize(); }
    engine::Size getDesignSize() const override { return target_.getDesignSize(); }
    const engine::RenderStats& getLastFrameStats() const override { return target_.getLastFrameStats(); }

private:
    struct Command {
        enum Kind { Blend, PushScissor, PopScissor, Quads, Triangles, PushOrbit, PopOrbit } kind = Blend;
        engine::BlendFunc blend{};
        engine::Rect rect;
        engine::RefPtr<engine::Texture2D> texture;
        std::size_t first = 0, count = 0, firstIndex = 0, indexCount = 0;
        engine::AffineTransform transform;
        engine::OrbitView orbit{};
    };
    static Command command(Command::Kind kind)
    {
        Command c;
        c.kind = kind;
        return c;
    }

    engine::Renderer& target_;
    bool recording_ = false;
    std::vector<Command> commands_;
    std::vector<engine::Quad> quads_;
    std::vector<engine::QuadVertex> vertices_;
    std::vector<int> indices_;
};

// The wave of the default pack with the most monsters, and its level.
bool largestWave(int& levelId, int& waveIndex, int& monsters)
{
    monsters = 0;
    if (!Level::s_pLevelArray) return false;
    for (engine::Ref* item : *Level::s_pLevelArray) {
        auto* level = static_cast<Level*>(item);
        engine::Array* waves = level->getWavesArray();
        for (std::size_t w = 0; waves && w < waves->count(); ++w) {
            const int count = static_cast<Wave*>(waves->objectAtIndex(w))->getMonsterNum();
            if (count > monsters) {
                monsters = count;
                levelId = level->getId();
                waveIndex = static_cast<int>(w);
            }
        }
    }
    return monsters > 0;
}

class HeaviestField {
public:
    explicit HeaviestField(bool accelerated)
    {
        benchsupport::resetEngine(writable_.path());
        engine::Director& director = engine::Director::shared();
        if (!renderer_.open(accelerated)) return;
        recorder_ = std::make_unique<RecordingRenderer>(*renderer_.get());
        Random::seed(7);
        MIResource::initStatic();
        GameData::initAll();
        if (!largestWave(levelId_, wave_, monsters_)) return;
        Level* level = Level::getLevelById(levelId_);
        Profile* profile = Profile::sharedProfile();
        profile->setDeblockingColorNum(level->getDeblockingColorNum());
        Color::classifyColor();
        for (int i = 0; i < levelId_; ++i) Profile::s_levelsState[i] = 2;
        Profile::s_levelsState[levelId_] = 1;
        // The single-colour world: plane 1, with energy to spend again and again.
        Profile::s_planeLevel[1] = 1;
        Profile::s_planeEnergy[1] = Profile::kMaxPlaneEnergy;
        profile->setCurrentEquipedPlane(1);

        battle_ = GameMainLayer::create(level, false);
        if (!battle_) return;
        battle_->setCurrentWave(wave_);
        director.setRenderer(nullptr);
        director.runWithScene(battle_->createScene());
        if (!fillTheField()) return;
        startEffects();
        light_ = benchsupport::fingerOn(1, battle_->getKey(GameMainLayer::kTagLightKey));
        red_ = benchsupport::fingerOn(2, battle_->getKey(GameMainLayer::kTagRedKey));
        held_ = {light_.get(), red_.get()};
        director.getTouchDispatcher()->touchesBegan(held_);
        director.setRenderer(recorder_.get());
        record();
        ready_ = recorder_->recordedCalls() > 0;
    }

    ~HeaviestField()
    {
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        engine::AutoreleasePool::current().drain();
        light_ = red_ = nullptr;
        recorder_.reset();
        benchsupport::unloadGame();
        renderer_.close();
        benchsupport::releaseEngine();
    }

    bool ready() const { return ready_; }
    std::size_t monstersInView() const { return battle_->getMonsterInViewArray()->count(); }
    int monstersOfTheWave() const { return monsters_; }
    int level() const { return levelId_; }
    unsigned drawCalls() const { return renderer_.get()->getLastFrameStats().drawCalls; }
    unsigned quads() const { return renderer_.get()->getLastFrameStats().quads; }

    // Input, logic and drawing through the scene graph.
    void fullFrame()
    {
        keepTheFieldFull();
        engine::Director::shared().getTouchDispatcher()->touchesMoved(held_);
        engine::Director::shared().mainLoop();
        renderer_.finish();
    }

    // The same sprites drawn straight from the recorded calls.
    void bareDraw()
    {
        recorder_->playBack();
        renderer_.finish();
    }

    // A fresh recording of the current frame, outside the timed frames.
    void record()
    {
        recorder_->startRecording();
        engine::Director::shared().mainLoop();
        recorder_->stopRecording();
    }

private:
    // Every monster of the wave spawned and spread over the field, walking too slowly to reach
    // the turret; the story lines before the wave answered.
    bool fillTheField()
    {
        engine::Director& director = engine::Director::shared();
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (battle_->getDialogsBoxLayer()) battle_->answerDiaOrShowPause();
            holdEveryone();
            director.mainLoop();
            if (battle_->getSpawnedMonsterCount() >= monsters_ &&
                static_cast<int>(battle_->getMonsterInViewArray()->count()) >= monsters_)
                break;
            // The ones spawned so far walk in at once.
            spreadOver(battle_->getMonstersNotInViewArray(), 0.97f, 0.99f);
        }
        if (static_cast<int>(battle_->getMonsterInViewArray()->count()) < monsters_) return false;
        spreadOver(battle_->getMonsterInViewArray(), 0.45f, 0.98f);
        return true;
    }

    void spreadOver(engine::Array* list, float from, float to)
    {
        if (!list) return;
        const std::size_t n = list->count();
        std::size_t i = 0;
        for (engine::Ref* item : *list) {
            auto* monster = static_cast<MonsterSprite*>(item);
            const float t = n > 1 ? static_cast<float>(i++) / static_cast<float>(n - 1) : 0.f;
            monster->setPositionX((from + (to - from) * t) * kWidth);
        }
    }

    void holdEveryone()
    {
        for (engine::Array* list : {battle_->getMonsterInViewArray(), battle_->getMonstersNotInViewArray()}) {
            for (engine::Ref* item : *list) {
                auto* monster = static_cast<MonsterSprite*>(item);
                monster->setSpeed(1e-7f);
                monster->setInitialSpeed(1e-7f);
            }
        }
    }

    // The largest boss, the storm and the plane's skill.
    void startEffects()
    {
        const auto record = engine::RefPtr<Boss>::adopt(new Boss(1));
        const float width = 0.3f;
        const float height = width * 207.f / 253.f * kWidth / kHeight;
        boss_ = BossSprite::create(record.get(), 1e-6f, engine::Rect(0.75f, 0.3f + height / 2.f, width, height), battle_,
                                   battle_->getZOrder() + GameMainLayer::kZBoss);
        if (boss_) boss_->setTag(GameMainLayer::kTagBoss);
        if (Prop* storm = Prop::getPropAt(4)) battle_->showPropsEffect(storm);
        if (PlaneSprite* plane = battle_->getPlaneSprite()) plane->showSkill();
        for (int i = 0; i < 3; ++i) engine::Director::shared().mainLoop();
    }

    // The storm and the skill run again when they end; the monsters stay where they are.
    void keepTheFieldFull()
    {
        holdEveryone();
        if (!battle_->isPropsUsed(5)) {
            if (Prop* storm = Prop::getPropAt(4)) battle_->showPropsEffect(storm);
        }
        PlaneSprite* plane = battle_->getPlaneSprite();
        if (plane && !plane->getIsShowingSkill()) {
            Profile::s_planeEnergy[1] = Profile::kMaxPlaneEnergy;
            plane->showSkill();
        }
    }

    benchsupport::ScratchDirectory writable_;
    benchsupport::BenchRenderer renderer_;
    std::unique_ptr<RecordingRenderer> recorder_;
    GameMainLayer* battle_ = nullptr;  // held by the running scene
    BossSprite* boss_ = nullptr;       // a child of the battle
    engine::RefPtr<engine::Touch> light_, red_;
    engine::TouchList held_;
    int levelId_ = -1;
    int wave_ = 0;
    int monsters_ = 0;
    bool ready_ = false;
};

void heaviestAgainstBareDraw(benchmark::State& state, bool accelerated)
{
    if (benchsupport::packMissing(state)) return;
    HeaviestField field(accelerated);
    if (!field.ready()) {
        state.SkipWithError(accelerated ? "no accelerated renderer here (no display)"
                                        : "the field could not be set up (content pack missing?)");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double frameSeconds = 0, bareSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        field.fullFrame();
        const auto t1 = Clock::now();
        field.bareDraw();
        const auto t2 = Clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        // The field changes a little (animations, the sweep of the effects): record it anew now
        // and then, outside the timed frames.
        if (++frames % 50 == 0) field.record();
    }
    if (frames <= 0) return;
    const double frameMs = frameSeconds / static_cast<double>(frames) * 1000;
    const double bareMs = bareSeconds / static_cast<double>(frames) * 1000;
    const double overhead = frameMs > 0 ? (frameMs - bareMs) / frameMs : 0;
    state.counters["frame_ms"] = frameMs;
    state.counters["bare_draw_ms"] = bareMs;
    state.counters["overhead"] = overhead;
    std::printf("%s: heaviest frame %.3f ms (goal < 4 ms accelerated), bare draw of the same sprites %.3f ms, "
                "game overhead %.1f %% of the frame (goal < 10 %%); level %d, %zu of %d monsters in view, boss, "
                "storm, plane skill; %u draw calls, %u quads\n",
                accelerated ? "accelerated" : "headless", frameMs, bareMs, overhead * 100, field.level(),
                field.monstersInView(), field.monstersOfTheWave(), field.drawCalls(), field.quads());
}

void BM_HeaviestFrameHeadless(benchmark::State& state)
{
    heaviestAgainstBareDraw(state, false);
}

void BM_HeaviestFrameAccelerated(benchmark::State& state)
{
    heaviestAgainstBareDraw(state, true);
}

// The built-in player from the start-up scenes on, logic only: the soak's frame rate against the
// real time of 60 frames per second.
void BM_LogicOnlySoak(benchmark::State& state)
{
    if (benchsupport::packMissing(state)) return;
    const benchsupport::ScratchDirectory writable;
    benchsupport::resetEngine(writable.path());
    engine::Director& director = engine::Director::shared();
    long frames = 0;
    double seconds = 0;
    {
        GameMainLayer::registerBattleScene();
        AppDelegate app;
        Random::seed(1);
        if (!app.applicationDidFinishLaunching()) {
            state.SkipWithError("the game could not start (content pack missing?)");
        } else {
            autoplay::AutoPlayer player;
            const auto start = std::chrono::steady_clock::now();
            for (auto _ : state) {
                // One iteration: the whole game (at most five hours of game time).
                while (!player.isDone() && frames < kSoakFrameLimit) {
                    player.tick();
                    director.mainLoop();
                    ++frames;
                }
            }
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (player.isDone()) {
                std::printf("logic-only soak: %ld frames (%.1f minutes of game time, %d levels won) in %.2f s: "
                            "%.0f frames per second = %.0fx real time (goal > 20,000 and 300x)\n",
                            frames, static_cast<double>(frames) / 3600.0, player.levelsWon(), seconds,
                            seconds > 0 ? static_cast<double>(frames) / seconds : 0.0,
                            seconds > 0 ? static_cast<double>(frames) / seconds / 60.0 : 0.0);
            } else {
                // A rate over a game not played through measures something else; none is given.
                std::printf("logic-only soak: %ld frames (%.1f minutes of game time), %d levels won: the game was "
                            "not won, so no frame rate\n",
                            frames, static_cast<double>(frames) / 3600.0, player.levelsWon());
                state.SkipWithError("the built-in player did not win every level");
                seconds = 0;
            }
        }
        director.end();
        director.mainLoop();
    }
    state.counters["frames_per_second"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
    benchsupport::releaseEngine();
}

BENCHMARK(BM_HeaviestFrameHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaviestFrameAccelerated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogicOnlySoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
