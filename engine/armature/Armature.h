#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

// A skeletal animation node: the bones of the named armature data, drawn from sprite frames
// and particle systems in the order of their `z`, animated by the animation data of the same
// name.
//
// The node's origin is the armature's origin; its content size stays empty, so the anchor point
// does not move it. The armature's colour and opacity multiply every bone's.
class Armature : public NodeRGBA {
public:
    // Null, with a log line, when no armature data of that name is loaded.
    static Armature* create(const std::string& name);
    // For subclasses: false when the data is unknown (the object is then unusable).
    bool initWithName(const std::string& name);

    const std::string& getName() const { return name_; }
    ArmatureAnimation* getAnimation() { return animation_.get(); }
    const ArmatureAnimation* getAnimation() const { return animation_.get(); }

    // Null when the armature has no bone of that name.
    Bone* getBone(const std::string& name) const;
    std::size_t getBoneCount() const { return bones_.size(); }
    // Parents come before their children.
    Bone* getBoneAt(std::size_t index) const { return bones_[index].get(); }

    // The union of the visible bone sprites in the parent's space (hides Node::boundingBox: an
    // armature's extent is its bones', not its content box; particles have no fixed extent and
    // count for nothing).
    Rect boundingBox() const;
    // The same in the armature's own space.
    Rect localBoundingBox() const;

    void update(float dt) override;
    void draw(Renderer& renderer) override;

    // The animation wrote a new pose.
    void poseChanged(bool orderChanged)
    {
        transformsDirty_ = true;
        orderDirty_ = orderDirty_ || orderChanged;
    }

    ~Armature() override;

protected:
    Armature();

private:
    void updateTransforms() const;
    void sortDrawOrder() const;

    std::string name_;
    std::shared_ptr<const ArmatureFileData> armatureFile_;
    std::shared_ptr<const ArmatureFileData> animationFile_;
    std::vector<RefPtr<Bone>> bones_;
    std::unordered_map<std::string, Bone*> bonesByName_;
    std::vector<Bone*> particleBones_;  // the bones with particle displays, in parent order
    std::unique_ptr<ArmatureAnimation> animation_;

    mutable std::vector<std::size_t> drawOrder_;
    mutable std::vector<Quad> quads_;
    mutable bool transformsDirty_ = true;
    mutable bool orderDirty_ = true;
};

}  // namespace engine
