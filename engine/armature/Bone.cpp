/*
 * Builds a bone's displays once and then, frame by frame, turns the animated pose into geometry in
 * the armature's space. The constructor resolves sprite frames and particle files and bakes pivot
 * and skin into a quad in bone space. After that, setPose stores the animation's values,
 * updateTransform combines them with the bone's own transform and its parent's matrix, and
 * displayQuad and updateParticles use the result. They must run in that order, parents before
 * children, because a stale matrix would otherwise be used.
 */
#include "engine/armature/Bone.h"

#include <cmath>
#include <set>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

AffineTransform boneTransformMatrix(const BoneTransform& t)
{
    AffineTransform m;
    m.tx = t.x;
    m.ty = t.y;
    // Without skew the matrix is plain scale and position, so the sines and cosines are skipped
    // and b and c keep their default values.
    if (t.skewX == 0 && t.skewY == 0) {
        m.a = t.scaleX;
        m.d = t.scaleY;
        return m;
    }
    // As the animation editor writes skews: kY turns the x axis counter-clockwise, kX turns the
    // y axis clockwise, so a rigid counter-clockwise rotation by r is stored as kX = -r, kY = r.
    m.a = t.scaleX * std::cos(t.skewY);
    // Example: scaleX 2, scaleY 1, kY = pi/2 and kX = -pi/2 give a = 0, b = 2, c = -1, d = 0, a
    // quarter turn with the x axis doubled.
    m.b = t.scaleX * std::sin(t.skewY);
    m.c = t.scaleY * std::sin(t.skewX);
    m.d = t.scaleY * std::cos(t.skewX);
    return m;
}

namespace {

// Cuts at the last dot only if it belongs to the file name: "ui/hero.png" becomes "ui/hero", while
// "v1.2/hero" stays whole because its dot comes before the slash.
std::string withoutExtension(const std::string& name)
{
    std::size_t dot = name.rfind('.');
    std::size_t slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

// The pivot of a display image: from the armature's own file first, then any loaded file.
Vec2 pivotFor(const std::string& frameName, const ArmatureFileData& file)
{
    std::string key = withoutExtension(frameName);
    for (const auto& texture : file.textures) {
        if (texture.name == key) return {texture.pivotX, texture.pivotY};
    }
    if (const TextureData* texture = ArmatureDataManager::shared().getTextureData(key)) {
        return {texture->pivotX, texture->pivotY};
    }
    return {0.5f, 0.5f};
}

// The set lives as long as the program, so a name is logged once however many bones ask for it.
void logMissingFrameOnce(const std::string& name)
{
    static std::set<std::string> reported;
    if (reported.insert(name).second) log("armature display frame not found: %s", name.c_str());
}

// A particle display's system, driven by its bone rather than the scene (null, logged, when the
// file does not load).
ParticleSystem* loadParticles(const std::string& plist, const ArmatureFileData& file)
{
    const std::string path = FileUtils::shared().findBeside(plist, file.sourcePath);
    ParticleSystem* particles = path.empty() ? nullptr : ParticleSystem::create(path);
    if (!particles) {
        static std::set<std::string> reported;
        if (reported.insert(plist).second) log("armature particle display not loaded: %s", plist.c_str());
        return nullptr;
    }
    // From here updateParticles advances the system, passing it the bone's current matrix.
    particles->unscheduleUpdate();
    return particles;
}

}  // namespace

// Keeps a pointer to `data` rather than a copy, so the file data must outlive the bone.
Bone::Bone(Armature* armature, const BoneData& data, const ArmatureFileData& file)
    : armature_(armature), data_(&data), displayIndex_(data.displayIndex), z_(data.z)
{
    displays_.reserve(data.displays.size());
    const float contentScale = GLView::shared().getContentScaleFactor();
    for (const DisplayData& displayData : data.displays) {
        Display display;
        if (displayData.type == DisplayType::Particle && !displayData.plist.empty()) {
            display.particles.reset(loadParticles(displayData.plist, file));
            display.skin = boneTransformMatrix(displayData.skin);
            hasParticles_ = hasParticles_ || display.particles;
        }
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
            AffineTransform place{1, 0, 0, 1, -pivot.x * original.width, -pivot.y * original.height};
            // The pivot shift comes first and the skin second, so the skin scales and turns the
            // image about its pivot. An untrimmed 100 by 40 image with pivot (0.5, 0.25) is
            // shifted by (-50, -10).
            place = place.concat(boneTransformMatrix(displayData.skin));
            for (QuadVertex* v : {&display.quad.bl, &display.quad.br, &display.quad.tl, &display.quad.tr}) {
                v->position = place.apply(v->position);
            }
        }
        // Added even when nothing could be loaded, so positions here match those in data.displays
        // and the animation's display index picks the right one.
        displays_.push_back(std::move(display));
    }
}

// Stores the pose without checking it: an index beyond the displays is allowed, and the readers
// below treat it as showing nothing.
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
    // The bone's own matrix applies first and the parent's second. The parent's is read as it
    // stands, so it must have been updated already in this pass.
    if (parent_) toArmature_ = toArmature_.concat(parent_->toArmature_);
}

// Null for a hidden bone, an index past the end, a sprite display or a particle file that failed
// to load. The negative test comes first because the cast would turn -1 into a huge index.
ParticleSystem* Bone::getShownParticles() const
{
    if (displayIndex_ < 0 || static_cast<std::size_t>(displayIndex_) >= displays_.size()) return nullptr;
    return displays_[static_cast<std::size_t>(displayIndex_)].particles.get();
}

void Bone::updateParticles(float dt)
{
    ParticleSystem* shown = getShownParticles();
    // Hiding the display sets runningParticles_ to null, so showing it again counts as a change
    // and restarts the system. While it stays shown the pointers match and it runs on.
    if (shown != runningParticles_) {
        if (shown) shown->resetSystem();
        runningParticles_ = shown;
    }
    if (!shown) return;
    const Display& display = displays_[static_cast<std::size_t>(displayIndex_)];
    shown->updateInOwner(dt, display.skin.concat(toArmature_));
}

Color4B Bone::displayColor(Color4B tint) const
{
    auto mul = [](unsigned a, unsigned b, unsigned c) {
        // Multiplies three channels as fractions of 255, rounding to nearest through the added
        // half divisor. 255, 255, 255 stays 255, and 128, 128, 255 gives 64. The largest product,
        // about 16.6 million, fits easily in an unsigned int.
        return static_cast<std::uint8_t>((a * b * c + 255u * 255u / 2) / (255u * 255u));
    };
    return Color4B(mul(color_.r, frameColor_.r, tint.r), mul(color_.g, frameColor_.g, tint.g),
                   mul(color_.b, frameColor_.b, tint.b), mul(opacity_, frameColor_.a, tint.a));
}

// On false, `out` and `texture` are left untouched. A fully transparent colour also gives false,
// which spares drawing a quad nobody would see.
bool Bone::displayQuad(Color4B tint, Quad& out, Texture2D*& texture) const
{
    if (displayIndex_ < 0 || static_cast<std::size_t>(displayIndex_) >= displays_.size()) return false;
    const Display& display = displays_[static_cast<std::size_t>(displayIndex_)];
    if (!display.frame) return false;
    const Color4B color = displayColor(tint);
    if (color.a == 0) return false;
    // Pivot and skin are already in the stored corners, so the bone's matrix is the one transform
    // left to apply. The stored quad itself is not changed.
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
