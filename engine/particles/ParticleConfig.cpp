/*
 * Turns the root dictionary of a particle property list into a ParticleConfig.
 * parseParticleConfig() resets the result, checks that the root is a dictionary and then reads it
 * key by key through small helpers that swap a missing or out-of-range number for a default. The
 * emission rate is worked out last, because it depends on the particle count and the lifespan read
 * before it. Nothing is kept between calls.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Hostile or broken numbers (NaN, 1e300) would poison every particle; they read as the default.
float number(const PlistValue& root, const char* key, float fallback)
{
    const PlistValue& v = root[key];
    if (v.isNull()) return fallback;
    double d = v.asReal(fallback);
    // The 1e7 bound also keeps later conversions to unsigned int in range, since a float too large
    // for the target type makes that cast undefined.
    if (!std::isfinite(d) || std::fabs(d) > 1e7) return fallback;
    return static_cast<float>(d);
}

// Each channel falls back on its own: a startColor with only Red = 0.5 and a white fallback reads
// as (0.5, 1, 1, 1).
Color4F color(const PlistValue& root, const std::string& prefix, Color4F fallback)
{
    Color4F c;
    c.r = number(root, (prefix + "Red").c_str(), fallback.r);
    c.g = number(root, (prefix + "Green").c_str(), fallback.g);
    c.b = number(root, (prefix + "Blue").c_str(), fallback.b);
    c.a = number(root, (prefix + "Alpha").c_str(), fallback.a);
    return c;
}

// Going through float loses nothing here: a float holds every whole number up to 16777216 exactly,
// and number() lets through at most 1e7. Negative values take the fallback because they cannot be
// cast to unsigned.
unsigned int blendFactor(const PlistValue& root, const char* key, unsigned int fallback)
{
    float v = number(root, key, static_cast<float>(fallback));
    return v < 0 ? fallback : static_cast<unsigned int>(v);
}

}  // namespace

bool parseParticleConfig(const PlistValue& root, const std::string& sourceName, ParticleConfig& out)
{
    // Reset before the first check, so a reused config carries nothing over and a failed call
    // leaves plain defaults.
    out = ParticleConfig();
    if (!root.isDict()) {
        log("particle file is not a dictionary: %s", sourceName.c_str());
        return false;
    }
    float maxParticles = number(root, "maxParticles", 0);
    if (maxParticles > static_cast<float>(ParticleConfig::kMaxParticlesLimit)) {
        log("particle file %s asks for %.0f particles; using %u", sourceName.c_str(), maxParticles,
            ParticleConfig::kMaxParticlesLimit);
        maxParticles = static_cast<float>(ParticleConfig::kMaxParticlesLimit);
    }
    out.maxParticles = maxParticles > 0 ? static_cast<unsigned int>(maxParticles) : 0;
    out.duration = number(root, "duration", ParticleConfig::kDurationInfinity);
    // Only the value 1 selects Radius; every other number reads as Gravity.
    out.mode = root["emitterType"].asInt(0) == 1 ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;
    out.angle = number(root, "angle", 0);
    out.angleVariance = number(root, "angleVariance", 0);
    out.life = number(root, "particleLifespan", 0);
    out.lifeVariance = number(root, "particleLifespanVariance", 0);
    out.startSize = number(root, "startParticleSize", 0);
    out.startSizeVariance = number(root, "startParticleSizeVariance", 0);
    // The default is a marker, not a size: ParticleSystem::emitParticle() compares with it exactly
    // and then reuses the particle's own start size.
    out.endSize = number(root, "finishParticleSize", ParticleConfig::kSizeEqualToStart);
    out.endSizeVariance = number(root, "FinishParticleSizeVariance", 0);
    out.startSpin = number(root, "rotationStart", 0);
    out.startSpinVariance = number(root, "rotationStartVariance", 0);
    out.endSpin = number(root, "rotationEnd", 0);
    out.endSpinVariance = number(root, "rotationEndVariance", 0);
    out.startColor = color(root, "startColor", {1, 1, 1, 1});
    out.startColorVariance = color(root, "startColorVariance", {0, 0, 0, 0});
    out.endColor = color(root, "finishColor", {1, 1, 1, 1});
    out.endColorVariance = color(root, "finishColorVariance", {0, 0, 0, 0});
    out.sourcePosition = {number(root, "sourcePositionx", 0), number(root, "sourcePositiony", 0)};
    out.positionVariance = {number(root, "sourcePositionVariancex", 0), number(root, "sourcePositionVariancey", 0)};
    out.blend.src = blendFactor(root, "blendFuncSource", BlendFunc::kSrcAlpha);
    out.blend.dst = blendFactor(root, "blendFuncDestination", BlendFunc::kOneMinusSrcAlpha);

    // The values of both modes are read whatever emitterType says, so switching the mode later
    // finds its numbers in place.
    out.gravity = {number(root, "gravityx", 0), number(root, "gravityy", 0)};
    out.speed = number(root, "speed", 0);
    out.speedVariance = number(root, "speedVariance", 0);
    out.radialAccel = number(root, "radialAcceleration", 0);
    out.radialAccelVariance = number(root, "radialAccelVariance", 0);
    out.tangentialAccel = number(root, "tangentialAcceleration", 0);
    out.tangentialAccelVariance = number(root, "tangentialAccelVariance", 0);

    // The file's maximum radius is where particles start and its minimum is where they end, so
    // they normally spiral inwards.
    out.startRadius = number(root, "maxRadius", 0);
    out.startRadiusVariance = number(root, "maxRadiusVariance", 0);
    out.endRadius = number(root, "minRadius", 0);
    out.endRadiusVariance = number(root, "minRadiusVariance", 0);
    out.rotatePerSecond = number(root, "rotatePerSecond", 0);
    out.rotatePerSecondVariance = number(root, "rotatePerSecondVariance", 0);

    // With 200 particles living 4 s the rate is 50 per second, which fills the pool at about the
    // time the first ones die. A life of zero or less takes the other branch and is never divided
    // by.
    if (out.life > 0) {
        out.emissionRate = static_cast<float>(out.maxParticles) / out.life;
    } else {
        // Exported files do this: every particle's life comes from the variance alone.
        out.emissionRate = ParticleConfig::kRefillAsParticlesDie;
        if (!(out.lifeVariance > 0) && out.maxParticles > 0)
            log("particle file %s: particles live 0 s, nothing will show", sourceName.c_str());
    }
    out.textureFileName = root["textureFileName"].asString();
    out.textureImageData = root["textureImageData"].asString();
    return true;
}

}  // namespace engine
