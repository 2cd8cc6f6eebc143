// The screen-fraction layout: fractions of the reference node, images kept undistorted.
#include <cmath>

#include "FrameworkFixture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "mi/util/Utils.h"

using namespace mi_test;

namespace {

class LayoutTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The layer is in no scene, so this reference is what keeps it alive during the test.
        root.reset(engine::Layer::create());  // 960 x 640, like a main layer
        image("wide.png", 200, 100, {255, 0, 0, 255});
        image("square.png", 64, 64);
        // The ratio functions measure images that are already in the texture cache; writing the
        // files alone would make them fall back to a square.
        engine::TextureCache::shared().addImage("wide.png");
        engine::TextureCache::shared().addImage("square.png");
    }
    engine::RefPtr<engine::Layer> root;
};

}  // namespace

TEST_F(LayoutTest, FractionsAreOfTheReferenceNodesContentSize)
{
    // Horizontal values scale with 960 and vertical ones with 640: 0.5 and 0.1 give 480 and 96,
    // 0.25 and 0.2 give 160 and 128.
    const engine::Rect r = Utils::Bounds2Rect(0.5f, 0.25f, 0.1f, 0.2f, root.get());
    EXPECT_EQ(r, engine::Rect(480, 160, 96, 128));
    EXPECT_EQ(Utils::Bounds2Rect(engine::Rect(1, 1, 1, 1), root.get()), engine::Rect(960, 640, 960, 640));

    engine::Node* node = engine::Node::create();
    node->setContentSize({50, 25});
    root->addChild(node);
    // With no reference node given, the parent is used, so the node must be added first. The
    // target size is 240 x 64, reached by scaling its 50 x 25 content by 4.8 and 2.56.
    Utils::setBounds(0.5f, 0.5f, 0.25f, 0.1f, node);
    EXPECT_EQ(node->getPosition(), engine::Vec2(480, 320));
    EXPECT_FLOAT_EQ(node->getScaleX(), 240.f / 50.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 64.f / 25.f);
    EXPECT_FLOAT_EQ(Utils::getWorldScaleY(node), 64.f / 25.f);

    // Here the third number is the scale itself, not a fraction of the width, so 0.5 comes back
    // unchanged.
    Utils::setArmatureBounds(0.25f, 0.75f, 0.5f, node, root.get());
    EXPECT_EQ(node->getPosition(), engine::Vec2(240, 480));
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.5f);
}

TEST_F(LayoutTest, RatioFractionsKeepTheImagesAspect)
{
    // At scene level: w × (960 / 640) × (100 / 200).
    EXPECT_FLOAT_EQ(Utils::getRatioHeight("wide.png", 0.5f, root.get()), 0.375f);
    // The inverse of the call above: 0.375 × (640 / 960) × (200 / 100) = 0.5.
    EXPECT_FLOAT_EQ(Utils::getRatioWidth("wide.png", 0.375f, root.get()), 0.5f);

    // Inside a scaled node the fractions are of that node: a square stays square on screen.
    engine::Node* box = engine::Node::create();
    box->setContentSize({200, 100});
    box->setScale(2.f);
    root->addChild(box);
    // The box is twice as wide as high, so half its width equals its full height: 0.5 × (200 /
    // 100) = 1.0. Its scale of 2 applies to both sides, giving 200 x 200 on screen.
    const float h = Utils::getRatioHeight("square.png", 0.5f, box);
    EXPECT_FLOAT_EQ(h, 1.0f);
    EXPECT_FLOAT_EQ(0.5f * 200 * 2, h * 100 * 2);
    EXPECT_FLOAT_EQ(Utils::getRatioWidth("square.png", h, box), 0.5f);
}

TEST_F(LayoutTest, AnImageThatIsNotLoadedIsReportedAndMeasuredAsASquare)
{
    engine::ScopedLogCapture capture;
    const float h = Utils::getRatioHeight("not_loaded.png", 0.5f, root.get());
    EXPECT_TRUE(capture.contains("Assert failed: not_loaded.png"));
    EXPECT_TRUE(capture.contains("Classes/mi/util/UtilsLayout.cpp function:getRatioHeight line:"));
    // With an aspect of 1 in place of the image's own, the result is 0.5 × 960 / 640 = 0.75.
    EXPECT_FLOAT_EQ(h, 0.5f * 960.f / 640.f);

    // A reference node without a size (or a scale of 0) gives 0, never an infinity or NaN.
    engine::Node* empty = engine::Node::create();
    // Covers an empty reference node with a missing and with a loaded image, and a null reference
    // node; each would otherwise lead to a division by zero or a null access.
    for (float v : {Utils::getRatioHeight("not_loaded.png", 0.5f, empty),
                    Utils::getRatioWidth("not_loaded.png", 0.5f, empty),
                    Utils::getRatioHeight("wide.png", 0.5f, empty), Utils::getRatioWidth("wide.png", 0.5f, nullptr)}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(v, 0.f);
    }
    // setBounds on an element without a size keeps a finite scale.
    engine::Node* sizeless = engine::Node::create();
    root->addChild(sizeless);
    // Scaling zero content up to 480 x 320 has no finite answer, so the scale stays at 1.
    Utils::setBounds(0.5f, 0.5f, 0.5f, 0.5f, sizeless);
    EXPECT_EQ(sizeless->getScaleX(), 1.f);
    EXPECT_EQ(sizeless->getScaleY(), 1.f);

    engine::Node* sized = engine::Node::create();
    Utils::setContentSizeByImageName("not_loaded.png", sized);
    EXPECT_EQ(sized->getContentSize(), engine::Size());
    Utils::setContentSizeByImageName("wide.png", sized);
    EXPECT_EQ(sized->getContentSize(), engine::Size(200, 100));
}

TEST_F(LayoutTest, ScreenAndFontFractionsFollowTheFrame)
{
    EXPECT_FLOAT_EQ(Utils::getScreenX(0.25f), 240.f);
    EXPECT_FLOAT_EQ(Utils::getScreenY(0.5f), 320.f);
    EXPECT_FLOAT_EQ(Utils::getRelativeX(480.f), 0.5f);
    EXPECT_EQ(Utils::getScreenPoint(0.5f, 0.5f), engine::Vec2(480, 320));
    EXPECT_EQ(Utils::size2ScreenRect({0.5f, 0.25f}), engine::Size(480, 160));
    // Font sizes are measured against the reference node's height: 64 / 640 = 0.1.
    EXPECT_FLOAT_EQ(Utils::getFontSize(64.f, root.get()), 0.1f);
}

TEST_F(LayoutTest, AnImageLaidOutByFractionsCoversExactlyItsRectangleOnScreen)
{
    useRenderer();
    auto* layer = new TestMainLayer("layout", &log, {{1, "wide.png"}});
    switchTo(layer);
    engine::Sprite* sprite = engine::Sprite::create("wide.png");
    const float h = Utils::getRatioHeight("wide.png", 0.5f, layer);
    // The sprite has no parent yet, so the layer is passed as the reference. The height fraction
    // is 0.5 × 1.5 × 0.5 = 0.375, which makes the sprite 480 x 240 around the centre of the
    // screen.
    Utils::setBounds(0.5f, 0.5f, 0.5f, h, sprite, layer);
    layer->addChild(sprite);
    // x from 240 to 720, y from 200 to 440.
    engine_test::PixelProbe shot = screenshot();
    const engine::Color4B red{255, 0, 0, 255};
    const engine::Color4B black{0, 0, 0, 255};
    // The probes sit 5 points inside two opposite corners and 5 points outside the left, top and
    // bottom edges.
    EXPECT_TRUE(engine_test::near(shot.at(245, 205), red)) << engine_test::describe(shot.at(245, 205));
    EXPECT_TRUE(engine_test::near(shot.at(715, 435), red));
    EXPECT_TRUE(engine_test::near(shot.at(235, 320), black));
    EXPECT_TRUE(engine_test::near(shot.at(480, 445), black));
    EXPECT_TRUE(engine_test::near(shot.at(480, 195), black));
}
