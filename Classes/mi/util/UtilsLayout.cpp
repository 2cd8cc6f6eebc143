// The screen-fraction layout rule every scene places its elements with.
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "mi/util/Utils.h"

namespace {

// A ratio that cannot poison a layout: 0 instead of an infinity or a NaN.
float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.f;
}

float divideOrZero(float numerator, float denominator)
{
    // The zero test avoids the division altogether; finiteOrZero() then catches a denominator so
    // small that the quotient overflows.
    return denominator == 0.f ? 0.f : finiteOrZero(numerator / denominator);
}

engine::Size frameSize()
{
    // Asked for on each call and not kept, so a changed frame size counts from the next conversion
    // on.
    return engine::GLView::shared().getFrameSize();
}

// The height over the width of an image or frame; false when it is not loaded. An empty one
// counts as a square.
bool aspectOfImage(const std::string& image, float& aspect)
{
    // Set before the lookup because callers go on to use the aspect even after a false result.
    aspect = 1.f;
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    if (!texture) return false;
    const engine::Size size = texture->getContentSize();
    // A 200 × 100 image gives 0.5. The test on both sides also prevents a division by zero.
    if (size.width > 0.f && size.height > 0.f) aspect = size.height / size.width;
    return true;
}

bool aspectOfFrame(const std::string& frameName, float& aspect)
{
    aspect = 1.f;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) return false;
    // The untrimmed size keeps the proportions of the full picture, including borders cut off when
    // it was packed.
    const engine::Size size = frame->getOriginalSize();
    if (size.width > 0.f && size.height > 0.f) aspect = size.height / size.width;
    return true;
}

// f × B_w × (T_h / T_w) / S_y / C_h: the height fraction of `node` that, with the width fraction
// f, shows an image of that aspect undistorted.
float heightForWidth(float aspect, float wFraction, const engine::Node* node)
{
    if (!node) return 0.f;
    const float boxWidth = node->boundingBox().size.width;
    const float denominator = Utils::getWorldScaleY(node) * node->getContentSize().height;
    // With a box 400 wide, content 200 high, world scale 1 and aspect 0.5, a width fraction of 0.5
    // gives 0.5 × 400 × 0.5 / 200 = 0.5: an image 200 wide and 100 high.
    return divideOrZero(wFraction * boxWidth * aspect, denominator);
}

float widthForHeight(float aspect, float hFraction, const engine::Node* node)
{
    // The mirror of heightForWidth() divides by the aspect, so an aspect of 0 has no matching
    // width and yields 0.
    if (!node || aspect == 0.f) return 0.f;
    const float boxHeight = node->boundingBox().size.height;
    const float denominator = Utils::getWorldScaleX(node) * node->getContentSize().width;
    return divideOrZero(hFraction * boxHeight / aspect, denominator);
}

}  // namespace

float Utils::getScreenX(float x)
{
    return x * frameSize().width;
}

float Utils::getScreenY(float y)
{
    return y * frameSize().height;
}

float Utils::getRelativeX(float px)
{
    // Undoes getScreenX() for a frame with a width: 0.25 of 800 pixels is 200, and 200 / 800 is
    // 0.25 again.
    return divideOrZero(px, frameSize().width);
}

float Utils::getRelativeY(float py)
{
    return divideOrZero(py, frameSize().height);
}

engine::Vec2 Utils::getScreenPoint(float x, float y)
{
    return engine::Vec2(getScreenX(x), getScreenY(y));
}

engine::Size Utils::size2ScreenRect(const engine::Size& size)
{
    return engine::Size(size.width * frameSize().width, size.height * frameSize().height);
}

engine::Rect Utils::Bounds2Rect(float x, float y, float w, float h, const engine::Node* node)
{
    if (!node) return engine::Rect();
    const engine::Size& content = node->getContentSize();
    // For content of 400 × 200, the fractions (0.5, 0.5, 0.25, 0.1) give the rectangle (200, 100,
    // 100, 20).
    return engine::Rect(x * content.width, y * content.height, w * content.width, h * content.height);
}

engine::Rect Utils::Bounds2Rect(const engine::Rect& rect, const engine::Node* node)
{
    return Bounds2Rect(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, node);
}

// `parent` only supplies the reference size: the node is not added to it, and it need not be the
// node's actual parent.
void Utils::setBounds(float x, float y, float w, float h, engine::Node* node, const engine::Node* parent)
{
    if (!node) return;
    // Without a reference the node keeps both its position and its scale.
    if (!parent) {
        engine::log("Utils::setBounds: no reference node");
        return;
    }
    const engine::Size& reference = parent->getContentSize();
    const engine::Size& content = node->getContentSize();
    node->setPosition(x * reference.width, y * reference.height);
    // An element without a size keeps its scale on that axis rather than getting an infinite one.
    const float scaleX = content.width > 0.f ? finiteOrZero(w * reference.width / content.width) : node->getScaleX();
    // For a sized element the current scale does not enter, so repeating a call does not compound
    // it. Content 50 high with h = 0.25 of a reference 400 high gets 100 / 50 = 2.
    const float scaleY = content.height > 0.f ? finiteOrZero(h * reference.height / content.height) : node->getScaleY();
    node->setScale(scaleX, scaleY);
}

void Utils::setBounds(float x, float y, float w, float h, engine::Node* node)
{
    if (!node) return;
    // The node must already have a parent; otherwise the call only logs and changes nothing.
    setBounds(x, y, w, h, node, node->getParent());
}

void Utils::setArmatureBounds(float x, float y, float scale, engine::Node* node, const engine::Node* parent)
{
    // Unlike setBounds(), a missing parent is passed over without a log line.
    if (!node || !parent) return;
    const engine::Size& reference = parent->getContentSize();
    node->setPosition(x * reference.width, y * reference.height);
    // The node's content size plays no part, so `scale` is a plain factor and not a fraction of
    // the parent.
    node->setScale(scale);
}

float Utils::getWorldScaleX(const engine::Node* node)
{
    float scale = 1.f;
    // Walks from the node itself up to the root, so scales of 0.5, 2 and 0.5 give 0.5. A null node
    // gives 1, and rotation is not considered.
    for (; node; node = node->getParent()) scale *= node->getScaleX();
    return scale;
}

float Utils::getWorldScaleY(const engine::Node* node)
{
    float scale = 1.f;
    for (; node; node = node->getParent()) scale *= node->getScaleY();
    return scale;
}

// An image or frame that is not loaded is reported and measured as a square, so the layout
// keeps a sensible size.
float Utils::getRatioHeight(const std::string& image, float wFraction, const engine::Node* node)
{
    // May stay uninitialised because aspectOfImage() assigns it on every path, including failure.
    float aspect;
    if (!aspectOfImage(image, aspect)) ENGINE_ASSERT(false, image);
    return heightForWidth(aspect, wFraction, node);
}

float Utils::getRatioWidth(const std::string& image, float hFraction, const engine::Node* node)
{
    float aspect;
    if (!aspectOfImage(image, aspect)) ENGINE_ASSERT(false, image);
    return widthForHeight(aspect, hFraction, node);
}

float Utils::getRatioFrameHeight(const std::string& frameName, float wFraction, const engine::Node* node)
{
    float aspect;
    // The name is looked up among sprite frames, not among the image textures that
    // getRatioHeight() uses.
    if (!aspectOfFrame(frameName, aspect)) ENGINE_ASSERT(false, frameName);
    return heightForWidth(aspect, wFraction, node);
}

float Utils::getRatioFrameWidth(const std::string& frameName, float hFraction, const engine::Node* node)
{
    float aspect;
    if (!aspectOfFrame(frameName, aspect)) ENGINE_ASSERT(false, frameName);
    return widthForHeight(aspect, hFraction, node);
}

float Utils::getFontSize(float size, const engine::Node* node)
{
    // A size of 32 on a frame 640 high is 0.05, and a world scale of 0.5 makes it 0.025. An empty
    // frame gives 0.
    return divideOrZero(size, frameSize().height) * getWorldScaleY(node);
}

void Utils::setContentSizeByImageName(const std::string& image, engine::Node* node)
{
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    // Checked before the node, so a missing image is reported even when there is no node to size;
    // the node's old size then stays.
    if (!texture) {
        ENGINE_ASSERT(false, image);
        return;
    }
    if (node) node->setContentSize(texture->getContentSize());
}

void Utils::setContentSizeBySpriteFrameName(const std::string& frameName, engine::Node* node)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) {
        ENGINE_ASSERT(false, frameName);
        return;
    }
    // This is the same untrimmed size that aspectOfFrame() measures, so the ratio helpers agree
    // with a node sized here.
    if (node) node->setContentSize(frame->getOriginalSize());
}
