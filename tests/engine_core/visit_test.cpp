/*
 * Checks which nodes a frame draws, in what order and with what transform, using a renderer that
 * only records the begin, clear and end of a frame. Test nodes append their names to a log owned
 * by the fixture, so the order of the log is the order of drawing. The fixture hands its renderer
 * to the director before a test and takes it back afterwards. In between, a test builds a scene,
 * runs it, steps the main loop and reads the log.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

// Counts frames; nodes record their draws themselves.
class CountingRenderer : public Renderer {
public:
    void beginFrame() override { calls += "begin,"; }
    void endFrame() override { calls += "end,"; }
    void clear(Color4B) override { calls += "clear,"; }
    void setBlendFunc(BlendFunc) override {}
    BlendFunc getBlendFunc() const override { return {}; }
    void pushScissor(const Rect&) override {}
    void popScissor() override {}
    bool isScissorEnabled() const override { return false; }
    void drawQuads(Texture2D*, const Quad*, std::size_t, const AffineTransform&) override {}
    void drawTriangles(Texture2D*, const QuadVertex*, std::size_t, const int*, std::size_t,
                       const AffineTransform&) override
    {
    }
    void pushOrbit(const OrbitView&) override {}
    void popOrbit() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    void requestScreenshot(const std::string&) override {}
    Size getFrameSize() const override { return {960, 640}; }
    Size getDesignSize() const override { return {960, 640}; }
    const RenderStats& getLastFrameStats() const override { return stats; }

    std::string calls;
    RenderStats stats;
};

class Drawn : public Node {
public:
    static Drawn* create(std::string name, std::vector<std::string>* log)
    {
        auto* node = autoreleased(new Drawn());
        node->name_ = std::move(name);
        // The log is borrowed and draw() uses it unchecked, so it must be non-null and outlive the
        // node's last draw.
        node->log_ = log;
        return node;
    }
    void draw(Renderer&) override
    {
        log_->push_back(name_);
        // Kept from inside the draw call, so that a test can compare it with what the node reports
        // after the frame.
        seenWorld = worldTransform();
    }
    AffineTransform seenWorld;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class VisitTest : public engine_test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        director().setRenderer(&renderer);
    }
    void TearDown() override
    {
        // The renderer is a member of the fixture, so the director has to drop its pointer before
        // the fixture is destroyed.
        director().setRenderer(nullptr);
        EngineTest::TearDown();
    }
    CountingRenderer renderer;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(VisitTest, NegativeZFirstThenTheNodeThenTheRestAndInvisibleSubtreesSkipped)
{
    Scene* scene = Scene::create();
    Drawn* root = Drawn::create("root", &log);
    scene->addChild(root);
    // The children are added in an order that differs from the expected drawing order, so
    // insertion order alone cannot pass.
    root->addChild(Drawn::create("front", &log), 1);
    root->addChild(Drawn::create("back", &log), -1);
    root->addChild(Drawn::create("middle", &log), 0);
    Drawn* hidden = Drawn::create("hidden", &log);
    hidden->addChild(Drawn::create("hidden-child", &log));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    director().runWithScene(scene);
    director().mainLoop();
    // z -1 comes before the parent, z 0 and 1 after it. The hidden node shares z 0 with "middle",
    // and its child is missing too although its own visible flag was not changed.
    EXPECT_EQ(log, (std::vector<std::string>{"back", "root", "middle", "front"}));
    EXPECT_EQ(renderer.calls, "begin,clear,end,");
}

TEST_F(VisitTest, WorldTransformIsCurrentWhenDrawing)
{
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    Drawn* child = Drawn::create("child", &log);
    child->setPosition(10, 0);
    child->setRotation(90);
    parent->addChild(child);
    scene->addChild(parent);
    director().runWithScene(scene);
    director().mainLoop();
    Vec2 drawnAt = child->seenWorld.apply(Vec2{1, 0});
    Vec2 expected = child->convertToWorldSpace({1, 0});
    EXPECT_NEAR(drawnAt.x, expected.x, 1e-4);
    EXPECT_NEAR(drawnAt.y, expected.y, 1e-4);
    // Worked by hand: (1, 0) turned 90 degrees clockwise is (0, -1), the child's position makes it
    // (10, -1), the parent's scale (20, -2) and the parent's position (120, 98).
    EXPECT_NEAR(expected.x, 120.f, 1e-4);
    EXPECT_NEAR(expected.y, 98.f, 1e-4);
}

TEST_F(VisitTest, FadeShowsTheOldSceneUntilTheMidpointThenTheNewOne)
{
    Scene* oldScene = Scene::create();
    oldScene->addChild(Drawn::create("old", &log));
    director().runWithScene(oldScene);
    director().mainLoop();
    Scene* newScene = Scene::create();
    newScene->addChild(Drawn::create("new", &log));
    director().replaceScene(TransitionFade::create(0.5f, newScene));
    std::vector<std::string> shown;
    // The midpoint of the 0.5 second fade is 0.25 seconds, which at 60 frames a second is index
    // 15. The loop runs to index 31, just past the end at 30.
    for (int frame = 0; frame <= 31; ++frame) {
        log.clear();
        director().mainLoop();
        // The log is cleared before each frame, so this is the first node drawn in that frame, or
        // "-" if none was.
        shown.push_back(log.empty() ? "-" : log.front());
    }
    EXPECT_EQ(shown[14], "old");  // frame 14 of the fade
    EXPECT_EQ(shown[15], "new");  // the midpoint
    EXPECT_EQ(shown[31], "new");
    EXPECT_EQ(director().getRunningTransition(), nullptr);
}
