#pragma once

// What the battle benchmarks share: the build's content pack, a scratch profile directory, the
// renderer they draw with (headless, or a hidden window's accelerated renderer), the game loaded
// and unloaded around a run, and made-up fingers.

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"

#include <benchmark/benchmark.h>

struct SDL_Window;
namespace engine {
class Node;
class SdlRenderer;
class Touch;
}  // namespace engine

namespace benchsupport {

constexpr int kWidth = 960;
constexpr int kHeight = 640;

// The pack the build tree generates.
std::string contentDir();
// True, with the benchmark stopped by a line saying how to build the pack, when there is none.
bool packMissing(benchmark::State& state);

// A fresh directory under /tmp, removed with everything in it when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    // With a trailing slash; empty when none could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The engine quiet and empty at the design size, drawing nowhere; the files pointed at the pack
// and at `writable`.
void resetEngine(const std::string& writable);
// After the director has let the scene go: every table, resource list and cache the game filled.
void unloadGame();
// The engine's log back and the design size forgotten.
void releaseEngine();

class BenchRenderer {
public:
    BenchRenderer() = default;
    ~BenchRenderer();
    BenchRenderer(const BenchRenderer&) = delete;
    BenchRenderer& operator=(const BenchRenderer&) = delete;

    // False when no renderer of the kind is available (no display for an accelerated one).
    bool open(bool accelerated);
    void close();
    engine::SdlRenderer* get() const { return renderer_.get(); }
    // On a GPU the frame is only done when a pixel of it can be read back.
    void finish() const;

private:
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

// A touch with `id` on the centre of `node`.
engine::RefPtr<engine::Touch> fingerOn(int id, engine::Node* node);

}  // namespace benchsupport
