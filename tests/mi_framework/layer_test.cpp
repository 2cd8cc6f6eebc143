// What framework layers and nodes do with colour, opacity and clipping.
#include "FrameworkFixture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeRGBA.h"
#include "mi/MINode.h"

using namespace mi_test;

namespace {

class LayerTest : public FrameworkTest {};

// A framework layer that can be created on its own.
class PlainLayer : public MILayer {
public:
    // The caller gets an autoreleased layer and must add it to a parent or hold a reference to
    // keep it.
    static PlainLayer* create()
    {
        auto* layer = new PlainLayer();
        layer->init();
        return engine::autoreleased(layer);
    }
};

}  // namespace

TEST_F(LayerTest, LayerOpacityReachesEveryVisibleDescendant)
{
    PlainLayer* layer = PlainLayer::create();
    // A plain Node has no opacity of its own; it stands between layer and deep to show that the
    // value passes through it.
    engine::Node* plain = engine::Node::create();
    engine::NodeRGBA* deep = engine::NodeRGBA::create();
    engine::NodeRGBA* hidden = engine::NodeRGBA::create();
    engine::NodeRGBA* underHidden = engine::NodeRGBA::create();
    layer->addChild(plain);
    plain->addChild(deep);
    layer->addChild(hidden);
    hidden->addChild(underHidden);
    // Hidden before the opacity is set, so the walk skips this node and also the visible child
    // beneath it; both stay at 255.
    hidden->setVisible(false);

    layer->setOpacity(100);
    EXPECT_EQ(layer->getOpacity(), 100);
    EXPECT_EQ(layer->getDisplayedOpacity(), 100);
    EXPECT_EQ(deep->getOpacity(), 100);
    EXPECT_EQ(hidden->getOpacity(), 255);
    EXPECT_EQ(underHidden->getOpacity(), 255);

    // The colour is not taken over: the layer still reports white.
    layer->setColor({10, 20, 30});
    EXPECT_EQ(layer->getColor(), engine::Color3B::white());
    EXPECT_FALSE(layer->isCascadeColorEnabled());
    EXPECT_TRUE(layer->isCascadeOpacityEnabled());
    EXPECT_FALSE(layer->isOpacityModifyRGB());
}

TEST_F(LayerTest, NodeOpacityReachesOnlyItsChildren)
{
    MINode* node = MINode::create();
    engine::NodeRGBA* child = engine::NodeRGBA::create();
    engine::NodeRGBA* grandchild = engine::NodeRGBA::create();
    node->addChild(child);
    child->addChild(grandchild);
    // The value is written one level down and no further: child becomes 60 while grandchild keeps
    // 255, unlike the layer in the test above.
    node->setOpacity(60);
    EXPECT_EQ(node->getOpacity(), 60);
    EXPECT_EQ(child->getOpacity(), 60);
    EXPECT_EQ(grandchild->getOpacity(), 255);
    EXPECT_TRUE(node->isCascadeColorEnabled());
    EXPECT_FALSE(node->isCascadeOpacityEnabled());
    EXPECT_EQ(node->getDisplayedColor(), engine::Color3B::white());
}

TEST_F(LayerTest, ClippingTakesTheSizeFromTheRectangleAndTheCornerFromThePosition)
{
    engine::Node* parent = engine::Node::create();
    parent->setPosition(10, 20);
    PlainLayer* layer = PlainLayer::create();
    layer->setPosition(100, 50);
    parent->addChild(layer);
    // The size is 0.5 x 960 by 0.25 x 640, or 480 x 160. The corner is the layer's position in the
    // world, (10 + 100, 20 + 50); the 0.9 fractions of the rectangle's origin have no effect.
    layer->clipContent(engine::Rect(0.9f, 0.9f, 0.5f, 0.25f), true);
    EXPECT_TRUE(layer->isClipping());
    EXPECT_EQ(layer->getClipRect(), engine::Rect(110, 70, 480, 160));
    layer->setPosition(0, 0);
    // Switching clipping off leaves the old rectangle in place, although both the position and the
    // fractions have changed.
    layer->clipContent(engine::Rect(0, 0, 1, 1), false);
    EXPECT_FALSE(layer->isClipping());
    EXPECT_EQ(layer->getClipRect(), engine::Rect(110, 70, 480, 160));

    MINode* node = MINode::create();
    node->setContentSize({100, 40});
    node->setPosition(200, 100);
    parent->addChild(node);
    // A node is clipped around its position, not from it. Half of 100 x 40 in width gives 50 x 40,
    // and the world position (210, 120) less half of that gives the corner (185, 100).
    node->clipContent(engine::Rect(0, 0, 0.5f, 1), true);
    EXPECT_EQ(node->getClipRect(), engine::Rect(185, 100, 50, 40));
}

TEST_F(LayerTest, AClippedLayerDrawsOnlyInsideItsRectangle)
{
    useRenderer();
    auto* scene = new TestMainLayer("clip", &log);
    switchTo(scene);
    PlainLayer* clipped = PlainLayer::create();
    clipped->setPosition(100, 50);
    scene->addChild(clipped);
    clipped->addChild(engine::LayerColor::create({255, 0, 0, 255}));
    // The visible part runs from x 100 to 340 and y 50 to 210. The probes below lie 5 points
    // inside or outside these edges, so a shift of more than that makes one fail.
    clipped->clipContent(engine::Rect(0, 0, 0.25f, 0.25f), true);  // 240 x 160 from (100, 50)
    engine_test::PixelProbe shot = screenshot();
    const engine::Color4B red{255, 0, 0, 255};
    const engine::Color4B black{0, 0, 0, 255};
    EXPECT_TRUE(engine_test::near(shot.at(105, 55), red));
    EXPECT_TRUE(engine_test::near(shot.at(335, 205), red));
    EXPECT_TRUE(engine_test::near(shot.at(95, 55), black));
    EXPECT_TRUE(engine_test::near(shot.at(345, 100), black));
    EXPECT_TRUE(engine_test::near(shot.at(200, 215), black));
}
