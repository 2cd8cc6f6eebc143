#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/OrbitProjection.h"

namespace engine {

class Texture2D;

// One corner of a textured shape: position in the space of the transform it is drawn with
// (points, y up), its colour (tint and opacity, not premultiplied) and its texture coordinate
// (0..1, v = 0 is the image's top row).
struct QuadVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;

    void setColor(Color4B c) { bl.color = br.color = tl.color = tr.color = c; }
};

// What the last finished frame cost; tests and benchmarks read it.
struct RenderStats {
    unsigned int drawCalls = 0;  // geometry submissions to the backend
    unsigned int quads = 0;
    unsigned int triangles = 0;  // including the two of every quad
};

// Everything nodes draw goes through this interface. Consecutive shapes with the same texture,
// blend function and clip are batched into one submission, so a node draws its quads one by one
// and the batch breaks only where the state really changes.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    // Submits what is batched, takes a requested screenshot, and shows the frame.
    virtual void endFrame() = 0;
    virtual void clear(Color4B color) = 0;

    // The blend function of what is drawn next (GL factors; see BlendFunc).
    virtual void setBlendFunc(BlendFunc blend) = 0;
    virtual BlendFunc getBlendFunc() const = 0;

    // Scissor test in points (y up, design space). A push limits drawing to the rectangle, within
    // the rectangle of an enclosing push; the matching pop brings back what was there before.
    virtual void pushScissor(const Rect& points) = 0;
    virtual void popScissor() = 0;
    virtual bool isScissorEnabled() const = 0;

    // Textured quads whose corners are in the space of `toWorld` (a node's world transform, or
    // identity for corners already in world points such as the orbit camera's projection). A null
    // texture draws the vertex colours only.
    virtual void drawQuads(Texture2D* texture, const Quad* quads, std::size_t count,
                           const AffineTransform& toWorld) = 0;
    // Indexed triangles (fans of the radial progress timer), same conventions as drawQuads.
    virtual void drawTriangles(Texture2D* texture, const QuadVertex* vertices, std::size_t vertexCount,
                               const int* indices, std::size_t indexCount, const AffineTransform& toWorld) = 0;

    void drawSolidRect(const Rect& rect, Color4B color, const AffineTransform& toWorld);

    // A node turned by an orbit camera: until the matching pop, everything drawn (the node and
    // its children) is turned about the node's anchor and drawn in perspective.
    virtual void pushOrbit(const OrbitView& view) = 0;
    virtual void popOrbit() = 0;

    // Writes what has been drawn of the current frame so far (or the last frame, between frames)
    // as a PNG file. False, with a log line, when it cannot.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Takes a screenshot at the end of the current frame, just before it is shown.
    virtual void requestScreenshot(const std::string& path) = 0;

    // Pixels of the window or off-screen surface.
    virtual Size getFrameSize() const = 0;
    // Points of the design space the scene is laid out in (GLView's design resolution).
    virtual Size getDesignSize() const = 0;

    virtual const RenderStats& getLastFrameStats() const = 0;
};

}  // namespace engine
