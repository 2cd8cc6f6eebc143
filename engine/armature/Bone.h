#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Armature;

// One bone of an armature: a transform in its parent bone's space, the displays it can show
// (sprite frames or particle systems, placed by their skin), and the colour and opacity the
// game gives it. The armature owns its bones for its whole life; the animation only writes
// their pose.
//
// A particle display runs while it is the one shown: its emitter follows the bone, its
// particles live in the armature's space, and it starts afresh each time it is shown again.
class Bone : public Ref {
public:
    const std::string& getName() const { return data_->name; }
    const BoneData& getBoneData() const { return *data_; }
    Bone* getParentBone() const { return parent_; }
    Armature* getArmature() const { return armature_; }

    // The game's tint and opacity, multiplied with the key frames' colour when drawn.
    void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }

    // What the current pose shows: the display index (-1: none), the draw order among the bones,
    // the key frames' colour, and the animated transform (combined with the bone's own when
    // drawn: positions and skews added, scales multiplied).
    int getDisplayIndex() const { return displayIndex_; }
    std::size_t getDisplayCount() const { return displays_.size(); }
    int getZOrder() const { return z_; }
    Color4B getFrameColor() const { return frameColor_; }
    const BoneTransform& getAnimatedTransform() const { return animated_; }
    // Bone space to armature space, as of the last pose update.
    const AffineTransform& getArmatureTransform() const { return toArmature_; }

    // Sets the pose the animation computed for this frame.
    void setPose(const BoneTransform& animated, int displayIndex, int z, Color4B frameColor);
    // The particle system of the shown display, or null when it shows none.
    ParticleSystem* getShownParticles() const;

    ~Bone() override = default;

private:
    friend class Armature;

    struct Display {
        RefPtr<SpriteFrame> frame;  // null: draws nothing
        Quad quad;                  // in bone space: pivot and skin applied
        RefPtr<ParticleSystem> particles;  // particle displays
        AffineTransform skin;              // particle displays: the emitter in bone space
    };

    Bone(Armature* armature, const BoneData& data, const ArmatureFileData& file);
    void setParent(Bone* parent) { parent_ = parent; }
    // Recomputes the bone-to-armature transform; the parent's must be current.
    void updateTransform();
    // The shown display's quad in armature space, or false when no sprite is shown.
    bool displayQuad(Color4B tint, Quad& out, Texture2D*& texture) const;
    // The colour the shown display is drawn in under the armature's `tint`.
    Color4B displayColor(Color4B tint) const;
    // Runs the shown particle display (if any) for `dt`; the bone's transform must be current.
    void updateParticles(float dt);
    bool hasParticleDisplays() const { return hasParticles_; }

    Armature* armature_;
    const BoneData* data_;
    Bone* parent_ = nullptr;
    std::vector<Display> displays_;
    bool hasParticles_ = false;
    ParticleSystem* runningParticles_ = nullptr;  // the particle display that ran last update

    Color3B color_ = Color3B::white();
    std::uint8_t opacity_ = 255;

    BoneTransform animated_;
    int displayIndex_;
    int z_;
    Color4B frameColor_{255, 255, 255, 255};
    AffineTransform toArmature_;
};

// The matrix of a placement: scale, then skews (radians), then the position.
AffineTransform boneTransformMatrix(const BoneTransform& t);

}  // namespace engine
