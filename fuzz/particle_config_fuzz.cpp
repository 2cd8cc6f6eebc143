// Particle files come from content packs: the particle reader, and a system running whatever it
// accepts (a lifespan of 0, huge or broken numbers, an embedded image of any bytes), must take
// any value tree without crashing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlistFromBytes.h"
#include "RunParticles.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleConfig.h"

namespace {

const std::vector<const char*> kKeys = {
    "maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed", "speedVariance", "gravityx",
    "gravityy", "radialAcceleration", "radialAccelVariance", "tangentialAcceleration", "tangentialAccelVariance",
    "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey", "particleLifespan",
    "particleLifespanVariance", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    "FinishParticleSizeVariance", "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "startColorRed", "startColorAlpha", "startColorVarianceGreen", "finishColorBlue", "finishColorAlpha",
    "finishColorVarianceRed", "blendFuncSource", "blendFuncDestination", "maxRadius", "maxRadiusVariance",
    "minRadius", "minRadiusVariance", "rotatePerSecond", "rotatePerSecondVariance", "textureFileName",
    "textureImageData"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    fuzzsupport::PlistFromBytes bytes(data, size);
    engine::PlistValue root = bytes.dict(kKeys, 0, 24);
    // A pool small enough for many runs a second; the cap for larger ones has its own test.
    root.dict()["maxParticles"] = engine::PlistValue::makeInteger(bytes.byte() % 64);
    engine::ParticleConfig config;
    if (!engine::parseParticleConfig(root, "fuzz.plist", config)) return 0;
    fuzzsupport::runParticles(config, bytes.byte() & 1 ? 1.f / 60 : 0.25f);
    return 0;
}
