#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The view the game is shown in: the frame (window or off-screen surface) in pixels, and the
// design resolution in points the scene is laid out in. The design area is scaled uniformly to
// fit the frame and centred, so a window of another shape shows bars instead of a stretched game.
class GLView {
public:
    static GLView& shared();

    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size pixels);
    Size getDesignResolutionSize() const { return designSize_; }
    void setDesignResolutionSize(Size points);
    // Pixels of a texture per point of its content size (1 unless configured).
    float getContentScaleFactor() const { return contentScale_; }
    void setContentScaleFactor(float scale);

    // Frame pixels per design point, and where the design area lies in the frame (pixels, y down).
    float getScale() const { return scale_; }
    Rect getViewportInPixels() const { return viewport_; }

    // A frame pixel position (y down, as windows report it) in design points (y up).
    Vec2 convertPixelsToPoints(float px, float py) const;
    // A rectangle in design points to frame pixels (y down).
    Rect convertPointsToPixels(const Rect& points) const;

    // Back to a 960x640 frame and design, content scale 1 (tests).
    void reset();

private:
    GLView() { reset(); }
    void update();

    Size frameSize_;
    Size designSize_;
    float contentScale_ = 1.f;
    float scale_ = 1.f;
    Rect viewport_;
};

}  // namespace engine
