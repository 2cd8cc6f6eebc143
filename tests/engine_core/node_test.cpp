/*
 * Checks the scene graph: the order of children, reference counts, lifecycle callbacks, coordinate
 * conversion, and how colour and opacity pass from parent to child. Several tests need only loose
 * nodes, which the autorelease pool keeps alive until a frame ends. Those on lifecycle and
 * lifetime first give the director a scene, since a node enters and exits along with the running
 * scene it belongs to. Where a count should cover the lasting owners alone, the test steps a frame
 * first, because that is when the pool gives up its share.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/String.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Scene.h"

using engine::LayerColor;
using engine::Node;
using engine::NodeRGBA;
using engine::Scene;
using engine::Vec2;

namespace {

using Journal = engine_test::Journal<Node>;

using NodeTest = engine_test::EngineTest;

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

}  // namespace

TEST_F(NodeTest, EqualZOrdersKeepArrivalOrder)
{
    Node* parent = Node::create();
    const int zs[] = {0, -1, 0, 2, -1, 0};
    // The tag is the order of arrival, so a list of tags shows the sort: z -1 gives 1 and 4, z 0
    // gives 0, 2 and 5, z 2 gives 3.
    for (int i = 0; i < 6; ++i) parent->addChild(Node::create(), zs[i], i);
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 4, 0, 2, 5, 3}));

    // Reordering counts as a new arrival among equals.
    parent->getChildByTag(0)->setZOrder(0);
    tags.clear();
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 4, 2, 5, 0, 3}));
}

TEST_F(NodeTest, CreatedAndNotAddedNodeIsGoneAfterAFrameAndAnAddedOneHasOneReference)
{
    struct Counted : Node {
        explicit Counted(int* live) : live_(live) { ++*live_; }
        ~Counted() override { --*live_; }
        int* live_;
    };
    int live = 0;
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    // Nothing but the pool refers to this node, so the end of the frame destroys it.
    engine::autoreleased(new Counted(&live));
    auto* added = engine::autoreleased(new Counted(&live));
    scene->addChild(added);
    EXPECT_EQ(live, 2);
    director().mainLoop();
    EXPECT_EQ(live, 1);
    EXPECT_EQ(added->retainCount(), 1u);
    EXPECT_EQ(scene->retainCount(), 2u);  // the scene stack and the running scene
    // Lets go of both scene references; the scene is destroyed and takes its child with it.
    director().reset();
    EXPECT_EQ(live, 0);
}

TEST_F(NodeTest, UserObjectIsRetainedAndReleased)
{
    Node* node = Node::create();
    engine::String* text = engine::String::create("payload");
    node->setUserObject(text);
    EXPECT_EQ(text->retainCount(), 2u);
    node->setUserObject(nullptr);
    EXPECT_EQ(text->retainCount(), 1u);
}

TEST_F(NodeTest, LifecycleOrderAndRunningState)
{
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    director().mainLoop();
    Journal* parent = Journal::create("parent", &log);
    // The parent is not in a running scene yet, so this addition logs nothing; both nodes enter
    // when the parent joins the scene.
    parent->addChild(Journal::create("child", &log));
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    parent->removeFromParentAndCleanup(true);
    // Each phase passes through the whole subtree, parent first, before the next phase begins.
    EXPECT_EQ(log, (std::vector<std::string>{"parent.enter", "child.enter", "parent.entered", "child.entered",
                                             "parent.leaving", "child.leaving", "parent.exit", "child.exit",
                                             "parent.cleanup", "child.cleanup"}));
}

TEST_F(NodeTest, AddChildRejectsCyclesAndSecondParents)
{
    engine::ScopedLogCapture capture;
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    // Three refusals follow: an ancestor as child, a node as its own child, and a child that
    // already has a parent. They log once apiece and leave the tree as it was.
    b->addChild(a);
    a->addChild(a);
    Node::create()->addChild(b);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(capture.count("Node::addChild"), 3);
}

TEST_F(NodeTest, ConvertToNodeSpaceOfARotatedScaledAnchoredChild)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    Node* child = Node::create();
    // The anchor is half the size, so it lies at local (20, 10). In the world it is at the
    // parent's (100, 50) plus the child's (10, 10).
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    child->setScale(2.f, 1.f);
    parent->addChild(child);

    // The anchor sits at the child's position.
    expectNear(child->convertToWorldSpace({20, 10}), {110, 60});
    // Local +x points down after a clockwise quarter turn, scaled by 2.
    expectNear(child->convertToWorldSpace({30, 10}), {110, 40});
    // Local +y points right (scale 1).
    expectNear(child->convertToWorldSpace({20, 15}), {115, 60});
    expectNear(child->convertToNodeSpace({110, 40}), {30, 10});
    // The AR variants measure from the anchor rather than the corner, so the local point (20, 15)
    // comes out as (0, 5).
    expectNear(child->convertToNodeSpaceAR({115, 60}), {0, 5});
    expectNear(child->convertToWorldSpaceAR({0, 0}), {110, 60});

    // The box is in the parent's space, so its middle is (10, 10), not the world's (110, 60).
    engine::Rect box = child->boundingBox();  // 80x20 turned upright
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 80, 1e-3);
    EXPECT_NEAR(box.getMidX(), 10, 1e-3);
    EXPECT_NEAR(box.getMidY(), 10, 1e-3);
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheCornerAndSkewShearsX)
{
    Node* node = Node::create();
    node->setContentSize({10, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    // The position now places the corner; with the anchor in use the corner would be at (25, 35).
    node->setIgnoreAnchorPointForPosition(true);
    node->setPosition(30, 40);
    expectNear(node->convertToWorldSpace({0, 0}), {30, 40});

    Node* skewed = Node::create();
    // The tangent of 45 degrees is 1, so a point at height 10 moves 10 to the right and one at
    // height 0 stays.
    skewed->setSkewX(45);
    expectNear(skewed->convertToWorldSpace({0, 10}), {10, 10});
    expectNear(skewed->convertToWorldSpace({10, 0}), {10, 0});
}

TEST_F(NodeTest, ColorAndOpacityCascadeWhenEnabled)
{
    LayerColor* layer = LayerColor::create(engine::Color4B(255, 255, 255, 128), 10, 10);
    NodeRGBA* child = NodeRGBA::create();
    child->setOpacity(200);
    child->setColor({100, 200, 50});
    layer->addChild(child);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);  // no cascading by default

    layer->setCascadeOpacityEnabled(true);
    // Integer arithmetic: 25600 / 255 is cut to 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    layer->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 200);

    layer->setCascadeColorEnabled(true);
    layer->setColor({255, 0, 255});
    // Each channel is scaled by the parent's: 200 * 0 / 255 makes green 0, while red and blue meet
    // 255 and stay.
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{100, 0, 50}));
    layer->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{100, 200, 50}));

    // A child added under a cascading parent takes the parent's values at once.
    NodeRGBA* late = NodeRGBA::create();
    layer->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
}

TEST_F(NodeTest, LayerColorKeepsColorOpacityAndSize)
{
    LayerColor* layer = LayerColor::create(engine::Color4B(10, 20, 30, 40), 100, 50);
    EXPECT_EQ(layer->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(layer->getOpacity(), 40);
    layer->changeWidth(70);
    EXPECT_EQ(layer->getContentSize(), (engine::Size{70, 50}));
    EXPECT_EQ(LayerColor::create(engine::Color4B(0, 0, 0, 255))->getContentSize(), director().getWinSize());
}
