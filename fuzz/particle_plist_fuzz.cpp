// Particle files come from content packs: the loader (with its embedded-image decoding) and a
// system running what it accepts must take any bytes without crashing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "tests/engine_anim/NullRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistValue root;
    if (!engine::parsePropertyList(text, root)) return 0;
    engine::ParticleConfig config;
    if (!engine::parseParticleConfig(root, "fuzz.plist", config)) return 0;
    engine_test::NullRenderer renderer;
    {
        engine::AutoreleasePool pool;
        engine::ParticleSystem* system = engine::ParticleSystem::createWithTotalParticles(0);
        system->initWithConfig(config, "fuzz.plist");
        for (int frame = 0; frame < 30; ++frame) {
            system->update(1.f / 60);
            system->visit(renderer);
        }
    }
    engine::TextureCache::shared().removeAllTextures();
    return 0;
}
