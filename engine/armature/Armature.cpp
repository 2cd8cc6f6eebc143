/*
 * Builds an armature's bones from loaded data, steps their animation and draws them in as few quad
 * batches as the order allows. Setup puts parents ahead of children, and both the transform pass
 * and the animation's tracks rely on that order. A new pose only marks transforms and draw order
 * dirty. They are recomputed when drawing, measuring or particle updates need them, which is why
 * const methods write mutable state.
 */
#include "engine/armature/Armature.h"

#include <algorithm>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace engine {

Armature::Armature() = default;
Armature::~Armature() = default;

Armature* Armature::create(const std::string& name)
{
    auto* armature = new Armature();
    // A failed init leaves a half-built object that was never handed out, so it is deleted
    // directly; only a usable one reaches the autorelease pool.
    if (!armature->initWithName(name)) {
        delete armature;
        return nullptr;
    }
    return autoreleased(armature);
}

bool Armature::initWithName(const std::string& name)
{
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    const ArmatureData* data = manager.getArmatureData(name);
    if (!data) {
        log("armature data not found: %s", name.c_str());
        return false;
    }
    name_ = name;
    // The animation below keeps a raw pointer to its data, so these shared pointers are held for
    // the armature's whole life.
    armatureFile_ = manager.fileDataForArmature(name);
    animationFile_ = manager.fileDataForAnimation(name);
    const AnimationData* animation = manager.getAnimationData(name);
    // Missing animation data is not fatal: the bones are still built, and the animation object
    // receives null.
    if (!animation) log("armature has no animation data: %s", name.c_str());

    // Parents first, so one pass over the bones computes every transform.
    const std::size_t count = data->bones.size();
    std::unordered_map<std::string, std::size_t> indexByName;
    // emplace keeps the first entry, so with duplicate bone names children attach to the first one
    // in the data.
    for (std::size_t i = 0; i < count; ++i) indexByName.emplace(data->bones[i].name, i);
    std::vector<int> parentIndex(count, -1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& parent = data->bones[i].parent;
        if (parent.empty()) continue;
        auto it = indexByName.find(parent);
        // A bone with an unknown parent, or naming itself, keeps -1 and becomes a root.
        if (it == indexByName.end() || it->second == i) {
            log("armature %s: bone %s has an unknown parent %s", name.c_str(), data->bones[i].name.c_str(),
                parent.c_str());
            continue;
        }
        parentIndex[i] = static_cast<int>(it->second);
    }
    std::vector<Bone*> created(count, nullptr);
    bones_.reserve(count);
    // Each pass creates the bones whose parent already exists. Data listed as c (child of b), b
    // (child of a), a takes three passes and gives a, b, c; data already in parent order takes
    // one.
    for (bool progress = true; bones_.size() < count;) {
        if (!progress) {  // a cycle: what is left becomes roots
            // Bones hanging below the cycle are cut loose too, since their parents are also
            // uncreated. The next pass then creates everything left, so the loop ends.
            for (std::size_t i = 0; i < count; ++i) {
                if (!created[i] && parentIndex[i] >= 0 && !created[static_cast<std::size_t>(parentIndex[i])]) {
                    log("armature %s: bone %s is part of a parent cycle", name.c_str(), data->bones[i].name.c_str());
                    parentIndex[i] = -1;
                }
            }
        }
        progress = false;
        for (std::size_t i = 0; i < count; ++i) {
            if (created[i]) continue;
            Bone* parent = parentIndex[i] >= 0 ? created[static_cast<std::size_t>(parentIndex[i])] : nullptr;
            if (parentIndex[i] >= 0 && !parent) continue;
            auto bone = RefPtr<Bone>::adopt(new Bone(this, data->bones[i], *armatureFile_));
            bone->setParent(parent);
            created[i] = bone.get();
            bonesByName_.emplace(bone->getName(), bone.get());
            if (bone->hasParticleDisplays()) particleBones_.push_back(bone.get());
            // bones_ holds the owning reference; the name map, particle list and animation tracks
            // only borrow. The move comes last because it empties the local pointer used above.
            bones_.push_back(std::move(bone));
            progress = true;
        }
    }

    std::vector<Bone*> ordered;
    ordered.reserve(count);
    for (const auto& bone : bones_) ordered.push_back(bone.get());
    animation_.reset(new ArmatureAnimation(this, animation, ordered));

    drawOrder_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) drawOrder_.push_back(i);
    quads_.reserve(count);
    transformsDirty_ = orderDirty_ = true;
    scheduleUpdate();
    return true;
}

Bone* Armature::getBone(const std::string& name) const
{
    auto it = bonesByName_.find(name);
    return it == bonesByName_.end() ? nullptr : it->second;
}

void Armature::update(float dt)
{
    if (animation_) animation_->update(dt);
    // Without particle bones the transforms stay dirty until something draws or measures the
    // armature.
    if (particleBones_.empty()) return;
    // Emitters follow the pose of this frame.
    updateTransforms();
    for (Bone* bone : particleBones_) bone->updateParticles(dt);
}

void Armature::updateTransforms() const
{
    if (!transformsDirty_) return;
    for (const auto& bone : bones_) bone->updateTransform();
    transformsDirty_ = false;
}

void Armature::sortDrawOrder() const
{
    if (!orderDirty_) return;
    // Insertion sort: stable (equal z keep the data's order) and quick on the nearly sorted order
    // of the previous frame; allocates nothing.
    for (std::size_t i = 1; i < drawOrder_.size(); ++i) {
        std::size_t item = drawOrder_[i];
        int z = bones_[item]->getZOrder();
        std::size_t j = i;
        while (j > 0) {
            std::size_t before = drawOrder_[j - 1];
            int zBefore = bones_[before]->getZOrder();
            // The index comparison matters because sorting starts from the last order, not the
            // data's. With z 5, 0, 5 the order becomes 1, 0, 2; if all z then turn equal, it
            // returns to 0, 1, 2, where a merely stable sort would keep 1, 0, 2.
            if (zBefore < z || (zBefore == z && before < item)) break;
            drawOrder_[j] = before;
            --j;
        }
        drawOrder_[j] = item;
    }
    orderDirty_ = false;
}

void Armature::draw(Renderer& renderer)
{
    updateTransforms();
    sortDrawOrder();
    const Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    const BlendFunc savedBlend = renderer.getBlendFunc();
    BlendFunc blend = savedBlend;
    Texture2D* texture = nullptr;
    quads_.clear();

    auto flush = [&]() {
        if (quads_.empty()) return;
        renderer.setBlendFunc(blend);
        renderer.drawQuads(texture, quads_.data(), quads_.size(), worldTransform());
        quads_.clear();
    };
    Quad quad;
    for (std::size_t index : drawOrder_) {
        const Bone& bone = *bones_[index];
        if (ParticleSystem* particles = bone.getShownParticles()) {
            const Color4B color = bone.displayColor(tint);
            if (color.a == 0) continue;
            // Quads collected so far lie behind the particles, so they must be drawn first.
            flush();
            particles->drawInOwner(renderer, worldTransform(), color);
            continue;
        }
        Texture2D* boneTexture = nullptr;
        if (!bone.displayQuad(tint, quad, boneTexture)) continue;
        const BlendFunc boneBlend = bone.getBoneData().blend;
        // Must run before texture and blend are overwritten, as flush draws the pending quads with
        // the old values. Textures A, A, B, A give three draws.
        if (!quads_.empty() && (boneTexture != texture || boneBlend != blend)) flush();
        texture = boneTexture;
        blend = boneBlend;
        quads_.push_back(quad);
    }
    flush();
    renderer.setBlendFunc(savedBlend);
}

Rect Armature::localBoundingBox() const
{
    updateTransforms();
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& bone : bones_) {
        Quad quad;
        Texture2D* texture = nullptr;
        // Opaque white replaces the armature's own tint, so its colour and opacity play no part in
        // the extent.
        if (!bone->displayQuad(Color4B(255, 255, 255, 255), quad, texture)) continue;
        for (const QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            // The first corner seeds the bounds; starting from the zeros would stretch a box
            // spanning x 10 to 30 back to 0.
            if (!any) {
                minX = maxX = v->position.x;
                minY = maxY = v->position.y;
                any = true;
                continue;
            }
            minX = std::min(minX, v->position.x);
            maxX = std::max(maxX, v->position.x);
            minY = std::min(minY, v->position.y);
            maxY = std::max(maxY, v->position.y);
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

Rect Armature::boundingBox() const
{
    return nodeToParentTransform().apply(localBoundingBox());
}

}  // namespace engine
