#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Color.h"

namespace engine_test {

// Reads the pixels of a screenshot, addressed in points with y up (design = frame in the tests).
class PixelProbe {
public:
    explicit PixelProbe(const std::string& pngPath)
    {
        SDL_Surface* loaded = IMG_Load(pngPath.c_str());
        if (loaded) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    explicit PixelProbe(SDL_Surface* adopted) : surface_(adopted) {}
    ~PixelProbe()
    {
        if (surface_) SDL_FreeSurface(surface_);
    }
    PixelProbe(const PixelProbe&) = delete;
    PixelProbe& operator=(const PixelProbe&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }

    // The pixel whose area holds the point (x, y), y up.
    engine::Color4B at(float x, float y) const
    {
        int px = static_cast<int>(x);
        int py = height() - 1 - static_cast<int>(y);
        if (!surface_ || px < 0 || py < 0 || px >= width() || py >= height()) return {0, 0, 0, 0};
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + py * surface_->pitch;
        const std::uint8_t* p = row + px * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(engine::Color4B c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// A fresh directory under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes a `w` x `h` PNG filled with `fill`; false when SDL cannot.
bool writeSolidPng(const std::string& path, int w, int h, engine::Color4B fill);

}  // namespace engine_test
