/*
 * Stands in for a drawing backend and keeps totals of the work handed to it. Draw calls add to
 * stats_ between beginFrame and endFrame, and getLastFrameStats returns the copy taken at
 * endFrame, so it describes the last finished frame and not the one in progress. The blend
 * function, scissor depth and checksum sit outside that cycle and carry over from frame to frame.
 */
#pragma once

#include "engine/render/Renderer.h"

namespace engine_test {

// A renderer that draws nothing and only counts what it is given, so measurements and
// allocation checks see the engine's own per-frame work and not a backend's.
class NullRenderer : public engine::Renderer {
public:
    void beginFrame() override { stats_ = {}; }
    void endFrame() override { last_ = stats_; }
    void clear(engine::Color4B) override {}
    void setBlendFunc(engine::BlendFunc blend) override { blend_ = blend; }
    engine::BlendFunc getBlendFunc() const override { return blend_; }
    // Scissors are tracked as a nesting depth and the rectangle is ignored: after two pushes and
    // one pop the depth is 1 and scissoring still counts as enabled.
    void pushScissor(const engine::Rect&) override { ++scissors_; }
    void popScissor() override { --scissors_; }
    bool isScissorEnabled() const override { return scissors_ > 0; }
    void drawQuads(engine::Texture2D*, const engine::Quad* quads, std::size_t count,
                   const engine::AffineTransform& toWorld) override
    {
        ++stats_.drawCalls;
        stats_.quads += static_cast<unsigned int>(count);
        // Two triangles per quad: a batch of 3 quads adds 1 draw call, 3 quads and 6 triangles.
        stats_.triangles += static_cast<unsigned int>(2 * count);
        // Read what was handed over, as a backend would.
        for (std::size_t i = 0; i < count; ++i) checksum_ += toWorld.apply(quads[i].tr.position).x;
    }
    void drawTriangles(engine::Texture2D*, const engine::QuadVertex*, std::size_t, const int*, std::size_t indexCount,
                       const engine::AffineTransform&) override
    {
        ++stats_.drawCalls;
        // Three indices make a triangle, so 12 indices add 4; the quad count is left alone.
        stats_.triangles += static_cast<unsigned int>(indexCount / 3);
    }
    void pushOrbit(const engine::OrbitView&) override {}
    void popOrbit() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    void requestScreenshot(const std::string&) override {}
    engine::Size getFrameSize() const override { return {960, 640}; }
    engine::Size getDesignSize() const override { return {960, 640}; }
    const engine::RenderStats& getLastFrameStats() const override { return last_; }

    // Running sum since construction, which beginFrame does not reset.
    double checksum() const { return checksum_; }

private:
    engine::BlendFunc blend_;
    int scissors_ = 0;
    engine::RenderStats stats_;
    engine::RenderStats last_;
    double checksum_ = 0;
};

}  // namespace engine_test
