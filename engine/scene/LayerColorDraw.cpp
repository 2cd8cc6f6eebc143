// Drawing of the colour layer (and so of the fade transition's overlay), kept apart from the
// layer's logic.
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

namespace engine {

void LayerColor::draw(Renderer& renderer)
{
    std::uint8_t opacity = getDisplayedOpacity();
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    if (opacity == 0 && getBlendFunc().src == BlendFunc::kSrcAlpha) return;  // nothing would show
    renderer.setBlendFunc(getBlendFunc());
    renderer.drawSolidRect(Rect(Vec2(), size), Color4B(getDisplayedColor(), opacity), worldTransform());
}

}  // namespace engine
