/*
 * Wraps an SDL surface as a reference-counted texture. The three create functions meet in
 * createWithSurface, which lets adopt convert the pixels to RGBA, store them and raise the
 * version; setSurface goes through adopt again to swap the image. The upload fields only record
 * what a renderer hands to setUpload.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/ImageDecode.h"

namespace engine {

namespace {

// Consumes its argument: the input is either returned as it is or freed, even when the conversion
// fails, so callers must not touch it afterwards.
SDL_Surface* toRGBA(SDL_Surface* surface)
{
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface)
{
    if (!surface) return nullptr;
    auto* texture = new Texture2D();
    if (!texture->adopt(surface)) {
        texture->release();
        return nullptr;
    }
    return autoreleased(texture);
}

Texture2D* Texture2D::createWithImageData(const void* data, std::size_t size)
{
    return createWithSurface(decodeImage(data, size, "in memory"));
}

Texture2D* Texture2D::createWithRGBA(const std::uint8_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // Copied row by row because the surface's pitch may exceed width * 4, while the source rows
    // are packed.
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                   pixels + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    return createWithSurface(surface);
}

bool Texture2D::adopt(SDL_Surface* surface)
{
    // Converted before the old surface is released, so a failed conversion leaves the current
    // image, size and version as they were.
    SDL_Surface* rgba = toRGBA(surface);
    if (!rgba) {
        log("Texture2D: cannot convert image: %s", SDL_GetError());
        return false;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = rgba;
    width_ = rgba->w;
    height_ = rgba->h;
    // The first image gets version 1 while uploadedVersion_ starts at 0, so the two differ until
    // an upload is recorded.
    ++version_;
    return true;
}

void Texture2D::setSurface(SDL_Surface* surface)
{
    if (surface) adopt(surface);
}

Size Texture2D::getContentSize() const
{
    float scale = GLView::shared().getContentScaleFactor();
    return Size(static_cast<float>(width_) / scale, static_cast<float>(height_) / scale);
}

void Texture2D::setUpload(TextureUploader* uploader, void* upload, unsigned int version)
{
    uploader_ = uploader;
    upload_ = upload;
    uploadedVersion_ = version;
}

Texture2D::~Texture2D()
{
    if (uploader_) uploader_->forgetTexture(this);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
