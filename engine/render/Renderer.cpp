/*
 * Expresses a filled rectangle as one untextured quad and hands it to the virtual drawQuads, so
 * backends need no separate path for rectangles.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::drawSolidRect(const Rect& rect, Color4B color, const AffineTransform& toWorld)
{
    Quad quad;
    quad.bl.position = {rect.getMinX(), rect.getMinY()};
    quad.br.position = {rect.getMaxX(), rect.getMinY()};
    quad.tl.position = {rect.getMinX(), rect.getMaxY()};
    quad.tr.position = {rect.getMaxX(), rect.getMaxY()};
    quad.setColor(color);
    drawQuads(nullptr, &quad, 1, toWorld);
}

}  // namespace engine
