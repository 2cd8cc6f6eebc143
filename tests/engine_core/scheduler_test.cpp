/*
 * Checks when scheduled functions fire, in two settings. The plain tests feed a Scheduler fixed
 * steps of 1/60 s; the fixture tests go through nodes in a running scene and the director's
 * mainLoop(), where entering, exiting, cleanup and pausing decide whether a schedule runs. Where
 * frames are recorded, a counter is advanced before the step, so a callback notes the number of
 * the frame it runs in. A timer is found again by its target and key, and the key can be a name or
 * the member function itself.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/Ref.h"
#include "engine/platform/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using engine::Node;
using engine::Scene;
using engine::Scheduler;
using engine::ScheduleKey;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A plain Ref target for driving a Scheduler directly.
struct Target : engine::Ref {
};

// A node whose member schedules record the frames they fire in.
class Probe : public Node {
public:
    static Probe* create() { return engine::autoreleased(new Probe()); }
    void tick(float) { fired.push_back(frame); }
    void once(float) { fired.push_back(frame); }
    // The timer goes away while its own callback is still running, so it must fire exactly once
    // however many frames follow.
    void selfCancelling(float)
    {
        fired.push_back(frame);
        unschedule(&Probe::selfCancelling);
    }
    void update(float) override { updates.push_back(frame); }
    int frame = 0;
    std::vector<int> fired;
    std::vector<int> updates;
};

class SchedulerTest : public engine_test::EngineTest {
protected:
    // Steps both the frame counter of the probe and the director.
    void run(Probe* probe, int n)
    {
        for (int i = 0; i < n; ++i) {
            ++probe->frame;
            director().mainLoop();
        }
    }
    Scene* runningScene()
    {
        Scene* scene = Scene::create();
        director().runWithScene(scene);
        director().mainLoop();
        return scene;
    }
};

}  // namespace

TEST(Scheduler, UpdatesRunByPriorityThenTimersInRegistrationOrder)
{
    Scheduler scheduler;
    std::vector<std::string> order;
    engine::RefPtr<Target> a = engine::makeRef<Target>(), b = engine::makeRef<Target>(), c = engine::makeRef<Target>();
    // Registered before the updates yet expected after them: per-frame updates run before timers,
    // whatever the order of registration.
    scheduler.schedule([&](float) { order.push_back("timer-a"); }, a.get(), ScheduleKey::named("t"), 0.f, false);
    scheduler.scheduleUpdate(a.get(), 5, false, [&](float) { order.push_back("update+5"); });
    scheduler.scheduleUpdate(b.get(), -1, false, [&](float) { order.push_back("update-1"); });
    scheduler.scheduleUpdate(c.get(), 5, false, [&](float) { order.push_back("update+5-later"); });
    scheduler.schedule([&](float) { order.push_back("timer-b"); }, b.get(), ScheduleKey::named("t"), 0.f, false);
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"update-1", "update+5", "update+5-later", "timer-a", "timer-b"}));
}

// Frames (1-based) in which a timer fires, for a registration made before frame 1.
struct TimerCase {
    const char* name;
    float interval;
    // Firings after the first one: 0 gives a one-shot, and 2 gives three firings.
    unsigned int repeat;
    // Time to the first firing; with 0 the first firing waits one interval instead, as with 0.3 s,
    // which is first due in frame 18.
    float delay;
    std::vector<int> expected;  // within the first 40 frames
};

class TimerTiming : public ::testing::TestWithParam<TimerCase> {
};

TEST_P(TimerTiming, FiresOnTheExpectedFrames)
{
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    int frame = 0;
    std::vector<int> fired;
    scheduler.schedule([&](float) { fired.push_back(frame); }, nullptr, ScheduleKey::named("t"), c.interval, c.repeat,
                       c.delay, false);
    for (frame = 1; frame <= 40; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(fired, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTiming,
    ::testing::Values(
        TimerCase{"every frame", 0.f, Scheduler::kRepeatForever, 0.f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                                       15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                                       27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                                                                       39, 40}},
        TimerCase{"0.3 s network poll", 0.3f, Scheduler::kRepeatForever, 0.f, {18, 36}},
        TimerCase{"one-shot after 0.5 s", 0.f, 0, 0.5f, {30}},
        TimerCase{"one-shot next frame", 0.f, 0, 0.f, {1}},
        TimerCase{"delay then interval, two repeats", 0.1f, 2, 0.2f, {12, 18, 24}},
        TimerCase{"interval shorter than a frame fires once per frame", 0.001f, 3, 0.f, {1, 2, 3, 4}}),
    [](const auto& testInfo) {
        // The test framework accepts only letters, digits and underscores in a parameter name, so
        // other characters turn into underscores: "0.3 s network poll" becomes
        // "0_3_s_network_poll".
        std::string name = testInfo.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Scheduler, CallbackGetsTimeSinceItsPreviousFiring)
{
    Scheduler scheduler;
    std::vector<float> dts;
    scheduler.schedule([&](float dt) { dts.push_back(dt); }, nullptr, ScheduleKey::named("t"), 0.05f, false);
    for (int i = 0; i < 6; ++i) scheduler.update(kFrame);
    // 0.05 s is three frames, so six frames give two firings; each is told the full three frames,
    // not the length of the last one.
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 3 * kFrame, 1e-5);
    EXPECT_NEAR(dts[1], 3 * kFrame, 1e-5);
}

TEST(Scheduler, UnscheduleInsideCallbacksIsSafe)
{
    Scheduler scheduler;
    std::vector<std::string> calls;
    ScheduleKey first = ScheduleKey::named("first"), second = ScheduleKey::named("second"),
                third = ScheduleKey::named("third");
    scheduler.schedule(
        [&](float) {
            calls.push_back("first");
            // The function goes on after removing its own timer and still uses its captures, so
            // the scheduler may not destroy it until it returns.
            scheduler.unschedule(first, nullptr);   // itself
            scheduler.unschedule(third, nullptr);   // a later one, before it runs this frame
        },
        nullptr, first, 0.f, false);
    scheduler.schedule([&](float) { calls.push_back("second"); }, nullptr, second, 0.f, false);
    scheduler.schedule([&](float) { calls.push_back("third"); }, nullptr, third, 0.f, false);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST(Scheduler, RegistrationInsideACallbackStartsNextUpdate)
{
    Scheduler scheduler;
    int frame = 0;
    std::vector<int> fired;
    scheduler.schedule(
        [&](float) {
            // Runs once, in frame 1. The timer added here is due every frame but has to wait for
            // the next update, so its first firing is in frame 2.
            scheduler.schedule([&](float) { fired.push_back(frame); }, nullptr, ScheduleKey::named("inner"), 0.f,
                               false);
        },
        nullptr, ScheduleKey::named("outer"), 0.f, 0, 0.f, false);
    for (frame = 1; frame <= 3; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{2, 3}));
}

TEST(Scheduler, ReschedulingAKeyFromItsCallbackChangesTheInterval)
{
    // The spawning pattern: a first run on the next frame, then every `space` seconds.
    Scheduler scheduler;
    int frame = 0;
    std::vector<int> fired;
    ScheduleKey key = ScheduleKey::named("spawn");
    scheduler.schedule(
        [&](float) {
            fired.push_back(frame);
            // The key is still registered, so only its interval changes and the empty function
            // passed here is dropped: the first one keeps firing, 30 frames apart, at 1, 31 and
            // 61.
            scheduler.schedule([](float) {}, nullptr, key, 0.5f, false);
        },
        nullptr, key, 0.f, false);
    for (frame = 1; frame <= 65; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{1, 31, 61}));
}

TEST(Scheduler, OneShotMayScheduleItsOwnKeyAgain)
{
    Scheduler scheduler;
    int runs = 0;
    ScheduleKey key = ScheduleKey::named("again");
    std::function<void(float)> fn;
    fn = [&](float) {
        // A one-shot in its last run no longer blocks its key: the request counts as a new timer.
        // The third run asks for none, so nothing is left.
        if (++runs < 3) scheduler.schedule(fn, nullptr, key, 0.f, 0, 0.f, false);
    };
    scheduler.schedule(fn, nullptr, key, 0.f, 0, 0.f, false);
    for (int i = 0; i < 10; ++i) scheduler.update(kFrame);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST(Scheduler, PausedTargetNeitherRunsNorAccumulates)
{
    Scheduler scheduler;
    engine::RefPtr<Target> target = engine::makeRef<Target>();
    int frame = 0;
    std::vector<int> fired;
    scheduler.schedule([&](float) { fired.push_back(frame); }, target.get(), ScheduleKey::named("t"), 0.1f, false);
    for (frame = 1; frame <= 3; ++frame) scheduler.update(kFrame);
    scheduler.pauseTarget(target.get());
    // frame runs on while the target is paused. 0.1 s is six frames; three are saved up by the
    // pause, frames 4 to 20 add nothing, and 21 to 23 complete it.
    for (; frame <= 20; ++frame) scheduler.update(kFrame);
    scheduler.resumeTarget(target.get());
    for (; frame <= 26; ++frame) scheduler.update(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{23}));  // 3 frames before the pause + 3 after it
}

TEST(Scheduler, TargetIsRetainedWhileItsCallbackRuns)
{
    Scheduler scheduler;
    // Plain new leaves the one reference with the test, so the counts show what the scheduler
    // adds: one during the callback, none between updates.
    auto* target = new Target();
    unsigned int countInside = 0;
    scheduler.schedule([&](float) { countInside = target->retainCount(); }, target, ScheduleKey::named("t"), 0.f,
                       false);
    scheduler.update(kFrame);
    EXPECT_EQ(countInside, 2u);
    EXPECT_EQ(target->retainCount(), 1u);
    // Comes before the release, because the timer does not keep its target alive.
    scheduler.unscheduleAllForTarget(target);
    target->release();
}

TEST_F(SchedulerTest, MemberSchedulesAreKeyedByFunction)
{
    runningScene()->addChild(Probe::create(), 0, 1);
    auto* probe = static_cast<Probe*>(director().getRunningScene()->getChildByTag(1));
    probe->schedule(&Probe::tick, 0.f);
    probe->scheduleOnce(&Probe::once, 0.f);
    EXPECT_TRUE(probe->isScheduled(&Probe::tick));
    EXPECT_TRUE(probe->isScheduled(&Probe::once));
    run(probe, 2);
    probe->unschedule(&Probe::tick);
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
    run(probe, 2);
    // Frame 1 appears twice, for tick and for the one-shot once; frame 2 is tick alone, and
    // nothing follows the unschedule.
    EXPECT_EQ(probe->fired, (std::vector<int>{1, 1, 2}));
}

TEST_F(SchedulerTest, MemberOfASecondBaseCanBeScheduled)
{
    struct Hooks {
        virtual ~Hooks() = default;
        // Needs a pointer to the Hooks part, which has another address than the Node part of the
        // same object; the schedule has to convert it, or the count would go elsewhere.
        void hook(float) { ++calls; }
        int calls = 0;
    };
    struct Both : Node, Hooks {
    };
    Scene* scene = runningScene();
    auto* node = engine::autoreleased(new Both());
    scene->addChild(node);
    node->schedule(&Hooks::hook, 0.f);
    frames(2);
    node->unschedule(&Hooks::hook);
    frames(2);
    EXPECT_EQ(node->calls, 2);
}

TEST_F(SchedulerTest, SelfCancellingMemberScheduleRunsOnce)
{
    Scene* scene = runningScene();
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->schedule(&Probe::selfCancelling, 0.f);
    run(probe, 5);
    EXPECT_EQ(probe->fired, (std::vector<int>{1}));
}

TEST_F(SchedulerTest, ScheduleRequestedBeforeTheNodeRunsStartsWhenItEnters)
{
    Scene* scene = runningScene();
    Probe* probe = Probe::create();
    engine::RefPtr<Probe> keep(probe);  // outlives the frames before it is added
    probe->schedule(&Probe::tick, 0.f);
    probe->scheduleUpdate();
    // These frames do not count towards the schedules: the node is in no scene, so the first calls
    // come in frame 4.
    run(probe, 3);
    EXPECT_TRUE(probe->fired.empty());
    EXPECT_TRUE(probe->updates.empty());
    scene->addChild(probe);
    run(probe, 2);
    EXPECT_EQ(probe->fired, (std::vector<int>{4, 5}));
    EXPECT_EQ(probe->updates, (std::vector<int>{4, 5}));
}

TEST_F(SchedulerTest, RemovedWithoutCleanupPausesAndResumesWhenAddedAgain)
{
    Scene* scene = runningScene();
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->schedule(&Probe::tick, 0.f);
    run(probe, 1);
    // The scene holds the only reference by now, so without this one the removal would destroy the
    // probe.
    probe->retain();
    // With false the schedule survives, paused; frames 2 and 3 pass without a call and it goes on
    // in frame 4.
    probe->removeFromParentAndCleanup(false);
    run(probe, 2);
    scene->addChild(probe);
    probe->release();
    run(probe, 1);
    EXPECT_EQ(probe->fired, (std::vector<int>{1, 4}));
}

TEST_F(SchedulerTest, RemovedWithCleanupLosesItsSchedules)
{
    Scene* scene = runningScene();
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->schedule(&Probe::tick, 0.f);
    probe->scheduleUpdate();
    probe->retain();
    // The default removal cleans up, so both the timer and the update are gone for good and adding
    // the node again does not bring them back.
    probe->removeFromParent();
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
    scene->addChild(probe);
    probe->release();
    run(probe, 2);
    EXPECT_TRUE(probe->fired.empty());
    EXPECT_TRUE(probe->updates.empty());
}

TEST_F(SchedulerTest, NodeRemovingItselfInsideItsScheduleIsSafe)
{
    Scene* scene = runningScene();
    Node* node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule(
        [node, &runs](float) {
            ++runs;
            node->removeFromParent();  // drops the last reference the tree held
        },
        "vanish");
    // The removal also cleans up the schedule that is running, so the two later frames find
    // nothing to call.
    frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, PausedDirectorFreezesSchedules)
{
    Scene* scene = runningScene();
    Probe* probe = Probe::create();
    scene->addChild(probe);
    probe->schedule(&Probe::tick, 0.f);
    director().pause();
    // The director still gets its frames but passes no time on; after resume the schedule fires
    // once, with no catching up for the missed three.
    run(probe, 3);
    director().resume();
    run(probe, 1);
    EXPECT_EQ(probe->fired, (std::vector<int>{4}));
}
