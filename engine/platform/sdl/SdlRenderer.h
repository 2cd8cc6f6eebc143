#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The renderer on top of an SDL_Renderer: the window's accelerated one, or the software one
// drawing into an off-screen surface. Both take the same path, so what a test sees is what the
// player sees.
class SdlRenderer : public Renderer, public TextureUploader {
public:
    // Takes over `renderer` and `target` (the off-screen surface, or null for a window).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void clear(Color4B color) override;
    void setBlendFunc(BlendFunc blend) override;
    BlendFunc getBlendFunc() const override { return blend_; }
    void pushScissor(const Rect& points) override;
    void popScissor() override;
    bool isScissorEnabled() const override { return !scissors_.empty(); }
    void drawQuads(Texture2D* texture, const Quad* quads, std::size_t count,
                   const AffineTransform& toWorld) override;
    void drawTriangles(Texture2D* texture, const QuadVertex* vertices, std::size_t vertexCount, const int* indices,
                       std::size_t indexCount, const AffineTransform& toWorld) override;
    void pushOrbit(const OrbitView& view) override;
    void popOrbit() override;
    bool saveScreenshot(const std::string& path) override;
    void requestScreenshot(const std::string& path) override { pendingScreenshot_ = path; }
    // Whether the last requested screenshot was written whole.
    bool lastScreenshotSaved() const { return lastScreenshotSaved_; }
    Size getFrameSize() const override { return frameSize_; }
    Size getDesignSize() const override;
    const RenderStats& getLastFrameStats() const override { return lastStats_; }

    void forgetTexture(Texture2D* texture) override;

    // The frame drawn so far as an RGBA surface the caller frees; null on failure.
    SDL_Surface* captureFrame();
    // The window changed size: the frame and the view follow.
    void updateFrameSize();
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    bool isSoftware() const { return software_; }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };

    void flush();
    void applyClip();
    SDL_Texture* textureFor(Texture2D* texture);
    SDL_BlendMode blendModeFor(BlendFunc blend);
    void prepareBatch(SDL_Texture* texture, const Texture2D* source);
    void updateMapping();
    void appendVertex(const QuadVertex& v, const AffineTransform& m);
    void appendQuadVertices(const QuadVertex& tl, const QuadVertex& bl, const QuadVertex& tr, const QuadVertex& br,
                            const AffineTransform& m);
    void appendSoftwareQuad(const Quad& q, const AffineTransform& m);
    AffineTransform toPixels(const AffineTransform& toWorld) const;
    QuadVertex orbited(const QuadVertex& v, const AffineTransform& toWorld) const;
    void drawOrbitedQuad(const Quad& q, const AffineTransform& toWorld);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    bool software_ = false;
    Size frameSize_;
    Rect viewportPixels_;
    float scale_ = 1.f;
    float designHeight_ = 0.f;
    AffineTransform worldToPixels_;

    BlendFunc blend_;
    SDL_BlendMode blendMode_ = SDL_BLENDMODE_BLEND;
    Batch batch_;
    float batchTexelsWide_ = 0.f;
    float batchTexelsHigh_ = 0.f;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> scissors_;
    std::vector<OrbitProjection> orbits_;  // pixels, already intersected with the enclosing ones

    std::unordered_set<Texture2D*> uploaded_;
    std::unordered_map<unsigned long long, SDL_BlendMode> customBlends_;
    std::string pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
    RenderStats stats_;
    RenderStats lastStats_;
    bool inFrame_ = false;
};

}  // namespace engine
