// The connecting popup and the main layer's network poll.
#include "FrameworkFixture.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocket.h"

using namespace mi_test;

namespace {

constexpr int kFramesPerTick = 18;  // 0.3 s at 60 frames a second

// Each test starts with a main layer already shown, as the popup is attached to it and its poll
// delivers the network events.
class ConnectingTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        scene = new TestMainLayer("scene", &log);
        switchTo(scene);
    }

    TestMainLayer* scene = nullptr;
};

}  // namespace

TEST_F(ConnectingTest, TicksUntilTheLimitThenTimesOutAndThePollRemovesIt)
{
    auto request = engine::makeRef<MIProtocolResponse>();
    // The last argument is the limit in ticks: with 2, the popup ticks twice and then marks the
    // request as timed out.
    MI::sharedMI()->showConnectingLayer(scene, request.get(), 2);
    MIConnectingLayer* popup = scene->getConnectingLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getProtocol(), request.get());
    EXPECT_EQ(popup->getZOrder(), 100);

    // A second request while one is shown is ignored.
    MI::sharedMI()->showConnectingLayer(scene, nullptr, 5);
    EXPECT_EQ(scene->getConnectingLayer(), popup);

    ASSERT_TRUE(runUntil([&] { return request->getIsTimeout(); }, 10 * kFramesPerTick));
    EXPECT_EQ(log.ticks, (std::vector<int>{1, 2}));
    EXPECT_EQ(MISocket::sharedSocket()->getTimeoutTimes(), 1);
    // The popup outlives the timeout until the scene's next poll handles the event, so up to two
    // poll periods, 36 frames, are allowed.
    ASSERT_TRUE(runUntil([&] { return scene->getConnectingLayer() == nullptr; }, 2 * kFramesPerTick));
    EXPECT_TRUE(log.has("scene.net4"));
    EXPECT_EQ(MI::currentZOrder(), 0);
    // One timeout per request, however long the popup lingered.
    EXPECT_EQ(MISocket::sharedSocket()->getTimeoutTimes(), 1);
}

TEST_F(ConnectingTest, WithTheNoTimeoutFlagItTicksOn)
{
    MI::sharedMI()->showConnectingLayer(scene, nullptr, 1);
    MIConnectingLayer* popup = scene->getConnectingLayer();
    ASSERT_NE(popup, nullptr);
    popup->setNoTimeout(true);
    // 74 frames hold four ticks, the fourth due around frame 72 and a fifth not before 90. The
    // limit of 1 is long past by then, yet the popup stays.
    frames(4 * kFramesPerTick + 2);
    EXPECT_EQ(log.ticks, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(scene->getConnectingLayer(), popup);
}

TEST_F(ConnectingTest, TheSceneDrainsNetworkEventsEveryNetworkFrame)
{
    MISocket::sharedSocket()->postNetworkErrorEvent(MISocketEvent::KIND_CONNECTED, nullptr);
    engine::ScopedLogCapture capture;
    // 16 frames fall short of the 18-frame poll period and the next 4 carry the count to 20, so
    // the event must arrive between the two checks.
    frames(kFramesPerTick - 2);
    EXPECT_FALSE(log.has("scene.net3"));
    frames(4);
    EXPECT_TRUE(log.has("scene.net3"));
    EXPECT_TRUE(capture.contains("net event:3"));
    EXPECT_EQ(MISocket::sharedSocket()->getEventCount(), 0u);
}

TEST_F(ConnectingTest, AnErrorEventRemovesTheConnectingPopup)
{
    // A limit of 10 ticks would take about 180 frames, but the wait below ends after 36, so a
    // timeout cannot be what removes the popup.
    MI::sharedMI()->showConnectingLayer(scene, nullptr, 10);
    ASSERT_NE(scene->getConnectingLayer(), nullptr);
    MISocket::sharedSocket()->postNetworkErrorEvent(MISocketEvent::KIND_NETWORK_ERROR, nullptr);
    ASSERT_TRUE(runUntil([&] { return scene->getConnectingLayer() == nullptr; }, 2 * kFramesPerTick));
    EXPECT_TRUE(log.has("scene.net1"));
}
