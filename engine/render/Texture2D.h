#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

struct SDL_Surface;

namespace engine {

class Texture2D;

// A renderer's copy of textures it has uploaded. The texture tells it when the image changes
// or the texture goes away; the renderer tells every texture it holds when it goes first.
class TextureUploader {
public:
    virtual ~TextureUploader() = default;
    virtual void forgetTexture(Texture2D* texture) = 0;
};

// An image in memory (RGBA, 8 bits a channel, not premultiplied), drawable by any renderer. The
// pixels stay in memory so a renderer made later (or a second one) can upload them again.
class Texture2D : public Ref {
public:
    // Takes over `surface` (any format; converted to RGBA). Null when the surface is null.
    static Texture2D* createWithSurface(SDL_Surface* surface);
    // Decodes a PNG or JPEG held in memory; null when it does not decode.
    static Texture2D* createWithImageData(const void* data, std::size_t size);
    // Tightly packed RGBA bytes, top row first.
    static Texture2D* createWithRGBA(const std::uint8_t* pixels, int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Points: pixels divided by the view's content scale factor.
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

    // Replaces the image (a label's text rendered again); renderers upload it anew.
    void setSurface(SDL_Surface* surface);
    // The RGBA pixels (for tests and the renderers). Never null for a created texture.
    SDL_Surface* getSurface() const { return surface_; }
    // Changes with every setSurface, so a renderer can tell its upload is stale.
    unsigned int getVersion() const { return version_; }

    // Renderer side: the uploaded copy, owned by `uploader`.
    void* getUpload(const TextureUploader* uploader) const { return uploader == uploader_ ? upload_ : nullptr; }
    TextureUploader* getUploader() const { return uploader_; }
    unsigned int getUploadedVersion() const { return uploadedVersion_; }
    void setUpload(TextureUploader* uploader, void* upload, unsigned int version);
    void clearUpload() { setUpload(nullptr, nullptr, 0); }

    ~Texture2D() override;

protected:
    Texture2D() = default;

private:
    bool adopt(SDL_Surface* surface);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    unsigned int version_ = 0;
    TextureUploader* uploader_ = nullptr;
    void* upload_ = nullptr;
    unsigned int uploadedVersion_ = 0;
};

}  // namespace engine
