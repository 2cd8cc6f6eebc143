/*
 * Builds an SdlRenderer over a memory surface, undoing the earlier step when a later one fails.
 */
#include "engine/platform/headless/HeadlessRenderer.h"

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlRenderer> createHeadlessRenderer(int width, int height)
{
    // The bound keeps a surface within 16384 x 16384 x 4 bytes, which is 1 GiB.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log("Renderer: bad off-screen size %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        log("Renderer: no off-screen surface: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        log("Renderer: no software renderer: %s", SDL_GetError());
        // Nothing owns the surface until SdlRenderer takes it over.
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer, target);
}

}  // namespace engine
