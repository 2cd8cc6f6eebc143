/*
 * Reads the size a PNG or JPEG declares in its first bytes and uses it to turn away oversized
 * images before SDL_image spends memory on their pixels. decodeImage checks the declared size,
 * decodes, then measures the finished surface against the same limit. That limit is the smaller of
 * a fixed maximum and a process-wide value the renderer may set.
 */
#include "engine/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstdint>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::atomic<int> rendererLimit{0};

std::uint32_t bigEndian32(const unsigned char* p)
{
    // The casts come before the shifts because a byte of 0x80 or more shifted by 24 would overflow
    // a signed int. Bytes 00 00 10 00 give 4096.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

int bigEndian16(const unsigned char* p)
{
    return (p[0] << 8) | p[1];
}

bool pngSize(const unsigned char* p, std::size_t size, int& width, int& height)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach exactly to the end of the height field, so the reads at 16 and 20 stay inside
    // the data.
    if (size < 24 || SDL_memcmp(p, kSignature, 8) != 0 || SDL_memcmp(p + 12, "IHDR", 4) != 0) return false;
    const std::uint32_t w = bigEndian32(p + 16);
    const std::uint32_t h = bigEndian32(p + 20);
    // Without the clamp a huge width would turn negative and pass the limit check in decodeImage.
    width = w > INT32_MAX ? INT32_MAX : static_cast<int>(w);
    height = h > INT32_MAX ? INT32_MAX : static_cast<int>(h);
    return true;
}

// Walks the JPEG markers to the first start-of-frame, which holds the size.
bool jpegSize(const unsigned char* p, std::size_t size, int& width, int& height)
{
    if (size < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (p[at] != 0xFF) return false;
        const unsigned char marker = p[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const int length = bigEndian16(p + at + 2);
        if (length < 2) return false;
        // C4, C8 and CC lie in the same range but are not frame headers.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > size) return false;
            height = bigEndian16(p + at + 5);
            width = bigEndian16(p + at + 7);
            return true;
        }
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 ends at 20.
        at += 2 + static_cast<std::size_t>(length);
    }
    return false;
}

}  // namespace

int imageSideLimit()
{
    const int gpu = rendererLimit.load(std::memory_order_relaxed);
    return gpu > 0 && gpu < kMaxImageSide ? gpu : kMaxImageSide;
}

void setRendererTextureLimit(int side)
{
    rendererLimit.store(side > 0 ? side : 0, std::memory_order_relaxed);
}

bool declaredImageSize(const void* data, std::size_t size, int& width, int& height)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    return data && (pngSize(bytes, size, width, height) || jpegSize(bytes, size, width, height));
}

SDL_Surface* decodeImage(const void* data, std::size_t size, const std::string& what)
{
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    const int limit = imageSideLimit();
    int width = 0;
    int height = 0;
    if (declaredImageSize(data, size, width, height) && (width > limit || height > limit)) {
        log("image %s declares %d x %d pixels, more than %d on a side; not decoded", what.c_str(), width, height, limit);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream) return nullptr;
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    // Catches formats declaredImageSize cannot read, and JPEGs whose markers it could not follow.
    if (surface && (surface->w > limit || surface->h > limit)) {
        log("image %s is %d x %d pixels, more than %d on a side; not used", what.c_str(), surface->w, surface->h, limit);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace engine
