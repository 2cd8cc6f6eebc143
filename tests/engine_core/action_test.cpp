/*
 * Checks actions by running them on a node in a live scene and looking at the node after chosen
 * frames. An action's first step shows its start with no time elapsed, so with 1/60 s frames an
 * action started before frame 1 has run (n - 1) / 60 s at frame n, and one second is up at frame
 * 61. Some tests skip the clock and call startWithTarget() and update() with a progress from 0 to
 * 1. The easing curves go through one parameterised test.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class ActionTest : public engine_test::EngineTest {
protected:
    // One frame runs before the node is added, so the scene is already running when a test starts
    // its action. It bypasses runTo(), so frame_ still starts at 0.
    void SetUp() override
    {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
        director().mainLoop();
        node_ = Node::create();
        scene_->addChild(node_);
    }
    // Runs frames until `frame` (1-based, counted from the first frame after the action ran).
    void runTo(int frame)
    {
        while (frame_ < frame) {
            // Counted before the loop runs, so a callback that reads frame_ sees the number of the
            // frame it is called in.
            ++frame_;
            director().mainLoop();
        }
    }
    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
    // Last frame run. runTo() takes absolute numbers and does nothing for a frame already reached.
    int frame_ = 0;
};

}  // namespace

TEST_F(ActionTest, SequenceOfMoveAndCallbackCallsBackOnceInTheFrameTheMoveEnds)
{
    std::vector<int> calls;
    // The closing nullptr marks the end of the argument list, so it cannot be left out.
    node_->runAction(Sequence::create(MoveTo::create(1.f, {60, 0}), CallFunc::create([&] { calls.push_back(frame_); }),
                                      nullptr));
    runTo(1);
    EXPECT_EQ(node_->getPositionX(), 0.f);  // the first step shows the start
    runTo(31);
    // 30 frames of 1/60 s are half of the move: 30 of 60.
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3);
    runTo(60);
    EXPECT_LT(node_->getPositionX(), 60.f);
    EXPECT_TRUE(calls.empty());
    // Frame 60 is at 59/60 s; frame 61 completes the second, and the callback runs in that same
    // frame.
    runTo(61);
    EXPECT_EQ(node_->getPositionX(), 60.f);
    EXPECT_EQ(calls, std::vector<int>{61});
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
    runTo(70);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ActionTest, InstantPartsOfASequenceRunOnceEach)
{
    std::string trace;
    auto mark = [&](char c) { return CallFunc::create([&trace, c] { trace += c; }); };
    node_->runAction(Sequence::create(mark('a'), mark('b'), DelayTime::create(0.1f), mark('c'), mark('d'), nullptr));
    // Both instant actions run in the first step, not one per frame.
    runTo(1);
    EXPECT_EQ(trace, "ab");
    runTo(6);
    EXPECT_EQ(trace, "ab");
    // The 0.1 s delay takes 6 frames after the first, so it ends at frame 7.
    runTo(7);
    EXPECT_EQ(trace, "abcd");
    runTo(20);
    EXPECT_EQ(trace, "abcd");
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestPart)
{
    auto* spawn = Spawn::create(MoveBy::create(0.5f, {30, 0}), RotateBy::create(1.f, 90.f), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.f);
    bool done = false;
    node_->runAction(Sequence::create(spawn, CallFunc::create([&] { done = true; }), nullptr));
    // At 0.5 s the move is complete and the turn is half done. The move then holds its end
    // position until the longer part finishes, and only then does the sequence go on.
    runTo(31);
    EXPECT_EQ(node_->getPositionX(), 30.f);
    EXPECT_NEAR(node_->getRotation(), 45.f, 1e-3);
    runTo(60);
    EXPECT_FALSE(done);
    EXPECT_EQ(node_->getPositionX(), 30.f);
    runTo(61);
    EXPECT_TRUE(done);
    EXPECT_EQ(node_->getRotation(), 90.f);
}

TEST_F(ActionTest, RepeatHandsOverAtEachRoundWithTheTimeLeftInTheFrame)
{
    director().setAnimationInterval(0.1);
    std::vector<int> rounds;
    node_->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&] { rounds.push_back(frame_); }), nullptr),
        3));
    runTo(3);  // 0.2 s in
    // 0.2 of 0.25 s is four fifths of the 10 units.
    EXPECT_NEAR(node_->getPositionX(), 8.f, 1e-3);
    runTo(4);  // 0.3 s: round one ended 0.05 s ago
    EXPECT_EQ(rounds, std::vector<int>{4});
    // 10 from the finished round plus 0.05 / 0.25 of the next 10, which is 2. Dropping the
    // leftover time would show 10.
    EXPECT_NEAR(node_->getPositionX(), 12.f, 1e-3);
    runTo(9);  // 0.8 s: past the end
    // Rounds end at 0.25, 0.5 and 0.75 s, first reached by the frames at 0.3, 0.5 and 0.8 s.
    EXPECT_EQ(rounds, (std::vector<int>{4, 6, 9}));
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRound)
{
    director().setAnimationInterval(0.1);
    node_->runAction(RepeatForever::create(MoveBy::create(0.25f, {10, 0})));
    runTo(4);
    EXPECT_NEAR(node_->getPositionX(), 12.f, 1e-3);
    runTo(21);  // 2.0 s: eight rounds
    // The tolerance is wider here, as rounding errors add up over the rounds.
    EXPECT_NEAR(node_->getPositionX(), 80.f, 1e-2);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SpeedScalesTime)
{
    node_->runAction(Speed::create(MoveBy::create(1.f, {60, 0}), 2.f));
    // 15 frames are 0.25 s, doubled to 0.5 s of the move.
    runTo(16);
    EXPECT_NEAR(node_->getPositionX(), 30.f, 1e-3);
    runTo(31);
    EXPECT_EQ(node_->getPositionX(), 60.f);
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TagsFindAndStopActions)
{
    Action* move = MoveBy::create(1.f, {10, 0});
    move->setTag(7);
    node_->runAction(move);
    node_->runAction(RotateBy::create(1.f, 10));
    EXPECT_EQ(node_->numberOfRunningActions(), 2u);
    EXPECT_EQ(node_->getActionByTag(7), move);
    EXPECT_EQ(node_->getActionByTag(8), nullptr);
    runTo(2);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    EXPECT_EQ(node_->numberOfRunningActions(), 1u);
    // A stopped action leaves the node where it was, neither at the start nor at the end.
    float x = node_->getPositionX();
    runTo(5);
    EXPECT_EQ(node_->getPositionX(), x);
    node_->stopAllActions();
    EXPECT_EQ(node_->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeThatIsNotRunningWaitForIt)
{
    Node* loose = Node::create();
    // With no parent, the node would have just its autorelease reference and could be destroyed
    // during the frames below.
    RefPtr<Node> keep(loose);
    loose->runAction(MoveBy::create(0.5f, {30, 0}));
    runTo(10);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    scene_->addChild(loose);
    runTo(11);  // the first step once running shows the start
    // Counting starts at frame 11, so the 0.5 s are up 30 frames later, at 41.
    runTo(41);
    EXPECT_EQ(loose->getPositionX(), 30.f);
}

TEST_F(ActionTest, RemoveSelfEndsTheSequenceAndFreesTheNode)
{
    // Counts live nodes through a pointer, because the node itself cannot be asked once it is
    // freed.
    int live = 0;
    struct Counted : Node {
        explicit Counted(int* n) : n_(n) { ++*n_; }
        ~Counted() override { --*n_; }
        int* n_;
    };
    auto* node = autoreleased(new Counted(&live));
    scene_->addChild(node);
    bool after = false;
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; }),
                                     nullptr));
    runTo(20);
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(after);  // the cleanup stopped the rest of the sequence
}

TEST_F(ActionTest, CallbackMayStopItsOwnActionAndRunOthers)
{
    Node* other = Node::create();
    scene_->addChild(other);
    int calls = 0;
    // Left alone, this would call back again every 0.05 s. Stopping it from inside its own
    // callback must end the repetition at one call, while the move started there on the other node
    // still runs to its end.
    node_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
        ++calls;
        node_->stopAllActions();
        other->runAction(MoveBy::create(0.1f, {6, 0}));
    }), nullptr)));
    runTo(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other->getPositionX(), 6.f);
}

TEST_F(ActionTest, CloneAndReverse)
{
    auto* go = Sequence::create(MoveBy::create(0.2f, {10, 5}), ScaleBy::create(0.2f, 2.f), nullptr);
    // The reversed sequence runs the opposite parts in the opposite order: scale back, then move
    // back.
    auto* back = go->reverse();
    ASSERT_NE(back, nullptr);
    node_->runAction(Sequence::create(go, back, nullptr));
    // Four parts of 0.2 s take 48 frames, so 60 is well past the end.
    runTo(60);
    EXPECT_NEAR(node_->getPositionX(), 0.f, 1e-4);
    EXPECT_NEAR(node_->getPositionY(), 0.f, 1e-4);
    EXPECT_NEAR(node_->getScale(), 1.f, 1e-5);

    // A move to a fixed point has no reverse, as it does not say where it came from. One such part
    // makes the whole sequence irreversible.
    EXPECT_EQ(MoveTo::create(1.f, {1, 1})->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, {1, 1}), MoveTo::create(1.f, {0, 0}), nullptr)->reverse(), nullptr);

    // A clone runs on its own node with its own state.
    auto* jump = JumpBy::create(0.5f, {20, 0}, 10.f, 2);
    Node* twin = Node::create();
    scene_->addChild(twin);
    node_->setPosition(0, 0);
    node_->runAction(jump);
    // The running action keeps the state of its own target, so the second node gets a clone.
    twin->runAction(jump->clone());
    // The first step falls in frame 61, so the 0.5 s jumps end at frame 91.
    runTo(60 + 31);
    EXPECT_EQ(node_->getPosition(), (Vec2{20, 0}));
    EXPECT_EQ(twin->getPosition(), (Vec2{20, 0}));
}

TEST_F(ActionTest, JumpRotateAndScaleTo)
{
    auto* jump = JumpTo::create(1.f, {40, 0}, 12.f, 1);
    // Driven by hand, so the checks depend on progress alone and not on frame times.
    jump->startWithTarget(node_);
    jump->update(0.5f);
    // A single jump peaks at its full height halfway and lands at the end.
    EXPECT_NEAR(node_->getPositionY(), 12.f, 1e-4);
    EXPECT_NEAR(node_->getPositionX(), 20.f, 1e-4);
    jump->update(1.f);
    EXPECT_EQ(node_->getPosition(), (Vec2{40, 0}));

    node_->setRotation(350.f);
    auto* turn = RotateTo::create(1.f, 10.f);  // the short way: +20 degrees
    turn->startWithTarget(node_);
    turn->update(0.5f);
    // Halfway along 350 to 370. The angle runs on past 360 and is not wrapped to 0.
    EXPECT_NEAR(node_->getRotation(), 360.f, 1e-3);

    auto* grow = ScaleTo::create(1.f, 3.f, 2.f);
    grow->startWithTarget(node_);
    grow->update(1.f);
    EXPECT_EQ(node_->getScaleX(), 3.f);
    EXPECT_EQ(node_->getScaleY(), 2.f);
}

TEST_F(ActionTest, FadeTintAndBlinkWorkThroughColorOpacity)
{
    LayerColor* layer = LayerColor::create(Color4B(100, 100, 100, 200), 10, 10);
    scene_->addChild(layer);
    layer->runAction(FadeTo::create(0.5f, 0));
    layer->runAction(TintBy::create(0.5f, 100, -100, 200));
    runTo(16);
    // Half of the 0.5 s has passed: opacity falls from 200 to 100, and the tint has added 50, -50
    // and 100 to the starting 100s.
    EXPECT_EQ(layer->getOpacity(), 100);
    EXPECT_EQ(layer->getColor(), (Color3B{150, 50, 200}));
    runTo(31);
    EXPECT_EQ(layer->getOpacity(), 0);
    // Blue would reach 100 + 200 = 300 and stops at 255.
    EXPECT_EQ(layer->getColor(), (Color3B{200, 0, 255}));  // clamped

    auto* fadeIn = FadeIn::create(1.f);
    fadeIn->startWithTarget(layer);
    fadeIn->update(1.f);
    EXPECT_EQ(layer->getOpacity(), 255);

    // Blink: hidden in the first half of each blink; visible again at the end.
    node_->runAction(Blink::create(1.f, 2));
    runTo(31 + 10);  // 10/60 s in
    EXPECT_FALSE(node_->isVisible());
    // With two blinks in 1 s, the node is hidden from 0 to 0.25 s and again from 0.5 to 0.75 s.
    runTo(31 + 20);
    EXPECT_TRUE(node_->isVisible());
    runTo(31 + 40);
    EXPECT_FALSE(node_->isVisible());
    runTo(31 + 61);
    EXPECT_TRUE(node_->isVisible());

    // A plain node has no opacity: the fade only takes its time.
    ScopedLogCapture capture;
    node_->runAction(FadeOut::create(0.1f));
    runTo(31 + 70);
    EXPECT_TRUE(capture.contains("FadeOut: target has no colour or opacity"));
}

TEST_F(ActionTest, ShowHidePlaceAndCallFuncN)
{
    Node* seen = nullptr;
    // These actions take no time, so the whole sequence finishes in one frame. CallFuncN passes
    // the node the action runs on.
    node_->runAction(Sequence::create(Hide::create(), Place::create({5, 6}),
                                      CallFuncN::create([&](Node* target) { seen = target; }), nullptr));
    runTo(1);
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->getPosition(), (Vec2{5, 6}));
    EXPECT_EQ(seen, node_);
    node_->runAction(Show::create());
    runTo(2);
    EXPECT_TRUE(node_->isVisible());
}

namespace {

// make wraps the given action in the easing under test, so one test body serves every curve.
struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> make;
    float atHalf;  // eased progress at t = 0.5
};

// Uses WithParamInterface because ActionTest already derives from testing::Test; TestWithParam
// would bring in a second copy of that base.
class EaseCurves : public ActionTest, public ::testing::WithParamInterface<EaseCase> {
};

}  // namespace

TEST_P(EaseCurves, EndpointsAreExactAndTheMiddleFollowsTheCurve)
{
    const EaseCase& c = GetParam();
    ActionInterval* ease = c.make(MoveBy::create(1.f, {100, 0}));
    ASSERT_NE(ease, nullptr);
    ease->startWithTarget(node_);
    // The order 0, 1, 0.5 shows that a position follows from the progress alone, not from the step
    // before.
    ease->update(0.f);
    EXPECT_EQ(node_->getPositionX(), 0.f);
    ease->update(1.f);
    EXPECT_EQ(node_->getPositionX(), 100.f);
    ease->update(0.5f);
    // The back and elastic curves leave the range 0 to 1 here, so the move must go beyond its
    // ends: BackIn gives about -8.77 of 100.
    EXPECT_NEAR(node_->getPositionX(), 100.f * c.atHalf, 1e-3);
    ActionInterval* back = ease->reverse();
    EXPECT_NE(back, nullptr);
    EXPECT_NE(ease->clone(), nullptr);
}

// The rated curves raise t to a power: 0.5 squared is 0.25 for In, its square root 0.7071 for Out.
// In the sine, exponential, back, elastic and bounce families Out mirrors In, so their middle
// values add up to 1, such as 0.03125 + 0.96875. The InOut curves pass through 0.5 by symmetry.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseCurves,
    ::testing::Values(
        EaseCase{"In", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 0.25f},
        EaseCase{"Out", [](ActionInterval* a) { return EaseOut::create(a, 2.f); }, 0.70710678f},
        EaseCase{"InOut", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); }, 0.5f},
        EaseCase{"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.29289322f},
        EaseCase{"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.70710678f},
        EaseCase{"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        EaseCase{"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.03125f},
        EaseCase{"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.96875f},
        EaseCase{"ExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0.5f},
        EaseCase{"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0876975f},
        EaseCase{"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975f},
        EaseCase{"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f},
        EaseCase{"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -0.015625f},
        EaseCase{"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 1.015625f},
        EaseCase{"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, 0.5f},
        EaseCase{"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.234375f},
        EaseCase{"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.765625f},
        EaseCase{"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.5f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
