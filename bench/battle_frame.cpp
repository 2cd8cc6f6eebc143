// One battle frame with 40 monsters in view: input (two held fingers mixing, a shot every tenth
// frame), the battle's logic (monsters, turret, head-up display, armatures, actions) and the
// drawing, against the same frame with the logic skipped (drawing only), alternating in one run.
// A third frame runs input and logic without a renderer, which measures the logic on its own
// (the difference of the first two drowns in the drawing's noise). Prints the frame times and
// the logic's share (goal: under 5 %, and the whole frame under 4 ms on the accelerated renderer
// where a display is available).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "support/BattleBench.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "battle/VirtualKeySprite.h"
#include "data/Color.h"
#include "data/Dialog.h"
#include "data/GameData.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/platform/Director.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "mi/MIResource.h"
#include "mi/util/Random.h"

namespace {

using benchsupport::kWidth;
constexpr int kMonsters = 40;

// One wave of 40 red monsters, spawned one per frame.
std::string levelTable()
{
    return "<levels version=\"1\"><level id=\"0\" name=\"Bench\" description=\"Bench\" level_logo=\"l.png\""
           " deblocking_color_num=\"1\" prop_drop_pro=\"0\" prop_1=\"0.2\" prop_2=\"0.2\" prop_3=\"0.2\""
           " prop_4=\"0.2\" prop_5=\"0.2\"><wave id=\"0\" level_id=\"0\" monster_num=\"40\""
           " monster_speed=\"0.004\" monster_speed_var=\"0\" monster_create_space=\"0.0\""
           " monster_num_type_single=\"40\" monster_num_type_double_single=\"0\""
           " monster_num_type_double_double=\"0\" monster_num_type_three_single=\"0\""
           " monster_num_type_three_double=\"0\" bigger_monster_num_type_single=\"0\""
           " bigger_monster_num_type_double_single=\"0\" bigger_monster_num_type_double_double=\"0\""
           " bigger_monster_num_type_three_single=\"0\" bigger_monster_num_type_three_double=\"0\""
           " hostage_speed=\"0.001\" hostage_speed_var=\"0\" hostage_create_space=\"0\" primary_hostage_num=\"0\""
           " discolor_hostage_num=\"0\" boss_id=\"-1\" boss_speed=\"0\" boss_create_time=\"0\" choas_type=\"0\""
           " choas_duation_time=\"0\"/></level></levels>";
}

class Stage {
public:
    explicit Stage(bool accelerated)
    {
        benchsupport::resetEngine(writable_.path());
        if (!renderer_.open(accelerated)) return;
        engine::Director& director = engine::Director::shared();
        director.setRenderer(renderer_.get());
        Random::seed(7);
        MIResource::initStatic();
        GameData::initAll();
        Profile::sharedProfile()->setDeblockingColorNum(1);
        // Played before: a first play of level 0 opens with its tutorial pictures.
        Profile::s_levelsState[0] = 1;
        Color::classifyColor();
        // The bench's own level, without the pack's story lines (they would hold the wave back).
        if (!Dialog::initFromData("<dialogs></dialogs>", true) || !Level::initFromData(levelTable(), true)) return;

        battle_ = GameMainLayer::create(Level::getLevelById(0), false);
        if (!battle_) return;
        director.runWithScene(battle_->createScene());
        for (int i = 0; i < 600 && battle_->getMonsterInViewArray()->count() < kMonsters; ++i) director.mainLoop();
        if (battle_->getMonsterInViewArray()->count() < kMonsters) return;
        // Spread out over the field, walking too slowly to reach the turret during the run.
        int i = 0;
        for (engine::Ref* item : *battle_->getMonsterInViewArray()) {
            auto* monster = static_cast<MonsterSprite*>(item);
            monster->setPositionX((0.45f + 0.53f * static_cast<float>(i++) / kMonsters) * kWidth);
            monster->setSpeed(1e-7f);
        }
        light_ = benchsupport::fingerOn(1, battle_->getKey(GameMainLayer::kTagLightKey));
        blue_ = benchsupport::fingerOn(2, battle_->getKey(GameMainLayer::kTagBlueKey));
        fire_ = benchsupport::fingerOn(3, battle_->getFireKeyInside());
        auto* dispatcher = director.getTouchDispatcher();
        dispatcher->touchesBegan({light_.get(), blue_.get()});
        held_ = {light_.get(), blue_.get()};
        fireList_ = {fire_.get()};
        ready_ = true;
    }

    ~Stage()
    {
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        engine::AutoreleasePool::current().drain();
        light_ = blue_ = fire_ = nullptr;
        benchsupport::unloadGame();
        renderer_.close();
        benchsupport::releaseEngine();
    }

    bool ready() const { return ready_; }
    std::size_t monstersInView() const { return battle_ ? battle_->getMonsterInViewArray()->count() : 0; }

    // Input, logic and drawing.
    void battleFrame()
    {
        input();
        engine::Director::shared().mainLoop();
        renderer_.finish();
    }

    // Input and logic, nothing drawn.
    void logicOnlyFrame()
    {
        engine::Director& director = engine::Director::shared();
        director.setRenderer(nullptr);
        input();
        director.mainLoop();
        director.setRenderer(renderer_.get());
    }

    // The same frame drawn with every schedule and action frozen.
    void drawingOnlyFrame()
    {
        engine::Director& director = engine::Director::shared();
        director.pause();
        director.mainLoop();
        director.resume();
        renderer_.finish();
    }

private:
    void input()
    {
        auto* dispatcher = engine::Director::shared().getTouchDispatcher();
        dispatcher->touchesMoved(held_);
        if (++frame_ % 10 == 0) {
            // A shot of blue, which no monster wears: a miss, so the field stays full.
            dispatcher->touchesBegan(fireList_);
            dispatcher->touchesEnded(fireList_);
        }
    }

    benchsupport::ScratchDirectory writable_;
    benchsupport::BenchRenderer renderer_;
    GameMainLayer* battle_ = nullptr;  // held by the running scene
    engine::RefPtr<engine::Touch> light_, blue_, fire_;
    engine::TouchList held_;
    engine::TouchList fireList_;
    unsigned frame_ = 0;
    bool ready_ = false;
};

void battleAgainstDrawing(benchmark::State& state, bool accelerated)
{
    if (benchsupport::packMissing(state)) return;
    Stage stage(accelerated);
    if (!stage.ready()) {
        state.SkipWithError(accelerated ? "no accelerated renderer here (no display)"
                                        : "the battle could not be set up (content pack missing?)");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double battleSeconds = 0, drawingSeconds = 0, logicSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        stage.battleFrame();
        auto t1 = Clock::now();
        stage.drawingOnlyFrame();
        auto t2 = Clock::now();
        stage.logicOnlyFrame();
        auto t3 = Clock::now();
        battleSeconds += std::chrono::duration<double>(t1 - t0).count();
        drawingSeconds += std::chrono::duration<double>(t2 - t1).count();
        logicSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double frames = static_cast<double>(state.iterations());
    if (frames <= 0) return;
    const double battleMs = battleSeconds / frames * 1000, drawingMs = drawingSeconds / frames * 1000;
    const double logicMs = logicSeconds / frames * 1000;
    const double share = battleMs > 0 ? logicMs / battleMs : 0;
    state.counters["frame_ms"] = battleMs;
    state.counters["drawing_ms"] = drawingMs;
    state.counters["logic_ms"] = logicMs;
    state.counters["logic_share"] = share;
    std::printf("%s: battle frame %.3f ms, drawing only %.3f ms, logic only %.3f ms = %.2f %% of the frame "
                "(goal < 5 %%%s); %zu monsters in view\n",
                accelerated ? "accelerated" : "headless", battleMs, drawingMs, logicMs, share * 100,
                accelerated ? ", frame < 4 ms" : "", stage.monstersInView());
}

void BM_HeadlessBattleFrame(benchmark::State& state)
{
    battleAgainstDrawing(state, false);
}

void BM_AcceleratedBattleFrame(benchmark::State& state)
{
    battleAgainstDrawing(state, true);
}

BENCHMARK(BM_HeadlessBattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceleratedBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
