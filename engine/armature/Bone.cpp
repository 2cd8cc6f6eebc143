/*
 * Computes where a bone's image lies and how it is coloured. Construction resolves each display to
 * a sprite frame and bakes pivot and skin into a quad in bone space, so this work is not repeated
 * per frame. Each pose then goes through setPose, updateTransform and displayQuad in that order,
 * with parents updated before their children. Display indices in the pose refer to the list built
 * by the constructor.
 */
#include "engine/armature/Bone.h"

#include <cmath>
#include <set>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

AffineTransform boneTransformMatrix(const BoneTransform& t)
{
    AffineTransform m;
    m.tx = t.x;
    m.ty = t.y;
    // With no skew the matrix is a plain scale and move, so b and c keep their defaults and no
    // trigonometry is needed.
    if (t.skewX == 0 && t.skewY == 0) {
        m.a = t.scaleX;
        m.d = t.scaleY;
        return m;
    }
    // Equal skews (a plain rotation) are the common case: one sine and cosine serve both.
    const float sinX = std::sin(t.skewX);
    const float cosX = std::cos(t.skewX);
    const float sinY = t.skewY == t.skewX ? sinX : std::sin(t.skewY);
    const float cosY = t.skewY == t.skewX ? cosX : std::cos(t.skewY);
    // With both skews at a quarter turn, scaleX 2 and scaleY 1, this gives about a = 0, b = 2, c =
    // -1, d = 0: a rotation that keeps the two scales. Unequal skews tilt the axes separately.
    m.a = t.scaleX * cosY;
    m.b = t.scaleX * sinY;
    m.c = -t.scaleY * sinX;
    m.d = t.scaleY * cosX;
    return m;
}

namespace {

std::string withoutExtension(const std::string& name)
{
    std::size_t dot = name.rfind('.');
    std::size_t slash = name.find_last_of('/');
    // A dot before the last slash belongs to a folder, not an extension: "ui/hero.png" becomes
    // "ui/hero", while "v1.2/hero" is returned whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

// The pivot of a display image: from the armature's own file first, then any loaded file.
Vec2 pivotFor(const std::string& frameName, const ArmatureFileData& file)
{
    // Texture entries are matched by name without extension, whereas the sprite-frame cache is
    // asked with the full display name.
    std::string key = withoutExtension(frameName);
    for (const auto& texture : file.textures) {
        if (texture.name == key) return {texture.pivotX, texture.pivotY};
    }
    if (const TextureData* texture = ArmatureDataManager::shared().getTextureData(key)) {
        return {texture->pivotX, texture->pivotY};
    }
    return {0.5f, 0.5f};
}

void logMissingFrameOnce(const std::string& name)
{
    static std::set<std::string> reported;
    if (reported.insert(name).second) log("armature display frame not found: %s", name.c_str());
}

}  // namespace

// Keeps a pointer to data, so the file data it belongs to must outlive the bone; file itself is
// used just for finding pivots during construction.
Bone::Bone(Armature* armature, const BoneData& data, const ArmatureFileData& file)
    : armature_(armature), data_(&data), displayIndex_(data.displayIndex), z_(data.z)
{
    displays_.reserve(data.displays.size());
    const float contentScale = GLView::shared().getContentScaleFactor();
    for (const DisplayData& displayData : data.displays) {
        Display display;
        SpriteFrame* frame = nullptr;
        if (displayData.type == DisplayType::Sprite && !displayData.name.empty()) {
            frame = SpriteFrameCache::shared().spriteFrameByName(displayData.name);
            if (!frame) logMissingFrameOnce(displayData.name);
        }
        if (frame) {
            display.frame.reset(frame);
            SpritePiece piece;
            if (Texture2D* texture = frame->getTexture()) piece.textureSizeInPixels = texture->getContentSizeInPixels();
            piece.rectInPixels = frame->getRectInPixels();
            piece.rotated = frame->isRotated();
            piece.offsetInPixels = frame->getOffsetInPixels();
            piece.originalSizeInPixels = frame->getOriginalSizeInPixels();
            display.quad = makeSpriteQuad(piece, contentScale);

            // The pivot of the untrimmed image sits at the skin's origin.
            Size original = frame->getOriginalSize();
            Vec2 pivot = pivotFor(displayData.name, file);
            // Moves the pivot to the origin before the skin is applied, so skin rotation and scale
            // act around the pivot. For a 100 by 40 image with pivot 0.5, 0.5 the shift is -50,
            // -20. The untrimmed size is used, so trimming does not move the image.
            AffineTransform place{1, 0, 0, 1, -pivot.x * original.width, -pivot.y * original.height};
            place = place.concat(boneTransformMatrix(displayData.skin));
            for (QuadVertex* v : {&display.quad.bl, &display.quad.br, &display.quad.tl, &display.quad.tr}) {
                v->position = place.apply(v->position);
            }
        }
        // Added even when no frame was found, because display indices count every display in the
        // data; skipping one would shift those after it.
        displays_.push_back(std::move(display));
    }
}

// Stores the pose and nothing more: getArmatureTransform still reports the old placement until
// updateTransform runs.
void Bone::setPose(const BoneTransform& animated, int displayIndex, int z, Color4B frameColor)
{
    animated_ = animated;
    displayIndex_ = displayIndex;
    z_ = z;
    frameColor_ = frameColor;
}

void Bone::updateTransform()
{
    const BoneTransform& own = data_->transform;
    BoneTransform combined;
    combined.x = own.x + animated_.x;
    combined.y = own.y + animated_.y;
    combined.scaleX = own.scaleX * animated_.scaleX;
    combined.scaleY = own.scaleY * animated_.scaleY;
    combined.skewX = own.skewX + animated_.skewX;
    combined.skewY = own.skewY + animated_.skewY;
    toArmature_ = boneTransformMatrix(combined);
    // Extends bone-to-parent into bone-to-armature by appending the parent's matrix. A parent not
    // yet updated for this pose would leave the child one step behind.
    if (parent_) toArmature_ = toArmature_.concat(parent_->toArmature_);
}

bool Bone::displayQuad(Color4B tint, Quad& out, Texture2D*& texture) const
{
    // Rejects negative indices before the cast, since -1 would become a huge unsigned value. On
    // every false return, out and texture are left untouched.
    if (displayIndex_ < 0 || static_cast<std::size_t>(displayIndex_) >= displays_.size()) return false;
    const Display& display = displays_[static_cast<std::size_t>(displayIndex_)];
    if (!display.frame) return false;
    auto mul = [](unsigned a, unsigned b, unsigned c) {
        // Multiplies three byte channels as fractions of 255 and rounds to nearest: 255, 128, 128
        // gives (4177920 + 32512) / 65025 = 64. The largest product, 255 cubed, still fits in 32
        // bits.
        return static_cast<std::uint8_t>((a * b * c + 255u * 255u / 2) / (255u * 255u));
    };
    const Color4B color(mul(color_.r, frameColor_.r, tint.r), mul(color_.g, frameColor_.g, tint.g),
                        mul(color_.b, frameColor_.b, tint.b), mul(opacity_, frameColor_.a, tint.a));
    if (color.a == 0) return false;
    const AffineTransform& m = toArmature_;
    auto place = [&m, color](QuadVertex& to, const QuadVertex& from) {
        to.position = m.apply(from.position);
        to.texCoord = from.texCoord;
        to.color = color;
    };
    place(out.bl, display.quad.bl);
    place(out.br, display.quad.br);
    place(out.tl, display.quad.tl);
    place(out.tr, display.quad.tr);
    texture = display.frame->getTexture();
    return true;
}

}  // namespace engine
