#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine {

// No screen of the game needs a larger image, and a small file can declare a huge one (a
// 20000 x 20000 PNG compresses to 1.5 MB and decodes to 1.5 GB). A renderer with a smaller
// texture limit lowers this.
constexpr int kMaxImageSide = 4096;

// The side limit in force: kMaxImageSide, or the renderer's texture limit when it is smaller.
int imageSideLimit();
// Called by a renderer that knows its limit (0: no limit known).
void setRendererTextureLimit(int side);

// The size a PNG or JPEG declares in its header, without decoding it; false for other data.
bool declaredImageSize(const void* data, std::size_t size, int& width, int& height);

// Decodes PNG, JPEG or another format SDL_image reads. An image declaring more pixels per side
// than imageSideLimit() is refused before a byte of it is decoded (logged with `what`); any other
// decoded image larger than the limit is freed and refused. Null when it does not decode.
SDL_Surface* decodeImage(const void* data, std::size_t size, const std::string& what);

}  // namespace engine
