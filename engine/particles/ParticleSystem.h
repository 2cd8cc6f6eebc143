#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

// A particle emitter in gravity or radius mode, from a particle file or set up in code.
//
// The particles live in a pool of the file's `maxParticles`, allocated once: emitting, moving
// and drawing allocate nothing. Emission runs at maxParticles / life particles per second
// while the system is active (a file whose life is 0 refills the pool as particles die); a
// finite duration stops emission when it has passed, and a system told to remove itself when
// finished leaves its parent once its last particle has died.
//
// The node's colour and opacity multiply every particle's, so fading or tinting the system (an
// action on it) shows on its particles.
//
// Position types: Free particles stay where they were emitted in the world (moving the emitter
// leaves a trail); Relative ones stay in the emitter's parent's space (moving the parent moves
// them along, moving the emitter leaves a trail); Grouped ones move with the emitter.
class ParticleSystem : public NodeRGBA {
public:
    enum class PositionType { Free, Relative, Grouped };

    // Null, with a log line naming the file, when it cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(unsigned int count);

    bool initWithFile(const std::string& plistFile);
    // `sourceName` locates the texture (its folder comes first) and names the file in logs.
    bool initWithConfig(const ParticleConfig& config, const std::string& sourceName);
    bool initWithTotalParticles(unsigned int count);

    void update(float dt) override;
    void draw(Renderer& renderer) override;

    // For an owner that drives the system itself instead of the scene tree (an armature's bone):
    // the emitter sits at the origin of `emitterToOwner`, and the particles live in the owner's
    // space whatever the position type (the owner moving carries them, the emitter moving leaves
    // a trail). The node's own position, colour and schedule are not used; `tint` multiplies
    // the particles' colours.
    void updateInOwner(float dt, const AffineTransform& emitterToOwner);
    void drawInOwner(Renderer& renderer, const AffineTransform& ownerToWorld, Color4B tint);

    // Stops emitting; the living particles run out.
    void stopSystem();
    // Kills every particle and starts emitting afresh.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particleCount_ == pool_.size(); }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(particleCount_); }
    unsigned int getTotalParticles() const { return static_cast<unsigned int>(pool_.size()); }
    // Where a living particle is: in world points (Free), the parent's space (Relative) or the
    // emitter's (Grouped).
    Vec2 getParticlePosition(std::size_t index) const
    {
        return index < particleCount_ ? pool_[index].startPosition + pool_[index].position : Vec2();
    }
    // Resizes the pool (not a per-frame call); kills the living particles.
    void setTotalParticles(unsigned int count);

    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setEmitterMode(ParticleEmitterMode mode) { config_.mode = mode; }
    ParticleEmitterMode getEmitterMode() const { return config_.mode; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }

    // Every other parameter; the pool size follows setTotalParticles, not config.maxParticles.
    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }

    // Null draws untextured squares.
    void setTexture(Texture2D* texture) { texture_.reset(texture); }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { config_.blend = blend; }
    BlendFunc getBlendFunc() const { return config_.blend; }

    // Variances draw from a generator of the system's own, so runs can be repeated.
    void setRandomSeed(std::uint32_t seed) { random_ = seed ? seed : 1u; }

    ~ParticleSystem() override;

protected:
    ParticleSystem();

private:
    struct Particle {
        Vec2 position;       // relative to startPosition
        Vec2 startPosition;  // the emitter's position (in the space of the position type) at birth
        Color4F color;
        Color4F deltaColor;
        float size = 0.f;
        float deltaSize = 0.f;
        float rotation = 0.f;
        float deltaRotation = 0.f;
        float timeToLive = 0.f;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        // Radius mode.
        float angle = 0.f;
        float degreesPerSecond = 0.f;
        float radius = 0.f;
        float deltaRadius = 0.f;
    };

    // Uniform in [-1, 1].
    float random11();
    void emitParticle(Vec2 emitterPosition);
    // One step: emission from the owner's emitter when given (else this node's), then motion.
    void advance(float dt, const AffineTransform* emitterToOwner);
    // Particles are kept in one space (`toSpace` brings them into the drawn one), drawn through
    // `toWorld` and tinted by `shown`.
    void drawParticles(Renderer& renderer, const AffineTransform& toSpace, const AffineTransform& toWorld,
                       Color4B shown);
    // The emitter's origin in the space the particles live in.
    Vec2 emitterPosition() const;
    void loadTexture(const std::string& sourceName);

    ParticleConfig config_;
    std::vector<Particle> pool_;
    std::vector<Quad> quads_;
    std::size_t particleCount_ = 0;
    RefPtr<Texture2D> texture_;
    PositionType positionType_ = PositionType::Free;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    std::uint32_t random_ = 0x2545F491u;
};

}  // namespace engine
