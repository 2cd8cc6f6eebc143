#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "data/Profile.h"
#include "engine/base/Log.h"
#include "platform/HostBridge.h"
#include "platform/ShellTestSupport.h"
#include "ui/GuidePopupLayer.h"

namespace {

using shelltest::RecordingBattleLayer;

// A scene that is not the battle.
class MenuLayer : public TamoMainLayer {
public:
    // Calls runWithScene without looking for an existing scene, unlike
    // RecordingBattleLayer::createRunning, so use it only while the director has none. The
    // creation reference is released here, so the returned pointer is good only as long as the
    // scene keeps the layer.
    static MenuLayer* createRunning()
    {
        auto* layer = new MenuLayer();
        layer->init();
        engine::Director::shared().runWithScene(layer->createScene());
        layer->release();
        return layer;
    }
    void keyBackClicked() override { ++backKeys; }
    int backKeys = 0;
};

class HostBridgeTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Profile::initStatic();
    }
    // The base class resets the director first, so the profile outlives the scenes that were
    // running.
    void TearDown() override
    {
        ShellTest::TearDown();
        Profile::finalizeStatic();
    }
    // A battle stand-in that is already running.
    RecordingBattleLayer* runningBattle()
    {
        RecordingBattleLayer* battle = RecordingBattleLayer::createRunning();
        // createRunning only schedules the scene; it takes this frame to make it the running one.
        frames(1);
        return battle;
    }
};

// The first test expects one log line for each entry, 13 in all, so adding an event here changes
// that number too.
constexpr HostEvent kAllEvents[] = {
    HostEvent::TouchKeyCode, HostEvent::GamepadKeyUp,        HostEvent::SelectLearningColor,
    HostEvent::SelectProp,   HostEvent::UseProp,             HostEvent::TouchPlane,
    HostEvent::ResetColor,   HostEvent::AnswerDialogOrPause, HostEvent::ClickBack,
    HostEvent::ReadyToShowKeyGuide, HostEvent::CreateGuide,  HostEvent::RemoveGuide,
    HostEvent::ExitGame,
};

TEST_F(HostBridgeTest, RequestsBeforeTheFirstSceneAreDropped)
{
    // Capturing has to start before the posts: the refusal is logged by post itself, as no frame
    // has run when the lines are counted.
    engine::ScopedLogCapture log;
    for (HostEvent event : kAllEvents) HostBridge::post(event, 19);
    EXPECT_EQ(log.count("ignored: no scene yet"), 13);

    // The first scene then starts undisturbed: no exit, no stored key code.
    MenuLayer::createRunning();
    frames(3);
    EXPECT_FALSE(director().isEndRequested());
    // Had the TouchKeyCode request been kept, its value 19 would show up here.
    EXPECT_EQ(Profile::sharedProfile()->getGamepadDownCode(), 0);
}

struct RoutingCase {
    HostEvent event;
    int value;
    const char* call;
};

TEST_F(HostBridgeTest, EachBattleRequestReachesItsOperationAtTheNextFrame)
{
    const RoutingCase cases[] = {
        {HostEvent::TouchKeyCode, 19, "down:19"},       {HostEvent::GamepadKeyUp, 97, "up:97"},
        {HostEvent::SelectLearningColor, 4, "direction:4"}, {HostEvent::SelectProp, 0, "selectProp"},
        {HostEvent::UseProp, 0, "useProp"},             {HostEvent::TouchPlane, 0, "plane"},
        {HostEvent::ResetColor, 0, "reset"},            {HostEvent::AnswerDialogOrPause, 0, "answer"},
        {HostEvent::ClickBack, 0, "back"},
    };
    RecordingBattleLayer* battle = runningBattle();
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(hostEventName(c.event));
        // Emptied for each case, so that the size check after the second frame counts this request
        // alone.
        battle->calls.clear();
        HostBridge::post(c.event, c.value);
        EXPECT_TRUE(battle->calls.empty()) << "delivered before the frame";
        frames(1);
        EXPECT_EQ(battle->calls, std::vector<std::string>{c.call});
        frames(1);
        EXPECT_EQ(battle->calls.size(), 1u) << "a callback ran twice";
    }
    // The press stored 19 and the later release carried 97. Finding 97 means that a key-up request
    // writes its code to the same profile field.
    EXPECT_EQ(Profile::sharedProfile()->getGamepadDownCode(), 97);
    EXPECT_EQ(Profile::sharedProfile()->getLearningClorIndex(), 4);
}

// Both callbacks run, but a request does not keep a code of its own: 20 has replaced 19 by the
// time the first one is delivered. Hosts that need both codes seen must leave a frame between
// them.
TEST_F(HostBridgeTest, TwoKeyCodesInOneFrameDeliverTheLaterOneTwice)
{
    RecordingBattleLayer* battle = runningBattle();
    HostBridge::post(HostEvent::TouchKeyCode, 19);
    HostBridge::post(HostEvent::TouchKeyCode, 20);
    frames(1);
    EXPECT_EQ(battle->calls, (std::vector<std::string>{"down:20", "down:20"}));
}

TEST_F(HostBridgeTest, OtherScenesIgnoreBattleRequestsButNotTheGeneralOnes)
{
    MenuLayer* menu = MenuLayer::createRunning();
    frames(1);
    for (HostEvent event : {HostEvent::TouchKeyCode, HostEvent::GamepadKeyUp, HostEvent::SelectLearningColor,
                            HostEvent::SelectProp, HostEvent::UseProp, HostEvent::TouchPlane, HostEvent::ResetColor,
                            HostEvent::AnswerDialogOrPause, HostEvent::ClickBack})
        HostBridge::post(event, 22);
    HostBridge::post(HostEvent::ReadyToShowKeyGuide);
    frames(2);
    // MenuLayer does override keyBackClicked, so a zero here means the bridge held the request
    // back, not that the layer ignored it.
    EXPECT_EQ(menu->backKeys, 0) << "a back request on the title menu does nothing";
    EXPECT_TRUE(Profile::sharedProfile()->getIsReadyShowKeyGuide());
    EXPECT_FALSE(director().isEndRequested());

    HostBridge::post(HostEvent::ExitGame);
    frames(1);
    EXPECT_TRUE(director().isEndRequested()) << "exit is honoured on any scene, at the next frame";
    // Ending takes two steps: one frame turns the request into an end request, and the director
    // has ended after the next.
    frames(1);
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(HostBridgeTest, ExitIsNotHeldBackByAPausedDirectorOrTheBackground)
{
    for (bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "frame loop stopped" : "director paused");
        RecordingBattleLayer* battle = runningBattle();
        // The pause screen pauses the director; going to the background stops the frame loop.
        if (inBackground) {
            director().stopAnimation();
        } else {
            director().pause();
        }
        HostBridge::post(HostEvent::TouchPlane);
        // Two frames give the plane request a fair chance to run, so an empty list shows it was
        // stopped and not merely late.
        frames(2);
        EXPECT_TRUE(battle->calls.empty());
        HostBridge::post(HostEvent::ExitGame);
        frames(1);
        EXPECT_TRUE(director().hasEnded());
        // The second pass needs a director that has not ended and has no scene left from the
        // first.
        director().reset();
    }
}

TEST_F(HostBridgeTest, UnderThePauseScreenBattleInputIsDroppedNotHeld)
{
    RecordingBattleLayer* battle = runningBattle();
    director().pause();
    // A long pause of a busy host must not pile requests up until play goes on.
    engine::ScopedLogCapture logs;
    // Posts 2000 requests in total; the log check below expects a single line for all of them, not
    // one each.
    for (int i = 0; i < 1000; ++i) {
        HostBridge::post(HostEvent::TouchPlane);
        HostBridge::post(HostEvent::TouchKeyCode, 19);
    }
    // A key let go still counts, so that it is not held after the pause.
    HostBridge::post(HostEvent::GamepadKeyUp, 19);
    HostBridge::post(HostEvent::ReadyToShowKeyGuide);
    frames(2);
    EXPECT_EQ(battle->calls, std::vector<std::string>{"up:19"});
    EXPECT_TRUE(Profile::sharedProfile()->getIsReadyShowKeyGuide());
    EXPECT_EQ(logs.count("dropped: the game is paused"), 1) << logs.text();
    director().resume();
    frames(2);
    // Still only the "up:19" from the pause; a queue that merely waited would have added up to
    // 2000 calls here.
    EXPECT_EQ(battle->calls.size(), 1u) << "a dropped request ran after the pause";
    HostBridge::post(HostEvent::TouchPlane);
    frames(1);
    EXPECT_EQ(battle->calls.back(), "plane");
}

TEST_F(HostBridgeTest, RequestsGoToTheNewestMainLayerOnceItRuns)
{
    RecordingBattleLayer* first = runningBattle();
    // The next scene is constructed (and becomes current) before it is on screen.
    auto* next = new RecordingBattleLayer();
    next->init();
    // Construction alone makes a layer the current one, before it belongs to any scene.
    EXPECT_EQ(TamoMainLayer::currentMainLayer(), next);
    HostBridge::post(HostEvent::TouchPlane);
    // The request is bound for the newest layer, so the first battle gets nothing although it is
    // on screen, and the request waits until its target runs.
    frames(2);
    EXPECT_TRUE(first->calls.empty());
    EXPECT_TRUE(next->calls.empty()) << "ran before its scene was running";

    director().replaceScene(next->createScene());
    // Released only after createScene has put the layer into a scene; the other way round would
    // destroy it.
    next->release();
    frames(2);
    EXPECT_EQ(next->calls, std::vector<std::string>{"plane"});
}

TEST_F(HostBridgeTest, ACurrentLayerThatGoesAwayTakesTheRequestsWithIt)
{
    auto* layer = new RecordingBattleLayer();
    EXPECT_TRUE(TamoMainLayer::hasCurrentMainLayer());
    // Posted while it exists, delivered after it is gone.
    HostBridge::post(HostEvent::ExitGame);
    // This drops the sole reference, so the layer is destroyed and the current main layer must
    // fall back to null instead of pointing at freed memory.
    layer->release();
    EXPECT_EQ(TamoMainLayer::currentMainLayer(), nullptr);
    EXPECT_FALSE(TamoMainLayer::hasCurrentMainLayer());
    // Started after the post, so the line found below comes from delivery and not from posting.
    engine::ScopedLogCapture log;
    frames(1);
    EXPECT_TRUE(log.contains("exitGame ignored: no scene"));
    EXPECT_FALSE(director().isEndRequested());
}

TEST_F(HostBridgeTest, AtMostOneKeyGuidePopupAndRemovingNoneIsHarmless)
{
    MenuLayer* menu = MenuLayer::createRunning();
    frames(1);
    // Counts the actual children by type, since the layer's stored popup pointer would not reveal
    // a second popup.
    auto guides = [menu] {
        int count = 0;
        for (engine::Node* child : menu->getChildren())
            if (dynamic_cast<GuidePopupLayer*>(child)) ++count;
        return count;
    };
    HostBridge::post(HostEvent::RemoveGuide);
    frames(1);
    EXPECT_EQ(guides(), 0);

    HostBridge::post(HostEvent::CreateGuide);
    frames(1);
    HostBridge::post(HostEvent::CreateGuide);
    frames(1);
    EXPECT_EQ(guides(), 1);
    ASSERT_NE(menu->getGuidePopupLayer(), nullptr);
    EXPECT_EQ(menu->getGuidePopupLayer()->getZOrder(), menu->getZOrder() + GuidePopupLayer::Z_ABOVE_MAIN_LAYER);

    HostBridge::post(HostEvent::RemoveGuide);
    frames(1);
    EXPECT_EQ(guides(), 0);
    // The stored pointer has to be cleared along with the child, or later code would follow it to
    // a removed popup.
    EXPECT_EQ(menu->getGuidePopupLayer(), nullptr);
}

TEST_F(HostBridgeTest, RequestsFromManyThreadsAllArriveOnTheGameThread)
{
    RecordingBattleLayer* battle = runningBattle();
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    std::atomic<int> finished{0};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([t, &finished] {
            // Each thread posts its own code, 19 to 26 for the eight threads.
            for (int i = 0; i < kPerThread; ++i) HostBridge::post(HostEvent::TouchKeyCode, 19 + t);
            ++finished;
        });
    }
    while (finished.load() < kThreads) frames(1);
    // Frames kept running while the hosts were posting, so posting and delivery overlapped. Each
    // thread raises the counter only after its last post, so everything is queued by now.
    for (std::thread& host : hosts) host.join();
    // Delivers whatever was posted after the last frame of the loop.
    frames(2);

    // 8 threads with 500 posts each give 4000 calls; none may be lost or doubled.
    ASSERT_EQ(battle->calls.size(), static_cast<std::size_t>(kThreads * kPerThread));
    for (const std::thread::id& thread : battle->threads) ASSERT_EQ(thread, std::this_thread::get_id());
    for (const std::string& call : battle->calls) {
        // Skips the five characters of "down:", so "down:19" gives 19. Only the range is checked,
        // because a later post may replace the code of an earlier one, which makes counts per
        // thread unpredictable.
        const int code = std::stoi(call.substr(5));
        ASSERT_TRUE(code >= 19 && code < 19 + kThreads) << call;
    }
}

}  // namespace
