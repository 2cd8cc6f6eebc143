/*
 * Draws the engine's quads and triangles through SDL, turning world points into frame pixels and
 * collecting them in one vertex and index batch. A batch has one texture and one blend mode;
 * prepareBatch sends it off when either changes, and clip changes, clears, captures and the
 * frame's end flush it too, which keeps the draw order. beginFrame rereads the view mapping and
 * resets the per-frame state; endFrame presents the result. A Texture2D remembers its upload and
 * version, so its pixels go to SDL again once the version moves on. The software backend gets
 * adjusted positions and texture coordinates.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/ImageDecode.h"

namespace engine {

namespace {

// Room set aside up front, not a limit: a larger batch makes the vectors grow.
constexpr std::size_t kReservedQuads = 4096;
// A turned quad is cut into a grid so the texture follows the perspective closely enough.
constexpr int kOrbitGrid = 6;

// Linear blend of position, texture coordinate and colour: t = 0 gives a, t = 1 gives b. Channels
// are rounded, so 100 to 201 at t = 0.5 gives 151.
QuadVertex mix(const QuadVertex& a, const QuadVertex& b, float t)
{
    QuadVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.texCoord = a.texCoord + (b.texCoord - a.texCoord) * t;
    auto lerp = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    v.color = Color4B(lerp(a.color.r, b.color.r), lerp(a.color.g, b.color.g), lerp(a.color.b, b.color.b),
                      lerp(a.color.a, b.color.a));
    return v;
}

// The numbers are OpenGL's blend factor constants. On false `out` is left unset, so the result
// must be checked before it is used.
bool toSdlFactor(unsigned int gl, SDL_BlendFactor& out)
{
    switch (gl) {
    case 0: out = SDL_BLENDFACTOR_ZERO; return true;
    case 1: out = SDL_BLENDFACTOR_ONE; return true;
    case 768: out = SDL_BLENDFACTOR_SRC_COLOR; return true;
    case 769: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR; return true;
    case 770: out = SDL_BLENDFACTOR_SRC_ALPHA; return true;
    case 771: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA; return true;
    case 772: out = SDL_BLENDFACTOR_DST_ALPHA; return true;
    case 773: out = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA; return true;
    case 774: out = SDL_BLENDFACTOR_DST_COLOR; return true;
    case 775: out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR; return true;
    default: return false;
    }
}

// The blend functions content uses, as SDL's built-in modes (which every backend has).
bool standardBlendMode(BlendFunc b, SDL_BlendMode& out)
{
    // Both multiply pairs come to the same product: source times destination plus nothing, or
    // nothing plus destination times source. `out` is written only when the function returns true.
    if (b.src == BlendFunc::kSrcAlpha && b.dst == BlendFunc::kOneMinusSrcAlpha) out = SDL_BLENDMODE_BLEND;
    else if ((b.src == BlendFunc::kSrcAlpha || b.src == BlendFunc::kOne) && b.dst == BlendFunc::kOne) out = SDL_BLENDMODE_ADD;
    else if ((b.src == BlendFunc::kDstColor && b.dst == BlendFunc::kZero) || (b.src == 0 && b.dst == 768)) out = SDL_BLENDMODE_MOD;
    else if (b.src == BlendFunc::kOne && b.dst == BlendFunc::kZero) out = SDL_BLENDMODE_NONE;
    else return false;
    return true;
}

// Moves a coordinate lying within 0.001 texel of an edge to just above that edge, so truncation
// lands on the right texel. With 100 texels, u = 0.299995 is texel 29.9995, which would truncate
// to 29; it becomes 30.002 / 100 and truncates to 30.
float snapToTexelEdge(float u, float texels)
{
    float t = u * texels;
    float edge = std::nearbyint(t);
    // Coordinates inside a texel are meant as they are and pass through unchanged.
    if (std::fabs(t - edge) > 1e-3f) return u;
    // The texture's outer borders come back as exactly 0 and 1, so the nudge cannot push a
    // coordinate past the far side.
    if (edge <= 0.f) return 0.f;
    if (edge >= texels) return 1.f;
    return (edge + 2e-3f) / texels;
}

// Rectangles that do not meet give a zero-sized one at a's corner; intersecting that again stays
// empty, so nested scissors cannot reopen the area.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect r;
    if (!SDL_IntersectRect(&a, &b, &r)) r = SDL_Rect{a.x, a.y, 0, 0};
    return r;
}

}  // namespace

// Takes ownership of both pointers: the destructor destroys the renderer and frees the surface. A
// null target means the size comes from the renderer's output and frames are presented.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), target_(target)
{
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // One limit has to hold for both sides of a texture, so the smaller maximum counts.
        setRendererTextureLimit(std::min(info.max_texture_width, info.max_texture_height));
    }
    vertices_.reserve(kReservedQuads * 4);
    indices_.reserve(kReservedQuads * 6);
    scissors_.reserve(16);
    updateFrameSize();
}

// Uploads go first, while the renderer that made them still exists, and each texture is told so
// that it keeps no dead pointer. The set holds plain pointers, so a texture destroyed earlier must
// have left it through forgetTexture. The target goes last because the renderer draws into it.
SdlRenderer::~SdlRenderer()
{
    for (Texture2D* texture : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->getUpload(this)));
        texture->clearUpload();
    }
    uploaded_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void SdlRenderer::updateFrameSize()
{
    int w = 0, h = 0;
    if (target_) {
        w = target_->w;
        h = target_->h;
    } else if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    // A size of zero keeps the previous frame size and mapping, so the scale is not computed from
    // an empty frame.
    if (w <= 0 || h <= 0) return;
    frameSize_ = Size(static_cast<float>(w), static_cast<float>(h));
    // GLView has to know the new size before updateMapping reads the scale and viewport back from
    // it.
    GLView::shared().setFrameSize(frameSize_);
    updateMapping();
}

Size SdlRenderer::getDesignSize() const
{
    return GLView::shared().getDesignResolutionSize();
}

// Copies the view's scale and viewport and builds the world-to-pixel matrix from them. With scale
// 2, design height 320 and the viewport at (0, 0), world point (10, 20) lands on pixel (20, 600):
// 2 * 10, and 640 - 2 * 20.
void SdlRenderer::updateMapping()
{
    const GLView& view = GLView::shared();
    scale_ = view.getScale();
    viewportPixels_ = view.getViewportInPixels();
    designHeight_ = view.getDesignResolutionSize().height;
    // World points (y up) to frame pixels (y down).
    worldToPixels_ = AffineTransform{scale_, 0, 0, -scale_, viewportPixels_.origin.x,
                                     viewportPixels_.origin.y + designHeight_ * scale_};
}

void SdlRenderer::beginFrame()
{
    // Anything still waiting is drawn under the old mapping and clip, before the statistics are
    // reset.
    flush();
    updateMapping();
    stats_ = RenderStats{};
    // Scissors and orbits left over from an unbalanced push do not reach the new frame.
    scissors_.clear();
    orbits_.clear();
    // The function and its SDL mode must be reset together: setBlendFunc returns early when the
    // function is unchanged and would leave a stale mode in place.
    blend_ = BlendFunc{};
    blendMode_ = SDL_BLENDMODE_BLEND;
    inFrame_ = true;
    // Half a pixel of tolerance keeps rounding in the scale from counting as bars: 1079.8 of 1080
    // is a full frame, 1079 is not.
    bool letterboxed = viewportPixels_.size.width < frameSize_.width - 0.5f ||
                       viewportPixels_.size.height < frameSize_.height - 0.5f;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The whole frame is painted black here, since applyClip afterwards confines drawing to the
    // viewport and the bars would keep old pixels.
    if (letterboxed) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    applyClip();
}

void SdlRenderer::endFrame()
{
    flush();
    // The screenshot is read before presenting, because SDL does not promise the back buffer's
    // contents afterwards.
    if (!pendingScreenshot_.empty()) {
        lastScreenshotSaved_ = saveScreenshot(pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    // An off-screen surface has nothing to present; flushing SDL's queued commands is what puts
    // the frame into its pixels.
    if (target_) SDL_RenderFlush(renderer_);
    else SDL_RenderPresent(renderer_);
    lastStats_ = stats_;
    inFrame_ = false;
}

// Sets the clip for the current scissor stack. The top entry is already cut to those below it, so
// it alone is enough. Nothing is flushed here: the caller must do that first, or waiting vertices
// would be drawn under the new clip.
void SdlRenderer::applyClip()
{
    if (!scissors_.empty()) {
        SDL_RenderSetClipRect(renderer_, &scissors_.back());
        return;
    }
    bool letterboxed = viewportPixels_.size.width < frameSize_.width - 0.5f ||
                       viewportPixels_.size.height < frameSize_.height - 0.5f;
    if (letterboxed) {
        SDL_Rect view{static_cast<int>(std::lround(viewportPixels_.origin.x)),
                      static_cast<int>(std::lround(viewportPixels_.origin.y)),
                      static_cast<int>(std::lround(viewportPixels_.size.width)),
                      static_cast<int>(std::lround(viewportPixels_.size.height))};
        SDL_RenderSetClipRect(renderer_, &view);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::clear(Color4B color)
{
    // Draws queued earlier must land before the clear, or they would appear on top of it.
    flush();
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (SDL_RenderIsClipEnabled(renderer_)) {
        // SDL's clear ignores the clip; GL's does not, and a clipped clear is what callers mean.
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        // Without blending the fill replaces the pixels, alpha included, as a clear does; a
        // translucent colour would otherwise mix with what is there.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
    } else {
        SDL_RenderClear(renderer_);
    }
}

// No flush is needed here: prepareBatch compares the mode with the batch's at the next draw, so
// switching back and forth without drawing costs no draw call.
void SdlRenderer::setBlendFunc(BlendFunc blend)
{
    if (blend == blend_) return;
    blend_ = blend;
    blendMode_ = blendModeFor(blend);
}

// Finds the SDL mode for a blend function: a built-in one, then one worked out earlier, then a
// custom one tried on this renderer. The fallback to alpha blending is remembered too, so an
// unsupported pair is logged once.
SDL_BlendMode SdlRenderer::blendModeFor(BlendFunc blend)
{
    SDL_BlendMode mode;
    if (standardBlendMode(blend, mode)) return mode;
    // Source factor in the high 32 bits, destination in the low: (774, 1) becomes 0x30600000001,
    // so swapped pairs get different keys.
    unsigned long long key = (static_cast<unsigned long long>(blend.src) << 32) | blend.dst;
    auto found = customBlends_.find(key);
    if (found != customBlends_.end()) return found->second;
    SDL_BlendFactor src, dst;
    mode = SDL_BLENDMODE_BLEND;
    if (toSdlFactor(blend.src, src) && toSdlFactor(blend.dst, dst)) {
        SDL_BlendMode custom = SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst,
                                                          SDL_BLENDOPERATION_ADD);
        // Only some backends take custom modes; ask once with a draw-colour probe.
        SDL_BlendMode previous;
        // The probe changes the renderer's draw blend mode, so the earlier one is saved and put
        // back.
        SDL_GetRenderDrawBlendMode(renderer_, &previous);
        if (SDL_SetRenderDrawBlendMode(renderer_, custom) == 0) mode = custom;
        SDL_SetRenderDrawBlendMode(renderer_, previous);
    }
    if (mode == SDL_BLENDMODE_BLEND)
        log("Renderer: blend function (%u, %u) not supported here, using alpha blending", blend.src, blend.dst);
    customBlends_.emplace(key, mode);
    return mode;
}

void SdlRenderer::pushScissor(const Rect& points)
{
    // Waiting vertices belong to the clip in force when they were added.
    flush();
    Rect px = GLView::shared().convertPointsToPixels(points);
    // Edges are rounded rather than the width, so areas that share an edge also share the pixel
    // column. A span from 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
    int x0 = static_cast<int>(std::lround(px.getMinX()));
    int y0 = static_cast<int>(std::lround(px.getMinY()));
    int x1 = static_cast<int>(std::lround(px.getMaxX()));
    int y1 = static_cast<int>(std::lround(px.getMaxY()));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // A nested scissor can narrow the area but not widen it.
    if (!scissors_.empty()) rect = intersect(rect, scissors_.back());
    scissors_.push_back(rect);
    applyClip();
}

// Undoes the last pushScissor; an extra pop is ignored. The flush comes before the pop so the
// waiting vertices still get the inner clip.
void SdlRenderer::popScissor()
{
    if (scissors_.empty()) return;
    flush();
    scissors_.pop_back();
    applyClip();
}

// Returns this renderer's SDL texture for `texture`, or null when there is no surface or the
// upload fails. An upload of the current version is reused; an outdated one is refilled if the
// size still matches, otherwise replaced. May flush the batch, so call it before prepareBatch.
SDL_Texture* SdlRenderer::textureFor(Texture2D* texture)
{
    if (!texture || !texture->getSurface()) return nullptr;
    auto* upload = static_cast<SDL_Texture*>(texture->getUpload(this));
    if (upload && texture->getUploadedVersion() == texture->getVersion()) return upload;
    SDL_Surface* surface = texture->getSurface();
    if (upload) {
        int w = 0, h = 0;
        SDL_QueryTexture(upload, nullptr, nullptr, &w, &h);
        if (w == surface->w && h == surface->h &&
            SDL_UpdateTexture(upload, nullptr, surface->pixels, surface->pitch) == 0) {
            texture->setUpload(this, upload, texture->getVersion());
            return upload;
        }
        // The waiting vertices still refer to this SDL texture and must be drawn before it is
        // destroyed.
        if (batch_.texture == upload) flush();
        SDL_DestroyTexture(upload);
        upload = nullptr;
    } else if (TextureUploader* other = texture->getUploader(); other && other != this) {
        // Held by another renderer: that one uploads it again when it needs it.
        other->forgetTexture(texture);
    }
    upload = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!upload) {
        log("Renderer: cannot upload a %dx%d texture: %s", surface->w, surface->h, SDL_GetError());
        // The old upload may have been destroyed above, so the texture must not go on pointing to
        // it.
        uploaded_.erase(texture);
        texture->clearUpload();
        return nullptr;
    }
    SDL_SetTextureScaleMode(upload, SDL_ScaleModeLinear);
    // Recording the version makes the next call return at once; the entry in uploaded_ lets the
    // destructor release the upload.
    texture->setUpload(this, upload, texture->getVersion());
    uploaded_.insert(texture);
    return upload;
}

// Releases this renderer's upload of the texture, drawing any batch that uses it first. Another
// renderer's textureFor calls this when it takes the texture over.
void SdlRenderer::forgetTexture(Texture2D* texture)
{
    auto* upload = static_cast<SDL_Texture*>(texture->getUpload(this));
    if (upload) {
        if (batch_.texture == upload) flush();
        SDL_DestroyTexture(upload);
    }
    texture->clearUpload();
    uploaded_.erase(texture);
}

void SdlRenderer::prepareBatch(SDL_Texture* texture, const Texture2D* source)
{
    // The comparison matters only while vertices wait. After a flush, batch_.texture may name a
    // destroyed texture, but it is replaced below without being used.
    if (!vertices_.empty() && (batch_.texture != texture || batch_.blend != blendMode_)) flush();
    batch_.texture = texture;
    batch_.blend = blendMode_;
    // Zero stands for no texture and turns off the texel snapping in appendVertex.
    batchTexelsWide_ = source ? static_cast<float>(source->getPixelsWide()) : 0.f;
    batchTexelsHigh_ = source ? static_cast<float>(source->getPixelsHigh()) : 0.f;
}

// Draws the waiting batch in a single call and empties it; an empty batch does nothing and counts
// no draw call. The blend mode is set just before drawing, on the texture or, for plain shapes, on
// the renderer, with alpha blending if SDL refuses it.
void SdlRenderer::flush()
{
    if (vertices_.empty()) return;
    if (batch_.texture) {
        if (SDL_SetTextureBlendMode(batch_.texture, batch_.blend) != 0)
            SDL_SetTextureBlendMode(batch_.texture, SDL_BLENDMODE_BLEND);
    } else {
        if (SDL_SetRenderDrawBlendMode(renderer_, batch_.blend) != 0)
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, batch_.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<unsigned int>(indices_.size() / 3);
    // Clearing keeps the vectors' capacity, so later batches reuse the memory.
    vertices_.clear();
    indices_.clear();
}

AffineTransform SdlRenderer::toPixels(const AffineTransform& toWorld) const
{
    // Local to world comes first, then world to pixels; the other order would apply the node's
    // transform to pixel coordinates.
    return toWorld.concat(worldToPixels_);
}

// Adds one vertex in pixels after applying `m`; the caller adds the indices. On the software
// backend nearbyint sends halves to the even number by default: 100.5 goes to 100, 101.5 to 102.
inline void SdlRenderer::appendVertex(const QuadVertex& v, const AffineTransform& m)
{
    SDL_Vertex out;
    out.position.x = m.a * v.position.x + m.c * v.position.y + m.tx;
    out.position.y = m.b * v.position.x + m.d * v.position.y + m.ty;
    if (software_) {
        // The software backend draws axis-aligned pairs as whole-pixel rectangles, truncating
        // their edges; on whole pixels neighbouring quads meet without a seam.
        out.position.x = std::nearbyint(out.position.x);
        out.position.y = std::nearbyint(out.position.y);
    }
    out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord.x = v.texCoord.x;
    out.tex_coord.y = v.texCoord.y;
    if (software_ && batchTexelsWide_ > 0) {
        // The same backend takes texture rectangles by truncating u * width; a coordinate that
        // means a texel edge must not land a hair below it and pull in the texel before.
        out.tex_coord.x = snapToTexelEdge(out.tex_coord.x, batchTexelsWide_);
        out.tex_coord.y = snapToTexelEdge(out.tex_coord.y, batchTexelsHigh_);
    }
    vertices_.push_back(out);
}

void SdlRenderer::drawQuads(Texture2D* texture, const Quad* quads, std::size_t count, const AffineTransform& toWorld)
{
    if (!quads || count == 0) return;
    // Must come before prepareBatch: it can flush the batch or destroy the SDL texture the batch
    // uses.
    SDL_Texture* native = textureFor(texture);
    if (texture && !native) return;  // not drawable here; logged on upload
    prepareBatch(native, texture);
    // Perspective cannot be expressed by the affine matrix, so each quad is cut up and projected
    // point by point. It still counts as one quad in the statistics.
    if (!orbits_.empty()) {
        for (std::size_t i = 0; i < count; ++i) drawOrbitedQuad(quads[i], toWorld);
        stats_.quads += static_cast<unsigned int>(count);
        return;
    }
    AffineTransform m = toPixels(toWorld);
    for (std::size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        if (software_ && native) {
            appendSoftwareQuad(q, m);
            continue;
        }
        appendQuadVertices(q.tl, q.bl, q.tr, q.br, m);
    }
    stats_.quads += static_cast<unsigned int>(count);
}

void SdlRenderer::appendQuadVertices(const QuadVertex& tl, const QuadVertex& bl, const QuadVertex& tr,
                                     const QuadVertex& br, const AffineTransform& m)
{
    // Indices count from the start of the batch, so they are offset by the vertices already there.
    // With 8 waiting, the quad's triangles are 8, 9, 10 and 10, 9, 11, sharing the top-right to
    // bottom-left diagonal.
    int base = static_cast<int>(vertices_.size());
    appendVertex(tl, m);
    appendVertex(bl, m);
    appendVertex(tr, m);
    appendVertex(br, m);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
}

void SdlRenderer::appendSoftwareQuad(const Quad& q, const AffineTransform& m)
{
    // SDL 2.26's software triangle filler overflows, and reads outside the texture, once a
    // textured triangle's pixel area times the texture's longer side reaches 2^29 (a 960 x 640
    // image drawn over a 960 x 640 frame does). Such quads are drawn in pieces well below that.
    constexpr float kBudget = static_cast<float>(1 << 28);
    // The box around all four transformed corners also covers rotated and mirrored quads.
    const Vec2 corners[] = {m.apply(q.bl.position), m.apply(q.br.position), m.apply(q.tl.position),
                            m.apply(q.tr.position)};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const float width = maxX - minX;
    const float height = maxY - minY;
    const float texels = std::max({batchTexelsWide_, batchTexelsHigh_, 1.f});
    const float area = width * height;
    // Written as a negation so that an area that is not a number takes the plain path and does not
    // reach the division into pieces.
    if (!(area * texels >= kBudget)) {
        appendQuadVertices(q.tl, q.bl, q.tr, q.br, m);
        return;
    }
    // The longest piece side that stays within the budget. For 960 x 640 pixels and 960 texels it
    // is about 528, giving 2 columns and 2 rows; a 480 x 320 piece times 960 is about 147 million,
    // under the budget of 268 million.
    const float side = std::sqrt(kBudget / texels);
    // The bounds keep at least one piece and at most 64 x 64 for one quad.
    const int columns = std::clamp(static_cast<int>(std::ceil(width / side)), 1, 64);
    const int rows = std::clamp(static_cast<int>(std::ceil(height / side)), 1, 64);
    // A point of the quad at (s, t), s from left to right and t from bottom to top.
    auto at = [&q](float s, float t) {
        auto mix = [](const QuadVertex& a, const QuadVertex& b, float f) {
            QuadVertex v;
            v.position = {a.position.x + (b.position.x - a.position.x) * f,
                          a.position.y + (b.position.y - a.position.y) * f};
            v.texCoord = {a.texCoord.x + (b.texCoord.x - a.texCoord.x) * f,
                          a.texCoord.y + (b.texCoord.y - a.texCoord.y) * f};
            auto channel = [f](std::uint8_t x, std::uint8_t y) {
                return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * f));
            };
            v.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                       channel(a.color.a, b.color.a)};
            return v;
        };
        return mix(mix(q.bl, q.br, s), mix(q.tl, q.tr, s), t);
    };
    for (int row = 0; row < rows; ++row) {
        const float t0 = static_cast<float>(row) / rows;
        const float t1 = static_cast<float>(row + 1) / rows;
        for (int column = 0; column < columns; ++column) {
            const float s0 = static_cast<float>(column) / columns;
            const float s1 = static_cast<float>(column + 1) / columns;
            // Neighbouring pieces compute their shared corners from the same fractions, so they
            // meet exactly.
            appendQuadVertices(at(s0, t1), at(s0, t0), at(s1, t1), at(s1, t0), m);
        }
    }
}

// Adds an indexed shape to the batch, with indices relative to `vertices`. A null texture draws in
// the vertex colours alone.
void SdlRenderer::drawTriangles(Texture2D* texture, const QuadVertex* vertices, std::size_t vertexCount,
                                const int* indices, std::size_t indexCount, const AffineTransform& toWorld)
{
    if (!vertices || !indices || vertexCount == 0 || indexCount < 3) return;
    SDL_Texture* native = textureFor(texture);
    if (texture && !native) return;
    prepareBatch(native, texture);
    AffineTransform m = toPixels(toWorld);
    int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < vertexCount; ++i) {
        // An orbited vertex is already in world points, so only the world-to-pixel step is left.
        if (orbits_.empty()) appendVertex(vertices[i], m);
        else appendVertex(orbited(vertices[i], toWorld), worldToPixels_);
    }
    // One or two indices left over at the end make no triangle and are ignored: 8 indices draw 2
    // triangles.
    std::size_t whole = indexCount - indexCount % 3;
    for (std::size_t i = 0; i < whole; ++i) {
        int index = indices[i];
        // A bad index would read past the batch: drop the shape rather than draw garbage.
        if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) {
            // Exactly i indices of this shape were added so far, so both vectors return to their
            // earlier length and the shapes before it stay.
            vertices_.resize(static_cast<std::size_t>(base));
            indices_.resize(indices_.size() - i);
            return;
        }
        indices_.push_back(base + index);
    }
}

// Needs no flush: points are projected as they are added, so differently orbited shapes can share
// a batch.
void SdlRenderer::pushOrbit(const OrbitView& view)
{
    orbits_.emplace_back(view, GLView::shared().getDesignResolutionSize());
}

void SdlRenderer::popOrbit()
{
    if (!orbits_.empty()) orbits_.pop_back();
}

// Projects a vertex from local to world points, then through the orbits from the last pushed to
// the first, so the innermost view applies first. Texture coordinate and colour stay as they are.
QuadVertex SdlRenderer::orbited(const QuadVertex& v, const AffineTransform& toWorld) const
{
    QuadVertex out = v;
    out.position = toWorld.apply(v.position);
    for (auto it = orbits_.rbegin(); it != orbits_.rend(); ++it) out.position = it->project(out.position);
    return out;
}

// Replaces one quad by a 6 x 6 grid: 49 shared vertices and 72 triangles. The points are
// interpolated on the flat quad and projected afterwards, which is what makes the texture follow
// the perspective.
void SdlRenderer::drawOrbitedQuad(const Quad& q, const AffineTransform& toWorld)
{
    // Rows from the bottom edge to the top, columns from left to right, each corner projected.
    QuadVertex grid[kOrbitGrid + 1][kOrbitGrid + 1];
    for (int row = 0; row <= kOrbitGrid; ++row) {
        float t = static_cast<float>(row) / kOrbitGrid;
        QuadVertex left = mix(q.bl, q.tl, t);
        QuadVertex right = mix(q.br, q.tr, t);
        for (int col = 0; col <= kOrbitGrid; ++col)
            grid[row][col] = orbited(mix(left, right, static_cast<float>(col) / kOrbitGrid), toWorld);
    }
    int base = static_cast<int>(vertices_.size());
    for (int row = 0; row <= kOrbitGrid; ++row)
        for (int col = 0; col <= kOrbitGrid; ++col) appendVertex(grid[row][col], worldToPixels_);
    constexpr int stride = kOrbitGrid + 1;
    for (int row = 0; row < kOrbitGrid; ++row) {
        for (int col = 0; col < kOrbitGrid; ++col) {
            // Rows lie 7 vertices apart: with base 0, row 1 and column 2 give bl = 9 and tl = 16,
            // so the triangles are 16, 9, 17 and 17, 9, 10.
            int bl = base + row * stride + col;
            int tl = bl + stride;
            indices_.insert(indices_.end(), {tl, bl, tl + 1, tl + 1, bl, bl + 1});
        }
    }
}

// Copies the frame drawn so far into a new RGBA surface, which the caller must free; null on
// failure. The flush brings in the shapes still waiting.
SDL_Surface* SdlRenderer::captureFrame()
{
    flush();
    int w = static_cast<int>(frameSize_.width), h = static_cast<int>(frameSize_.height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return nullptr;
    // Reading honours the clip on some backends; read the whole frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    // The clip is restored before the result is checked, so a failed read does not leave drawing
    // unclipped.
    applyClip();
    if (rc != 0) {
        log("Renderer: cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool SdlRenderer::saveScreenshot(const std::string& path)
{
    SDL_Surface* shot = captureFrame();
    if (!shot) return false;
    // Closing flushes what the C library buffered: a full disk shows only there.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    // The 0 leaves the file open, so the close below can report its own error.
    bool ok = file && IMG_SavePNG_RW(shot, file, 0) == 0;
    if (file && SDL_RWclose(file) != 0) ok = false;
    if (!ok) log("Renderer: cannot write screenshot %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
