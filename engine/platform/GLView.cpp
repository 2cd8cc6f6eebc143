/*
 * Keeps the mapping between the window's pixels and the scene's design points. Each accepted size
 * change goes through update(), which recomputes the scale and viewport that both conversions
 * read.
 */
#include "engine/platform/GLView.h"

#include <algorithm>

namespace engine {

GLView& GLView::shared()
{
    static GLView view;
    return view;
}

void GLView::reset()
{
    frameSize_ = {960, 640};
    designSize_ = {960, 640};
    contentScale_ = 1.f;
    update();
}

void GLView::setFrameSize(Size pixels)
{
    // A non-positive size is ignored and the old one kept, so update() never divides by zero and
    // scale_ stays positive.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frameSize_ = pixels;
    update();
}

void GLView::setDesignResolutionSize(Size points)
{
    if (points.width <= 0 || points.height <= 0) return;
    designSize_ = points;
    update();
}

void GLView::setContentScaleFactor(float scale)
{
    if (scale > 0) contentScale_ = scale;
}

void GLView::update()
{
    // The smaller ratio fits both axes. A 1920x1080 frame with a 960x640 design gives min(2,
    // 1.6875) = 1.6875, so the viewport is 1620x1080 at x 150, y 0.
    scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    float w = designSize_.width * scale_;
    float h = designSize_.height * scale_;
    viewport_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Vec2 GLView::convertPixelsToPoints(float px, float py) const
{
    // Removes the bar offset, then flips y: in that 1920x1080 example, pixel (150, 0) becomes
    // point (0, 640), the top left corner.
    return {(px - viewport_.origin.x) / scale_, designSize_.height - (py - viewport_.origin.y) / scale_};
}

Rect GLView::convertPointsToPixels(const Rect& points) const
{
    float x = viewport_.origin.x + points.origin.x * scale_;
    // With y flipped, the rectangle's highest point becomes its top edge in pixels, hence
    // getMaxY() rather than the origin.
    float y = viewport_.origin.y + (designSize_.height - points.getMaxY()) * scale_;
    return Rect(x, y, points.size.width * scale_, points.size.height * scale_);
}

}  // namespace engine
