// Particle files come from content packs: the loader (with its embedded-image decoding) and a
// system running what it accepts must take any bytes without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RunParticles.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/particles/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistValue root;
    if (!engine::parsePropertyList(text, root)) return 0;
    engine::ParticleConfig config;
    if (!engine::parseParticleConfig(root, "fuzz.plist", config)) return 0;
    fuzzsupport::runParticles(config, 1.f / 60);
    return 0;
}
