/*
 * Draws small scenes with a headless renderer and probes the colour of single points in the
 * captured frame. Each scene runs from beginFrame through the draw calls to endFrame, and only
 * then are pixels or statistics read. The shared GLView holds the design size that maps points to
 * pixels, so it is set before a renderer is created and reset afterwards to keep tests
 * independent. In the fixture's default setup one point is one pixel, so probe coordinates can be
 * compared directly with the drawn rectangles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PixelProbe.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLView.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using engine_test::near;
using engine_test::PixelProbe;

namespace {

class RendererTest : public ::testing::Test {
protected:
    // The design size equals the frame size, giving scale 1 and no bars. If creation fails, the
    // fatal assertion keeps the test body from running, while TearDown still runs and copes with
    // the null pointer.
    void SetUp() override
    {
        GLView::shared().reset();
        GLView::shared().setDesignResolutionSize({200, 100});
        renderer = createHeadlessRenderer(200, 100);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override
    {
        renderer.reset();
        GLView::shared().reset();
    }

    // Call this after endFrame. The probe is a snapshot, so later frames need a new one.
    PixelProbe frame() { return PixelProbe(renderer->captureFrame()); }

    // The bottom corners get v = 1 and the top ones v = 0, because positions go up while texture
    // rows go down. All four corners share one colour, so the tint is uniform.
    static Quad quadFor(const Rect& r, Color4B color)
    {
        Quad q;
        q.bl = {{r.getMinX(), r.getMinY()}, color, {0, 1}};
        q.br = {{r.getMaxX(), r.getMinY()}, color, {1, 1}};
        q.tl = {{r.getMinX(), r.getMaxY()}, color, {0, 0}};
        q.tr = {{r.getMaxX(), r.getMaxY()}, color, {1, 0}};
        return q;
    }

    // Declared before renderer and therefore destroyed after it; TearDown also drops the renderer
    // while the pool still exists.
    AutoreleasePool pool;
    std::unique_ptr<SdlRenderer> renderer;
};

// White texels leave the vertex colour unchanged when multiplied, so a probe shows the tint
// itself. The cast comes first so that the byte count, four per pixel, is computed in size_t.
Texture2D* whiteTexture(int w, int h)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4, 255);
    return Texture2D::createWithRGBA(pixels.data(), w, h);
}

}  // namespace

TEST_F(RendererTest, PointsAreYUpAndSolidRectsLandWhereTheTransformSays)
{
    renderer->beginFrame();
    renderer->clear({0, 0, 0, 255});
    // Moves x by 100, so the rectangle covers 110 to 130. The probe at 20 catches a transform that
    // is ignored, and the one at 108 sits just outside the left edge.
    AffineTransform moved{1, 0, 0, 1, 100, 0};
    renderer->drawSolidRect(Rect(10, 10, 20, 20), {255, 0, 0, 255}, moved);
    renderer->endFrame();
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(120, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(20, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(120, 80), {0, 0, 0, 255}));  // y up: nothing near the top
    EXPECT_TRUE(near(shot.at(108, 20), {0, 0, 0, 255}));
}

TEST_F(RendererTest, TintMultipliesTheTextureAndOpacityBlends)
{
    Texture2D* texture = whiteTexture(8, 8);
    renderer->beginFrame();
    renderer->clear({0, 0, 255, 255});
    Quad tinted = quadFor(Rect(10, 10, 40, 40), {255, 128, 0, 255});
    renderer->drawQuads(texture, &tinted, 1, AffineTransform::identity());
    // White at alpha 128 over blue (0, 0, 255): red and green become 255 * 128 / 255 = 128, while
    // blue gets 128 + 127 = 255.
    Quad half = quadFor(Rect(100, 10, 40, 40), {255, 255, 255, 128});
    renderer->drawQuads(texture, &half, 1, AffineTransform::identity());
    renderer->endFrame();
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(30, 30), {255, 128, 0, 255})) << engine_test::describe(shot.at(30, 30));
    EXPECT_TRUE(near(shot.at(120, 30), {128, 128, 255, 255})) << engine_test::describe(shot.at(120, 30));
}

TEST_F(RendererTest, ConsecutiveQuadsOfOneTextureAreOneSubmission)
{
    Texture2D* a = whiteTexture(4, 4);
    Texture2D* b = whiteTexture(4, 4);
    std::vector<Quad> quads;
    for (int i = 0; i < 50; ++i) quads.push_back(quadFor(Rect(i * 2.f, 0, 2, 2), {255, 255, 255, 255}));
    renderer->beginFrame();
    // Fifty separate calls, to show that merging happens across calls and not just within one
    // array.
    for (const Quad& q : quads) renderer->drawQuads(a, &q, 1, AffineTransform::identity());
    renderer->endFrame();
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer->getLastFrameStats().quads, 50u);

    // The third quad cannot join the first although both use texture a, since b was drawn in
    // between and draw order must hold. The blend change then splits a from a. Counting 4 also
    // shows that the statistics restart with each frame.
    renderer->beginFrame();
    renderer->drawQuads(a, &quads[0], 1, AffineTransform::identity());
    renderer->drawQuads(b, &quads[1], 1, AffineTransform::identity());
    renderer->drawQuads(a, &quads[2], 1, AffineTransform::identity());
    renderer->setBlendFunc(BlendFunc::additive());
    renderer->drawQuads(a, &quads[3], 1, AffineTransform::identity());
    renderer->endFrame();
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 4u);
}

TEST_F(RendererTest, ScissorCutsAndNestsAsAnIntersection)
{
    renderer->beginFrame();
    renderer->clear({0, 0, 0, 255});
    renderer->pushScissor(Rect(20, 20, 100, 60));
    // The outer clip spans x 20 to 120 and y 20 to 80, the inner one x 60 to 260 and y 0 to 100.
    // Together they leave x 60 to 120 and y 20 to 80.
    renderer->pushScissor(Rect(60, 0, 200, 100));
    renderer->drawSolidRect(Rect(0, 0, 200, 100), {0, 255, 0, 255}, AffineTransform::identity());
    renderer->popScissor();
    // Popping brings back the outer clip instead of switching clipping off, so only x 20 to 40
    // turns red. The point (50, 50) stays black because the green missed it and the red ends at
    // 40.
    renderer->drawSolidRect(Rect(0, 0, 40, 100), {255, 0, 0, 255}, AffineTransform::identity());
    renderer->popScissor();
    EXPECT_FALSE(renderer->isScissorEnabled());
    renderer->endFrame();
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(90, 50), {0, 255, 0, 255}));
    EXPECT_TRUE(near(shot.at(121, 50), {0, 0, 0, 255}));  // right of the outer clip
    EXPECT_TRUE(near(shot.at(50, 50), {0, 0, 0, 255}));   // left of the inner clip
    EXPECT_TRUE(near(shot.at(30, 50), {255, 0, 0, 255}));  // outer clip only
    EXPECT_TRUE(near(shot.at(10, 50), {0, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(90, 85), {0, 0, 0, 255}));
}

TEST_F(RendererTest, DesignSpaceIsScaledAndLetterboxedIntoTheFrame)
{
    renderer.reset();
    GLView::shared().setDesignResolutionSize({100, 100});
    // The scale is the smaller of 300 / 100 and 200 / 100, and the bars share the remaining 300 -
    // 200 = 100 pixels.
    renderer = createHeadlessRenderer(300, 200);  // scale 2, bars of 50 pixels left and right
    renderer->beginFrame();
    renderer->clear({255, 255, 255, 255});
    renderer->drawSolidRect(Rect(0, 0, 50, 50), {255, 0, 0, 255}, AffineTransform::identity());
    renderer->endFrame();
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(20, 100), {0, 0, 0, 255}));      // bar
    EXPECT_TRUE(near(shot.at(100, 50), {255, 0, 0, 255}));    // design (25, 25)
    EXPECT_TRUE(near(shot.at(200, 150), {255, 255, 255, 255}));
    // Pixels are given here with y down from the top: x is (150 - 50) / 2 = 50, and row 0 is the
    // design's top edge at 100.
    Vec2 p = GLView::shared().convertPixelsToPoints(150, 0);
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.y, 100);
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrame)
{
    engine_test::TempDir dir;
    renderer->beginFrame();
    renderer->clear({10, 200, 30, 255});
    // Requested inside the frame; the file is read only after endFrame.
    renderer->requestScreenshot(dir.file("shot.png"));
    renderer->endFrame();
    PixelProbe shot(dir.file("shot.png"));
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), 200);
    EXPECT_TRUE(near(shot.at(5, 5), {10, 200, 30, 255}));
    // A directory that does not exist is reported as a failure, not created.
    EXPECT_FALSE(renderer->saveScreenshot(dir.file("missing-dir/shot.png")));
}

TEST_F(RendererTest, TexturesOutliveOrPrecedeTheirRenderer)
{
    // The reference keeps the texture alive across the change of renderer.
    RefPtr<Texture2D> texture(whiteTexture(4, 4));
    Quad q = quadFor(Rect(0, 0, 10, 10), {255, 255, 255, 255});
    renderer->beginFrame();
    renderer->drawQuads(texture.get(), &q, 1, AffineTransform::identity());
    renderer->endFrame();
    renderer.reset();  // the upload goes with the renderer
    EXPECT_EQ(texture->getUploader(), nullptr);
    renderer = createHeadlessRenderer(200, 100);
    renderer->beginFrame();
    // The same texture must draw again with the new renderer, although its earlier upload is gone.
    renderer->drawQuads(texture.get(), &q, 1, AffineTransform::identity());
    renderer->endFrame();
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1u);
    texture = nullptr;  // and a texture that goes first takes its upload with it
}

TEST_F(RendererTest, OrbitTurnsAboutThePivotInPerspective)
{
    Texture2D* texture = whiteTexture(4, 4);
    Quad page = quadFor(Rect(100, 30, 60, 40), {255, 0, 0, 255});  // spine at x = 100
    // Renders one complete frame per angle, with the orbit pushed and popped around the single
    // draw.
    auto drawTurned = [&](float degrees) {
        renderer->beginFrame();
        renderer->clear({0, 0, 0, 255});
        renderer->pushOrbit(OrbitView{AffineTransform::identity(), {100, 50}, degreesToRadians(degrees), 0});
        renderer->drawQuads(texture, &page, 1, AffineTransform::identity());
        renderer->popOrbit();
        renderer->endFrame();
        return frame();
    };
    {
        PixelProbe flat = drawTurned(0);
        EXPECT_TRUE(near(flat.at(130, 50), {255, 0, 0, 255}));
        EXPECT_TRUE(near(flat.at(70, 50), {0, 0, 0, 255}));
    }
    {
        // At 90 degrees the page has no visible width, so both sides of the spine stay black.
        PixelProbe edgeOn = drawTurned(90);
        EXPECT_TRUE(near(edgeOn.at(110, 50), {0, 0, 0, 255}));
        EXPECT_TRUE(near(edgeOn.at(90, 50), {0, 0, 0, 255}));
    }
    {
        // The page's x range 100 to 160 is mirrored about 100 to 40 to 100. It must show even
        // though its back faces the viewer.
        PixelProbe behind = drawTurned(180);  // lies left of the spine, seen from behind
        EXPECT_TRUE(near(behind.at(70, 50), {255, 0, 0, 255}));
        EXPECT_TRUE(near(behind.at(130, 50), {0, 0, 0, 255}));
    }
    {
        PixelProbe turning = drawTurned(30);
        // The free edge swings towards the viewer: it shows taller than the spine.
        EXPECT_TRUE(near(turning.at(101, 50), {255, 0, 0, 255}));
        EXPECT_TRUE(near(turning.at(101, 75), {0, 0, 0, 255}));
        // The flat page ends at y = 70, 20 above the pivot. Red at 75 needs a magnification of at
        // least 25 / 20 = 1.25, which the spine itself must not have.
        EXPECT_TRUE(near(turning.at(150, 75), {255, 0, 0, 255}));
    }
}

TEST_F(RendererTest, MirroredQuadsDraw)
{
    Texture2D* texture = whiteTexture(4, 4);
    Quad page = quadFor(Rect(0, 30, 60, 40), {255, 0, 0, 255});
    renderer->beginFrame();
    renderer->clear({0, 0, 0, 255});
    // x becomes 100 - x, so the page at 0 to 60 lands on 40 to 100. Mirroring reverses the winding
    // of the triangles, which must not make them disappear.
    renderer->drawQuads(texture, &page, 1, AffineTransform{-1, 0, 0, 1, 100, 0});
    // Without a texture the quad is filled with its vertex colour, here over x 140 to 200.
    renderer->drawQuads(nullptr, &page, 1, AffineTransform{-1, 0, 0, 1, 200, 0});
    renderer->endFrame();
    PixelProbe shot = frame();
    EXPECT_TRUE(near(shot.at(70, 50), {255, 0, 0, 255}));
    EXPECT_TRUE(near(shot.at(170, 50), {255, 0, 0, 255}));
}

// SDL's software triangle filler overflows for large textured triangles (a screen-sized image on
// a screen-sized frame reads outside the texture): such quads must still draw, in place and
// without a seam. The backend's own sampling may be a texel off, as for any quad.
TEST(SoftwareRendererLargeQuads, AScreenSizedImageDrawsInPlace)
{
    constexpr int kW = 960, kH = 640;
    GLView::shared().reset();
    GLView::shared().setDesignResolutionSize({kW, kH});
    std::unique_ptr<SdlRenderer> renderer = createHeadlessRenderer(kW, kH);
    ASSERT_TRUE(renderer);
    AutoreleasePool pool;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kW) * kH * 4);
    auto texel = [&pixels](int x, int row) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * kW + x) * 4];
        return Color4B{p[0], p[1], p[2], 255};
    };
    for (int row = 0; row < kH; ++row)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * kW + x) * 4];
            // Red encodes the column and green the row, so a shifted image gives wrong colours.
            // Texel (480, 639) is (480 - 251, 639 - 2 * 241, 77) = (229, 157, 77). The constant
            // blue of 77 tells every texel from the black clear colour, so a gap cannot pass as
            // image.
            p[0] = static_cast<std::uint8_t>(x % 251);
            p[1] = static_cast<std::uint8_t>(row % 241);
            p[2] = 77;
            p[3] = 255;
        }
    Texture2D* image = Texture2D::createWithRGBA(pixels.data(), kW, kH);
    Quad q;
    q.bl = {{0, 0}, {255, 255, 255, 255}, {0, 1}};
    q.br = {{kW, 0}, {255, 255, 255, 255}, {1, 1}};
    q.tl = {{0, kH}, {255, 255, 255, 255}, {0, 0}};
    q.tr = {{kW, kH}, {255, 255, 255, 255}, {1, 0}};
    renderer->beginFrame();
    renderer->clear({0, 0, 0, 255});
    renderer->drawQuads(image, &q, 1, AffineTransform::identity());
    renderer->endFrame();
    PixelProbe shot(renderer->captureFrame());
    ASSERT_TRUE(shot.ok());
    // The probes cover the frame's edges and both sides of its quarter and half lines, where a
    // seam between pieces would be likely to show.
    for (int y : {0, 1, 159, 160, 319, 320, 321, 479, 480, 638, 639})
        for (int x : {0, 1, 239, 240, 479, 480, 481, 719, 720, 958, 959}) {
            const Color4B got = shot.at(static_cast<float>(x), static_cast<float>(y));
            const int row = kH - 1 - y;  // texture rows run top-down, points bottom-up
            bool close = false;
            // Accepts an exact match with the expected texel or one of its direct neighbours.
            for (int dy = -1; dy <= 1 && !close; ++dy)
                for (int dx = -1; dx <= 1 && !close; ++dx) {
                    // Clamping keeps the search inside the image at the borders; x = 0 with dx =
                    // -1 looks at column 0 again.
                    const int tx = std::clamp(x + dx, 0, kW - 1);
                    const int ty = std::clamp(row + dy, 0, kH - 1);
                    close = near(got, texel(tx, ty), 0);
                }
            EXPECT_TRUE(close) << x << "," << y << ": " << engine_test::describe(got);
        }
    // Destroyed explicitly because pool was declared later and would otherwise go first.
    renderer.reset();
    GLView::shared().reset();
}
