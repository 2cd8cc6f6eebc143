// 1,000 tinted 96x120 sprites of one texture per frame: through the engine (nodes, director,
// renderer) against the same quads handed straight to SDL_RenderGeometry, on the same backend in
// the same run. Prints both frame times and their ratio (goal: the engine within 1.15x).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr float kSpriteW = 96;
constexpr float kSpriteH = 120;

// Both paths draw from the same list. y counts up from the bottom edge, and directFrame flips it
// for SDL.
struct Placement {
    float x, y;  // centre, points
    SDL_Color tint;
};

// A fixed seed and a small generator give the same layout on every run, so results can be
// compared. Each draw is 16 bits of the state: the first is 56342, and 56342 % 960 puts the first
// sprite at x = 662.
std::vector<Placement> placements()
{
    std::vector<Placement> out;
    unsigned int seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xffff;
    };
    for (int i = 0; i < kSprites; ++i) {
        Placement p;
        p.x = static_cast<float>(next() % kWidth);
        p.y = static_cast<float>(next() % kHeight);
        // Braced initialisers are evaluated left to right, so the draws reach red, green and blue
        // in a fixed order. The casts keep the low byte of each, and the tint is opaque.
        p.tint = SDL_Color{static_cast<Uint8>(next()), static_cast<Uint8>(next()), static_cast<Uint8>(next()), 255};
        out.push_back(p);
    }
    return out;
}

// Draws a white, opaque border 4 pixels wide around a grey, partly transparent pattern, so most of
// the sprite really needs blending.
SDL_Surface* spriteImage()
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kSpriteW), static_cast<int>(kSpriteH), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which may be larger than the width times 4.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            bool edge = x < 4 || y < 4 || x >= s->w - 4 || y >= s->h - 4;
            // Inner greys stay within 128 to 255: x = 60, y = 70 gives 128 + 130 % 128 = 130.
            Uint8 v = static_cast<Uint8>(edge ? 255 : 128 + (x + y) % 128);
            row[x * 4 + 0] = v;
            row[x * 4 + 1] = v;
            row[x * 4 + 2] = v;
            row[x * 4 + 3] = edge ? 255 : 220;
        }
    }
    return s;
}

// One backend with the scene built on it and the direct path's own copy of the texture.
class Stage {
public:
    // Any early return leaves at least one of the members that ready() checks null, and the
    // destructor copes with a half-built stage. Callers must test ready() before drawing a frame.
    explicit Stage(bool accelerated)
    {
        engine::Director& director = engine::Director::shared();
        director.reset();
        engine::GLView::shared().setDesignResolutionSize({kWidth, kHeight});
        director.setWinSize({kWidth, kHeight});
        if (accelerated) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
            // Set only once the subsystem is up, so the destructor's quit matches a successful
            // init.
            video_ = true;
            window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
            if (!window_) return;
            SDL_Renderer* native = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (!native) return;
            renderer_ = std::make_unique<engine::SdlRenderer>(native, nullptr);
            // SDL can hand back a software renderer here. Dropping it makes ready() false, so
            // software timings are not reported as accelerated.
            if (renderer_->isSoftware()) {
                renderer_.reset();
                return;
            }
        } else {
            renderer_ = engine::createHeadlessRenderer(kWidth, kHeight);
        }
        if (!renderer_) return;
        // The director gets a plain pointer while the stage keeps ownership, which is why the
        // destructor clears it before freeing the renderer.
        director.setRenderer(renderer_.get());
        SDL_Surface* image = spriteImage();
        // Made from the same surface as the engine's texture, so both paths sample the same
        // pixels. Blending and linear filtering are set explicitly for this copy.
        direct_ = SDL_CreateTextureFromSurface(renderer_->getSdlRenderer(), image);
        SDL_SetTextureBlendMode(direct_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(direct_, SDL_ScaleModeLinear);
        texture_.reset(engine::Texture2D::createWithSurface(image));
        placements_ = placements();
        engine::Scene* scene = engine::Scene::create();
        for (const Placement& p : placements_) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture_.get());
            sprite->setPosition(p.x, p.y);
            sprite->setColor(engine::Color3B(p.tint.r, p.tint.g, p.tint.b));
            scene->addChild(sprite);
        }
        director.runWithScene(scene);
        // Runs one frame with the new scene here, before any timing starts.
        director.mainLoop();
        // Room for 4,000 vertices and 6,000 indices. clear() keeps the capacity, so directFrame
        // does not allocate while it is timed.
        vertices_.reserve(kSprites * 4);
        indices_.reserve(kSprites * 6);
    }

    // The order matters. The director lets go of the scene and the pool is drained before the
    // stage drops its texture reference; the textures go before the renderer that made them, the
    // renderer before its window, and the video subsystem last.
    ~Stage()
    {
        engine::Director& director = engine::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        engine::AutoreleasePool::current().drain();
        texture_ = nullptr;
        if (direct_) SDL_DestroyTexture(direct_);
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::GLView::shared().reset();
    }

    bool ready() const { return renderer_ && direct_ && texture_; }

    void engineFrame()
    {
        engine::Director::shared().mainLoop();
        finish();
    }

    // What a hand-written loop would do: clear, four corners per sprite, one submission.
    void directFrame()
    {
        SDL_Renderer* r = renderer_->getSdlRenderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        vertices_.clear();
        indices_.clear();
        for (const Placement& p : placements_) {
            float x0 = p.x - kSpriteW / 2, x1 = p.x + kSpriteW / 2;
            // Flips the y axis, as SDL counts down from the top. A centre at y = 100 spans 40 to
            // 160 from the bottom, which becomes y0 = 480 and y1 = 600.
            float y0 = kHeight - (p.y + kSpriteH / 2), y1 = kHeight - (p.y - kSpriteH / 2);
            int base = static_cast<int>(vertices_.size());
            vertices_.push_back(SDL_Vertex{{x0, y0}, p.tint, {0, 0}});
            vertices_.push_back(SDL_Vertex{{x0, y1}, p.tint, {0, 1}});
            vertices_.push_back(SDL_Vertex{{x1, y0}, p.tint, {1, 0}});
            vertices_.push_back(SDL_Vertex{{x1, y1}, p.tint, {1, 1}});
            // The corners are pushed as top left, bottom left, top right, bottom right. The two
            // triangles share the diagonal from bottom left to top right: with base 4 they are 4,
            // 5, 6 and 6, 5, 7.
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        SDL_RenderGeometry(r, direct_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        // With no window there is nothing to present, but SDL queues its draw calls, so the flush
        // makes the drawing happen inside the timed span.
        if (window_) SDL_RenderPresent(r);
        else SDL_RenderFlush(r);
        finish();
    }

private:
    // On a GPU the frame is only done when a pixel of it can be read back.
    void finish()
    {
        // Only the accelerated stage has a window, so this also tells the two backends apart.
        // engineFrame and directFrame both end here, so each pays the same readback cost.
        if (!window_) return;
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_->getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    bool video_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::RefPtr<engine::Texture2D> texture_;
    SDL_Texture* direct_ = nullptr;
    std::vector<Placement> placements_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Each iteration draws one frame by each path, so the time the library itself reports covers the
// pair. The counters hold the separate figures, taken from the clock readings between the frames.
void engineAgainstDirect(benchmark::State& state, bool accelerated)
{
    Stage stage(accelerated);
    if (!stage.ready()) {
        state.SkipWithError(accelerated ? "no accelerated renderer here (no display)" : "no software renderer");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double directSeconds = 0, engineSeconds = 0;
    for (auto _ : state) {
        // Alternating frames, so both paths see the same machine load.
        auto t0 = Clock::now();
        stage.directFrame();
        auto t1 = Clock::now();
        stage.engineFrame();
        auto t2 = Clock::now();
        directSeconds += std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double frames = static_cast<double>(state.iterations());
    // Avoids dividing by zero when no iteration ran.
    if (frames <= 0) return;
    double directMs = directSeconds / frames * 1000, engineMs = engineSeconds / frames * 1000;
    state.counters["direct_ms"] = directMs;
    state.counters["engine_ms"] = engineMs;
    state.counters["ratio"] = directMs > 0 ? engineMs / directMs : 0;
    // The library may call the benchmark again with more iterations, so this line can appear more
    // than once; the longest run gives the steadiest figures.
    std::printf("%s: direct %.3f ms/frame, engine %.3f ms/frame, ratio %.3f (goal <= 1.15)\n",
                accelerated ? "accelerated" : "headless", directMs, engineMs, directMs > 0 ? engineMs / directMs : 0);
}

void BM_HeadlessEngineVsDirect(benchmark::State& state)
{
    engineAgainstDirect(state, false);
}

void BM_AcceleratedEngineVsDirect(benchmark::State& state)
{
    engineAgainstDirect(state, true);
}

BENCHMARK(BM_HeadlessEngineVsDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceleratedEngineVsDirect)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
