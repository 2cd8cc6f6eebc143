/*
 * Sends touches and key presses straight to the director's dispatchers and checks which layers
 * receive them. A layer takes part only while it is both enabled for input and inside the running
 * scene, so the tests change one of the two and send the input again. Recorder layers append what
 * they get to the fixture's log, and tap() returns and clears it. The retain counts show that a
 * registered touch handler keeps its layer alive, and that unregistering gives this reference
 * back.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

// A layer that records the touches and keys it gets.
class Recorder : public Layer {
public:
    static Recorder* create(std::string name, std::vector<std::string>* log, bool claim = true)
    {
        auto* layer = new Recorder();
        layer->init();
        layer->name_ = std::move(name);
        layer->log_ = log;
        layer->claim_ = claim;
        return autoreleased(layer);
    }
    // The log gets x in the layer's own space, cut to an integer, so a touch at 150 on a layer
    // placed at 100 is logged as 50. claim_ is the answer to the dispatcher.
    bool onTouchBegan(Touch* touch) override
    {
        Vec2 local = convertTouchToNodeSpace(touch);
        log_->push_back(name_ + ".began@" + std::to_string(static_cast<int>(local.x)));
        return claim_;
    }
    void onTouchEnded(Touch*) override { log_->push_back(name_ + ".ended"); }
    // Only the start of a batch is recorded, so a tap on an all-at-once layer leaves one line, not
    // two.
    void onTouchesBegan(const TouchList& touches) override
    {
        log_->push_back(name_ + ".touches" + std::to_string(touches.size()));
    }
    void keyBackClicked() override { log_->push_back(name_ + ".back"); }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
    bool claim_ = true;
};

class LayerInputTest : public engine_test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
        // The scene starts running only in this frame; from then on a child added to it enters at
        // once.
        director().mainLoop();
    }
    std::vector<std::string> tap(float x, float y)
    {
        RefPtr<Touch> touch(Touch::create());
        touch->setTouchInfo(0, x, y);
        TouchList touches{touch.get()};
        director().getTouchDispatcher()->touchesBegan(touches);
        director().getTouchDispatcher()->touchesEnded(touches);
        return std::exchange(log, {});
    }
    // A plain pointer: the director's references keep the scene alive, so it is of use only until
    // the scene is replaced.
    Scene* scene_ = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(LayerInputTest, OneByOneLayerGetsTouchesWhileRunningAndInItsOwnSpace)
{
    Recorder* layer = Recorder::create("a", &log);
    layer->setTouchMode(Layer::TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    layer->setPosition(100, 0);
    EXPECT_TRUE(tap(150, 10).empty());  // not running yet
    scene_->addChild(layer);
    EXPECT_EQ(tap(150, 10), (std::vector<std::string>{"a.began@50", "a.ended"}));
    layer->setTouchEnabled(false);
    EXPECT_TRUE(tap(150, 10).empty());
    layer->setTouchEnabled(true);
    layer->removeFromParent();
    EXPECT_TRUE(tap(150, 10).empty());
}

TEST_F(LayerInputTest, AllAtOnceLayerIsAMultiTouchHandler)
{
    Recorder* layer = Recorder::create("m", &log);
    layer->setTouchEnabled(true);
    scene_->addChild(layer);
    EXPECT_EQ(tap(1, 1), (std::vector<std::string>{"m.touches1"}));
    // Leaving (or switching touches off) lets go of the handler and of the layer with it.
    RefPtr<Recorder> watch(layer);
    layer->removeFromParent();
    EXPECT_TRUE(tap(1, 1).empty());
    EXPECT_FALSE(director().getTouchDispatcher()->isRegistered(layer));
    director().mainLoop();
    // The frame emptied the pool, and the scene and the dispatcher have let go, so watch holds the
    // only reference.
    EXPECT_EQ(layer->retainCount(), 1u);
    scene_->addChild(layer);
    layer->setTouchEnabled(false);
    EXPECT_TRUE(tap(1, 1).empty());
    EXPECT_FALSE(director().getTouchDispatcher()->isRegistered(layer));
}

TEST_F(LayerInputTest, PriorityAndSwallowingDecideWhoSeesATouch)
{
    Recorder* below = Recorder::create("below", &log);
    Recorder* popup = Recorder::create("popup", &log);
    for (Recorder* layer : {below, popup}) {
        layer->setTouchMode(Layer::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        scene_->addChild(layer);
    }
    // Equal priorities: the later registration is asked first and swallows.
    EXPECT_EQ(tap(0, 0), (std::vector<std::string>{"popup.began@0", "popup.ended"}));
    popup->setSwallowsTouches(false);
    // Without swallowing, the touch goes on to the next layer, and both get its end in the order
    // they were asked.
    EXPECT_EQ(tap(0, 0), (std::vector<std::string>{"popup.began@0", "below.began@0", "popup.ended", "below.ended"}));
    below->setTouchPriority(-128);  // changed while running: takes effect at once
    // The lower number is asked first, and below still swallows, so popup no longer sees the
    // touch.
    EXPECT_EQ(tap(0, 0), (std::vector<std::string>{"below.began@0", "below.ended"}));
}

TEST_F(LayerInputTest, KeypadEnabledLayerGetsTheBackKeyWhileRunning)
{
    Recorder* layer = Recorder::create("k", &log);
    layer->setKeypadEnabled(true);
    KeypadDispatcher* keypad = director().getKeypadDispatcher();
    EXPECT_FALSE(keypad->dispatchKeypadMSG(KeypadKey::Back));
    scene_->addChild(layer);
    EXPECT_TRUE(keypad->dispatchKeypadMSG(KeypadKey::Back));
    // The log is not cleared in between, so a single line also shows that the first dispatch
    // reached nobody.
    EXPECT_EQ(log, std::vector<std::string>{"k.back"});
    layer->removeFromParent();
    EXPECT_FALSE(keypad->dispatchKeypadMSG(KeypadKey::Back));
}

TEST_F(LayerInputTest, TouchesAreOffDuringATransitionAndTheLayerIsFreedAfterwards)
{
    Recorder* layer = Recorder::create("t", &log);
    layer->setTouchMode(Layer::TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    scene_->addChild(layer);
    EXPECT_EQ(layer->retainCount(), 3u);  // pool, parent, dispatcher
    director().mainLoop();
    EXPECT_EQ(layer->retainCount(), 2u);

    Scene* next = Scene::create();
    director().replaceScene(TransitionFade::create(0.5f, next));
    director().mainLoop();
    EXPECT_TRUE(tap(0, 0).empty());
    RefPtr<Recorder> watch(layer);
    // The fade runs for 30 frames after its install, so 32 see it through and let the old scene
    // go.
    for (int i = 0; i < 32; ++i) director().mainLoop();
    EXPECT_TRUE(director().isTouchDispatchEnabled());
    EXPECT_FALSE(director().getTouchDispatcher()->isRegistered(layer));
    EXPECT_EQ(layer->retainCount(), 1u);  // only the test's handle is left
}
