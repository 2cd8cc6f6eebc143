#pragma once

// What the particle targets do with a file the reader accepted: a system built from it runs and
// draws for half a second of frames of `dt`.

#include "engine/base/AutoreleasePool.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "tests/engine_anim/NullRenderer.h"

namespace fuzzsupport {

inline void runParticles(const engine::ParticleConfig& config, float dt)
{
    engine_test::NullRenderer renderer;
    {
        engine::AutoreleasePool pool;
        engine::ParticleSystem* system = engine::ParticleSystem::createWithTotalParticles(0);
        system->initWithConfig(config, "fuzz.plist");
        for (int frame = 0; frame < 30; ++frame) {
            system->update(dt);
            system->visit(renderer);
        }
    }
    engine::TextureCache::shared().removeAllTextures();
}

}  // namespace fuzzsupport
