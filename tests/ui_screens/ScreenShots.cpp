/*
 * Draws scenes with a headless renderer and checks that chosen points of a node show the colours
 * of its source image. SetUp hands the renderer to the shared Director; shoot then draws one
 * frame, writes a PNG and returns a probe that expectShows and expectPixel read. expectShows loads
 * the image file again, keeps only flat opaque spots, maps each through the node's transform and
 * compares colours. Fractions count v upwards while pixel rows count downwards, so the image
 * lookups turn v over.
 */
#include "ui_screens/ScreenShots.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/platform/Director.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace screenstest {

ImageFile::ImageFile(const std::string& name)
{
    SDL_Surface* loaded = IMG_Load((testsupport::generatedContentDir() + name).c_str());
    if (!loaded) return;
    // RGBA32 fixes the byte order as R, G, B, A with four bytes a pixel, which the lookups below
    // index directly. The conversion makes a new surface, so the loaded one is freed. If either
    // step fails, surface_ stays null and ok() is false.
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
}

ImageFile::~ImageFile()
{
    if (surface_) SDL_FreeSurface(surface_);
}

engine::Color4B ImageFile::at(float u, float v) const
{
    if (!surface_) return {0, 0, 0, 0};
    // The clamp keeps the far edge inside: at width 100, u = 1 gives 100 and becomes column 99.
    // Likewise v = 0 gives the last row and v = 1 gives row 0.
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(surface_->w)), 0, surface_->w - 1);
    const int y = std::clamp(static_cast<int>((1.f - v) * static_cast<float>(surface_->h)), 0, surface_->h - 1);
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width times
    // 4.
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

engine::Color4B ImageFile::meanIfSmooth(float u, float v, int radius, int spread) const
{
    if (!surface_) return {0, 0, 0, 0};
    const int cx = static_cast<int>(u * static_cast<float>(surface_->w));
    const int cy = static_cast<int>((1.f - v) * static_cast<float>(surface_->h));
    // The extremes start reversed, so the first pixel sets both.
    int lo[3] = {255, 255, 255};
    int hi[3] = {0, 0, 0};
    long sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // A window that crosses the border is rejected, not clamped as in at(), so u = 1 gives
            // alpha 0.
            if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
            const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
            if (p[3] < 250) return {0, 0, 0, 0};
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], static_cast<int>(p[i]));
                hi[i] = std::max(hi[i], static_cast<int>(p[i]));
                sum[i] += p[i];
            }
            ++n;
        }
    }
    // With a spread of 48, a channel running from 100 to 148 passes and one from 100 to 149 fails.
    for (int i = 0; i < 3; ++i)
        if (hi[i] - lo[i] > spread) return {0, 0, 0, 0};
    return {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
            static_cast<std::uint8_t>(sum[2] / n), 255};
}

void ScreenShotTest::SetUp()
{
    ScreensTest::SetUp();
    renderer_ = engine::createHeadlessRenderer(960, 640);
    ASSERT_NE(renderer_, nullptr);
    // The Director gets a plain pointer; the fixture keeps ownership.
    engine::Director::shared().setRenderer(renderer_.get());
}

void ScreenShotTest::TearDown()
{
    // The Director lets go of the renderer before the base tears the engine down. The object
    // itself lasts until the fixture is destroyed.
    engine::Director::shared().setRenderer(nullptr);
    ScreensTest::TearDown();
}

std::unique_ptr<shelltest::ScreenProbe> ScreenShotTest::shoot(const std::string& name)
{
    // A frame is drawn first, so the picture shows changes made since the last one.
    frames(1);
    const std::string dir = std::filesystem::current_path().string() + "/shots/";
    std::error_code ec;
    // The error_code form does not throw, and a directory that already exists is no error.
    std::filesystem::create_directories(dir, ec);
    renderer_->saveScreenshot(dir + name + ".png");
    return std::make_unique<shelltest::ScreenProbe>(*renderer_);
}

engine::Vec2 ScreenShotTest::screenPoint(const engine::Node* node, float u, float v) const
{
    const engine::Size size = node->getContentSize();
    // On a 200 x 100 node, (0.5, 0.25) is the local point (100, 25) before the conversion to world
    // space.
    return node->convertToWorldSpace(engine::Vec2(u * size.width, v * size.height));
}

engine::Color4B ScreenShotTest::pixelAt(const shelltest::ScreenProbe& screen, const engine::Vec2& point) const
{
    return screen.at(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
}

void ScreenShotTest::expectPixel(const shelltest::ScreenProbe& screen, const engine::Vec2& point,
                                 engine::Color4B colour, int tolerance)
{
    const int x = static_cast<int>(std::lround(point.x));
    const int y = static_cast<int>(std::lround(point.y));
    const engine::Color4B seen = pixelAt(screen, point);
    // EXPECT rather than ASSERT, so one wrong point does not stop the others from being reported.
    EXPECT_TRUE(shelltest::ScreenProbe::near(seen, colour, tolerance))
        << "at (" << x << ", " << y << "): " << shelltest::describe(seen) << " instead of "
        << shelltest::describe(colour);
}

void ScreenShotTest::expectShows(const shelltest::ScreenProbe& screen, const engine::Node* node,
                                 const std::string& image, std::initializer_list<engine::Vec2> points, bool flipX,
                                 engine::Color3B tint, int tolerance)
{
    ASSERT_NE(node, nullptr) << image;
    const ImageFile file(image);
    ASSERT_TRUE(file.ok()) << image;
    // The probe's neighbouring screen pixels, in texels of the image.
    const engine::Vec2 left = screenPoint(node, 0.f, 0.5f);
    // Measuring between the midpoints of both sides gives the drawn width even for a turned node.
    // An image 200 texels wide drawn 100 wide gives ceil(1.5 * 200 / 100) = 3, a 7 x 7 window.
    // Zero width falls back to 1 and avoids the division.
    const engine::Vec2 right = screenPoint(node, 1.f, 0.5f);
    const float pixelsWide = std::hypot(right.x - left.x, right.y - left.y);
    const int radius = pixelsWide > 0.f
                           ? static_cast<int>(std::ceil(1.5f * static_cast<float>(file.width()) / pixelsWide))
                           : 1;
    int probed = 0;
    for (const engine::Vec2& uv : points) {
        // Only the image lookup is mirrored; the screen point keeps uv.x. With flipX, screen 0.25
        // is compared with image 0.75.
        const float u = flipX ? 1.f - uv.x : uv.x;
        const engine::Color4B texel = file.meanIfSmooth(u, uv.y, radius);
        if (texel.a == 0) continue;
        ++probed;
        // A tint of 255 leaves a channel unchanged; 200 under a tint of 128 becomes 100. The
        // product is computed as int, so it does not overflow a byte.
        const auto scale = [](std::uint8_t c, std::uint8_t t) { return static_cast<std::uint8_t>(c * t / 255); };
        const engine::Color4B expected{scale(texel.r, tint.r), scale(texel.g, tint.g), scale(texel.b, tint.b), 255};
        SCOPED_TRACE(image + " at (" + std::to_string(uv.x) + ", " + std::to_string(uv.y) + ")");
        expectPixel(screen, screenPoint(node, uv.x, uv.y), expected, tolerance);
    }
    // Without this, a call whose points were all skipped would pass without comparing anything.
    EXPECT_GT(probed, 0) << "no opaque probe point on " << image;
}

engine::Sprite* ScreenShotTest::findSprite(engine::Node* node, const std::string& image)
{
    // Sprites are matched by the identity of the cached texture, so an image that is not in the
    // cache finds nothing.
    const engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    if (!node || !texture) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // A child is tested before its own children, and those before its next sibling. The
        // starting node itself is not tested.
        if (sprite && sprite->getTexture() == texture) return sprite;
        if (engine::Sprite* found = findSprite(child, image)) return found;
    }
    return nullptr;
}

}  // namespace screenstest
