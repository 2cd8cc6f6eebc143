#pragma once

#include <limits>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/PropertyList.h"

namespace engine {

enum class ParticleEmitterMode { Gravity = 0, Radius = 1 };

// Everything a particle file describes. Angles in degrees (y up), times in seconds, sizes in
// points, colour parts 0..1. Each value comes with the variance a new particle draws from,
// uniformly in [value - variance, value + variance].
struct ParticleConfig {
    static constexpr float kDurationInfinity = -1.f;
    static constexpr float kSizeEqualToStart = -1.f;
    // A file that asks for more particles is held to this many (one log line).
    static constexpr unsigned int kMaxParticlesLimit = 10000;

    unsigned int maxParticles = 0;
    float duration = kDurationInfinity;
    ParticleEmitterMode mode = ParticleEmitterMode::Gravity;
    float angle = 0.f, angleVariance = 0.f;
    float life = 0.f, lifeVariance = 0.f;
    float startSize = 0.f, startSizeVariance = 0.f;
    float endSize = kSizeEqualToStart, endSizeVariance = 0.f;
    float startSpin = 0.f, startSpinVariance = 0.f;
    float endSpin = 0.f, endSpinVariance = 0.f;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePosition;
    Vec2 positionVariance;
    BlendFunc blend;
    // As emission rate: every particle that dies is replaced at once, the pool stays full.
    static constexpr float kRefillAsParticlesDie = std::numeric_limits<float>::infinity();
    // Particles per second; files give none, so it is maxParticles / life, or
    // kRefillAsParticlesDie when the file's life is 0.
    float emissionRate = 0.f;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVariance = 0.f;
    float radialAccel = 0.f, radialAccelVariance = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVariance = 0.f;

    // Radius mode: particles circle the source from the start radius to the end radius.
    float startRadius = 0.f, startRadiusVariance = 0.f;
    float endRadius = 0.f, endRadiusVariance = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;

    std::string textureFileName;
    std::string textureImageData;  // gzip + Base64, as stored in the file
};

// Reads a particle property list's root dictionary. Missing keys keep their defaults; false, with
// a log line naming `sourceName`, when the root is not a dictionary.
bool parseParticleConfig(const PlistValue& root, const std::string& sourceName, ParticleConfig& out);

}  // namespace engine
