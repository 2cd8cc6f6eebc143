// Frames in the steady state allocate nothing: counted through the global allocation functions.

#include "EngineFixture.h"
#include "support/AllocationCounter.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"




using namespace engine;

namespace {

class Ticker : public Node {
public:
    static Ticker* create() { return autoreleased(new Ticker()); }
    void update(float dt) override { total += dt; }
    void poll(float) { ++polls; }
    float total = 0.f;
    int polls = 0;
};

using SteadyStateTest = engine_test::EngineTest;

}  // namespace

TEST_F(SteadyStateTest, FramesWithRunningActionsAndSchedulesAllocateNothing)
{
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    int callbacks = 0;
    for (int i = 0; i < 50; ++i) {
        Ticker* node = Ticker::create();
        // The 50 nodes share the z values 0 to 3, so many siblings have equal z.
        scene->addChild(node, i % 4);
        node->scheduleUpdate();
        node->schedule(&Ticker::poll, 0.3f);
        // One round lasts 0.2 + 0.1 = 0.3 seconds and calls back once, between the move and the
        // rotation.
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.2f, {5, 0}), CallFunc::create([&callbacks] { ++callbacks; }),
                             EaseSineOut::create(RotateBy::create(0.1f, 30)), nullptr)));
        LayerColor* layer = LayerColor::create(Color4B(1, 2, 3, 255), 4, 4);
        node->addChild(layer);
        layer->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f), nullptr)));
    }
    for (int i = 0; i < 60; ++i) director().mainLoop();  // warm-up: every buffer reaches its size

    testsupport::startCountingAllocations();
    for (int i = 0; i < 300; ++i) director().mainLoop();
    // The count stops while the argument is evaluated, before the expectation can allocate
    // anything for itself.
    EXPECT_EQ(testsupport::stopCountingAllocations(), 0);
    // callbacks includes the warm-up frames. More than ten rounds per node on average shows that
    // the actions really ran while nothing was allocated.
    EXPECT_GT(callbacks, 50 * 10);

    // The counter does see allocations.
    testsupport::startCountingAllocations();
    // A counter that saw nothing would also pass the zero check above, so one node is created to
    // show that it reacts.
    Node::create();
    EXPECT_GT(testsupport::stopCountingAllocations(), 0);
}
