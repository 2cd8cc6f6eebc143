/*
 * Makes a randomly named temporary directory and deletes it with its owner, and writes one-colour
 * PNG files through an SDL surface that is freed whether or not the save succeeds.
 */
#include "PixelProbe.h"

#include <filesystem>
#include <random>

namespace engine_test {

TempDir::TempDir()
{
    std::random_device seed;
    auto base = std::filesystem::temp_directory_path();
    // create_directory returns false for a name already taken as well as for an error, so either
    // way another random name is tried; path_ stays empty after 100 failures.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("prismhold-render-" + std::to_string(seed()));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate.string();
            return;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool writeSolidPng(const std::string& path, int w, int h, engine::Color4B fill)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, fill.a));
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine_test
