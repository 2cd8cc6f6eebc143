/*
 * Steps the director frame by frame, through mainLoop() or a HeadlessLoop, and checks which scene
 * runs and which lifecycle callbacks arrive in which order. A request such as replaceScene() only
 * records what is wanted; the switch is made inside a later frame, so the tests step a frame
 * between asking and checking. The journal scenes write into one log owned by the fixture, and
 * takeLog() hands its lines over, which ties an assertion to the steps just before it. A fade
 * stretches a switch over many frames, so those tests count frames at the default step of 1/60 s.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

using engine::Director;
using engine::HeadlessLoop;
using engine::Scene;
using engine::TransitionFade;
using SceneJournal = engine_test::Journal<Scene>;

namespace {

class DirectorTest : public engine_test::EngineTest {
protected:
    std::vector<std::string> log;
    SceneJournal* scene(const char* name) { return SceneJournal::create(name, &log); }
    // Leaves an empty log behind, so the next comparison sees only lines written after this call.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }
};

}  // namespace

TEST_F(DirectorTest, RunReplacePushPop)
{
    SceneJournal* a = scene("a");
    director().runWithScene(a);
    EXPECT_EQ(director().getRunningScene(), nullptr);  // switches happen in the frame
    director().mainLoop();
    EXPECT_EQ(director().getRunningScene(), a);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.enter", "a.entered"}));

    SceneJournal* b = scene("b");
    director().replaceScene(b);
    director().mainLoop();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.leaving", "a.exit", "a.cleanup", "b.enter", "b.entered"}));

    SceneJournal* c = scene("c");
    director().pushScene(c);
    director().mainLoop();
    // b stays on the stack under c, so it exits without a cleanup; the replaced scene a above was
    // cleaned at once.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"b.leaving", "b.exit", "c.enter", "c.entered"}));
    EXPECT_EQ(director().sceneStackSize(), 2u);

    director().popScene();
    director().mainLoop();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"c.leaving", "c.exit", "c.cleanup", "b.enter", "b.entered"}));
    EXPECT_EQ(director().getRunningScene(), b);

    director().popScene();  // the last one: the director ends
    director().mainLoop();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(DirectorTest, PopToRootCleansTheCoveredScenes)
{
    director().runWithScene(scene("root"));
    director().mainLoop();
    director().pushScene(scene("middle"));
    director().mainLoop();
    director().pushScene(scene("top"));
    director().mainLoop();
    takeLog();
    director().popToRootScene();
    director().mainLoop();
    // middle was already covered and had exited when top came, so only its cleanup is due, and it
    // comes before the running scene leaves.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"middle.cleanup", "top.leaving", "top.exit", "top.cleanup",
                                                   "root.enter", "root.entered"}));
    EXPECT_EQ(director().sceneStackSize(), 1u);
}

TEST_F(DirectorTest, FadeSwitchesAtTheMidpointAndFinishesEntryWhenItEnds)
{
    SceneJournal* oldScene = scene("old");
    engine::RefPtr<SceneJournal> keepOld(oldScene);  // looked at after the director let it go
    director().runWithScene(oldScene);
    director().mainLoop();
    takeLog();

    SceneJournal* newScene = scene("new");
    director().replaceScene(TransitionFade::create(0.5f, newScene));
    director().mainLoop();  // frame 0: the fade is installed
    auto* fade = dynamic_cast<TransitionFade*>(director().getRunningTransition());
    ASSERT_NE(fade, nullptr);
    // Installing the fade only tells the old scene that it is leaving; its exit is still to come.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"old.leaving"}));
    EXPECT_FALSE(director().isTouchDispatchEnabled());
    EXPECT_EQ(fade->getOverlayOpacity(), 0);

    int midpointFrame = -1, endFrame = -1;
    std::vector<int> opacity;
    for (int frame = 1; frame <= 32; ++frame) {
        director().mainLoop();
        // fade is a plain pointer that the test does not retain, so it is read only while the
        // director still reports a transition.
        if (director().getRunningTransition()) opacity.push_back(fade->getOverlayOpacity());
        for (const std::string& line : takeLog()) {
            if (line == "new.enter") midpointFrame = frame;
            if (line == "new.entered") endFrame = frame;
        }
        if (frame < 15) {
            EXPECT_EQ(director().getRunningScene(), oldScene) << frame;
        }
    }
    // 0.5 s at 60 frames per second: the midpoint after 15 frames, the end after 30.
    EXPECT_EQ(midpointFrame, 15);
    EXPECT_EQ(endFrame, 30);
    EXPECT_EQ(director().getRunningScene(), newScene);
    EXPECT_EQ(director().getRunningTransition(), nullptr);
    EXPECT_TRUE(director().isTouchDispatchEnabled());
    ASSERT_GE(opacity.size(), 15u);
    // The first entry belongs to frame 1, so index 6 is frame 7: 255 * 7 / 15 = 119. Index 14 is
    // frame 15, the midpoint, where the overlay is fully opaque.
    EXPECT_EQ(opacity[6], 119);  // 7/15 of the way up
    EXPECT_EQ(opacity[14], 255);
    EXPECT_FALSE(oldScene->isRunning());
}

TEST_F(DirectorTest, ASwitchAskedForInTheFramesOfAFadesEndIsNotLost)
{
    // The fade of 0.5 s ends in frame 30 after it is installed; the second switch is asked for
    // just before that frame, before or after its midpoint hand-over.
    for (int askedAfter : {29, 10}) {
        SCOPED_TRACE(askedAfter);
        director().reset();
        director().runWithScene(scene("old"));
        director().mainLoop();
        // Held here: the test still asks it whether it runs after the director let it go.
        const engine::RefPtr<SceneJournal> middle(scene("middle"));
        director().replaceScene(TransitionFade::create(0.5f, middle.get()));
        director().mainLoop();
        for (int frame = 1; frame <= askedAfter; ++frame) director().mainLoop();
        SceneJournal* last = scene("last");
        director().replaceScene(TransitionFade::create(0.5f, last));
        HeadlessLoop loop;
        // A fade takes one frame to install and 30 to run, so two in a row need 62; 80 leave room
        // for both, whichever way the second request is handled.
        loop.run(80);
        EXPECT_EQ(director().getRunningScene(), last);
        EXPECT_EQ(director().getRunningTransition(), nullptr);
        EXPECT_FALSE(middle->isRunning());
        EXPECT_TRUE(director().isTouchDispatchEnabled());
        takeLog();
    }
}

TEST_F(DirectorTest, FadeReplaceCleansTheOldSceneAndReleasesIt)
{
    int oldLive = 0;
    // Counts its living instances through the test's integer, so a value of 0 later proves that
    // the destructor ran and no reference was left over.
    struct Counted : Scene {
        explicit Counted(int* live) : live_(live) { ++*live_; }
        ~Counted() override { --*live_; }
        int* live_;
    };
    auto* oldScene = engine::autoreleased(new Counted(&oldLive));
    oldScene->init();
    director().runWithScene(oldScene);
    director().mainLoop();
    director().replaceScene(TransitionFade::create(0.5f, scene("next")));
    HeadlessLoop loop;
    loop.run(40);
    EXPECT_EQ(oldLive, 0);
    EXPECT_EQ(takeLog().back(), "next.entered");
}

TEST_F(DirectorTest, PostedFunctionsRunAtTheStartOfTheNextFrameOnTheGameThread)
{
    director().runWithScene(scene("s"));
    std::atomic<int> ran{0};
    std::thread::id gameThread = std::this_thread::get_id();
    bool onGameThread = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                director().post([&] {
                    onGameThread = onGameThread && std::this_thread::get_id() == gameThread;
                    ++ran;
                });
        });
    for (auto& thread : threads) thread.join();
    // All 400 posts are queued after the joins, and none has run on the thread that posted it.
    EXPECT_EQ(ran.load(), 0);
    director().mainLoop();
    EXPECT_EQ(ran.load(), 400);
    EXPECT_TRUE(onGameThread);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrameLogicAndEndStopsTheLoop)
{
    director().runWithScene(scene("s"));
    director().stopAnimation();
    director().mainLoop();
    EXPECT_EQ(director().getTotalFrames(), 0u);
    // The scene asked for before the stop stays pending: a stopped director counts no frame and
    // makes no switch.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    director().startAnimation();
    HeadlessLoop loop;
    EXPECT_EQ(loop.run(5), 5);
    EXPECT_EQ(director().getTotalFrames(), 5u);
    director().end();
    // run() returns the number of frames it made. After end() one more frame is needed, in which
    // the running scene leaves, exits and is cleaned up.
    EXPECT_EQ(loop.run(5), 1);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"s.enter", "s.entered", "s.leaving", "s.exit", "s.cleanup"}));
}

TEST_F(DirectorTest, AnimationIntervalIsTheFrameStep)
{
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    director().setAnimationInterval(1.0 / 30.0);
    director().runWithScene(scene("s"));
    director().mainLoop();
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 1.f / 30.f);
    engine::ScopedLogCapture capture;
    director().setAnimationInterval(0);
    EXPECT_TRUE(capture.contains("interval must be positive"));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30.0);
}
