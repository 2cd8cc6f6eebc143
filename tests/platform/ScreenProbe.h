/*
 * Takes one captured frame from an SDL renderer when constructed and finds colours in it. The
 * scans for the first, last and mean x read pixels through the bounds-checked point lookup and
 * compare them with a tolerance. The surface is fetched once, so a test builds a new probe after
 * drawing another frame.
 */
#pragma once

// Reads a captured frame (y up, points = pixels in these tests).

#include <SDL.h>

#include <cstdlib>
#include <functional>

#include "engine/base/Color.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace shelltest {

class ScreenProbe {
public:
    explicit ScreenProbe(engine::SdlRenderer& renderer) : surface_(renderer.captureFrame()) {}
    ~ScreenProbe()
    {
        if (surface_) SDL_FreeSurface(surface_);
    }
    // The destructor frees the surface, so a copy would free it a second time.
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }

    engine::Color4B at(int x, int y) const
    {
        // Surface rows run from the top down: in a 640 high frame, y = 147 reads row 492.
        const int row = height() - 1 - y;
        if (!surface_ || x < 0 || row < 0 || x >= width() || row >= height()) return {0, 0, 0, 0};
        // Rows can be padded, so the step between them is the pitch, not four bytes times the
        // width.
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // The right-most x in row y whose pixel is near `colour`, or -1.
    int lastXOf(int y, engine::Color4B colour) const
    {
        for (int x = width() - 1; x >= 0; --x)
            if (near(at(x, y), colour)) return x;
        return -1;
    }
    int firstXOf(int y, engine::Color4B colour) const
    {
        for (int x = 0; x < width(); ++x)
            if (near(at(x, y), colour)) return x;
        return -1;
    }

    // The mean x of the pixels near `colour` between rows y0 and y1, and how many there were.
    double meanXOf(engine::Color4B colour, int y0, int y1, int* count = nullptr) const
    {
        double sum = 0;
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < width(); ++x)
                if (near(at(x, y), colour)) {
                    sum += x;
                    ++n;
                }
        if (count) *count = n;
        // No match gives -1, which also avoids dividing by zero.
        return n ? sum / n : -1.0;
    }

    static bool near(engine::Color4B a, engine::Color4B b, int tolerance = 4)
    {
        // Alpha is not compared. With the default tolerance a channel of 90 matches 86 to 94.
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

inline std::string describe(engine::Color4B c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace shelltest
