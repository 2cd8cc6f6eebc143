/*
 * Sends the game's messages to a recording host and checks which login channels let them through.
 * The channel is read from the Profile, so each test sets it there first and then compares the
 * host's list or the returned flags. The remaining cases take away the host or the profile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Profile.h"
#include "platform/HostBridge.h"
#include "platform/HostMessages.h"
#include "platform/ShellTestSupport.h"

namespace {

class HostMessagesTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Profile::initStatic();
        HostBridge::setServices(&host_);
    }
    void TearDown() override
    {
        // The base class detaches the host, which must happen before host_ is destroyed with the
        // fixture.
        ShellTest::TearDown();
        Profile::finalizeStatic();
    }
    // Every message the game can send, in one go.
    std::vector<std::string> sendAll(int channel)
    {
        Profile::sharedProfile()->setLoginType(channel);
        host_.messages.clear();
        HostMessages::showArrow();
        HostMessages::hideArrow();
        HostMessages::keyGuideShowed();
        HostMessages::exitGame();
        return host_.messages;
    }

    shelltest::RecordingHost host_;
};

TEST_F(HostMessagesTest, OnlyThePointerChannelsGetMessages)
{
    const std::vector<std::string> pointer{"show_arrow", "hide_arrow", "key_guide_showed"};
    EXPECT_EQ(sendAll(9), pointer);
    std::vector<std::string> exits = pointer;
    exits.push_back("exit_game");
    // Channel 10 adds only the exit message to the three that channel 9 gets.
    EXPECT_EQ(sendAll(10), exits);
    for (int channel : {7, 12, 0, 8, 11, -1}) EXPECT_TRUE(sendAll(channel).empty()) << "channel " << channel;
}

TEST_F(HostMessagesTest, ExitThroughTheHostOnlyOnChannelTen)
{
    Profile::sharedProfile()->setLoginType(9);
    EXPECT_FALSE(HostMessages::exitGame()) << "channel 9 asks the player instead";
    Profile::sharedProfile()->setLoginType(10);
    EXPECT_TRUE(HostMessages::exitGame());
    EXPECT_EQ(host_.messages, std::vector<std::string>{"exit_game"});
}

TEST_F(HostMessagesTest, WithoutAHostNothingIsSentAndNoChannelIsKnown)
{
    Profile::sharedProfile()->setLoginType(10);
    host_.channel = 9;
    HostBridge::setServices(nullptr);
    // True although nobody receives it: the result depends on the channel, not on delivery.
    EXPECT_TRUE(HostMessages::showArrow());
    EXPECT_TRUE(HostMessages::exitGame());
    // The recording host would answer 9, but it is detached, so there is no answer at all.
    EXPECT_EQ(HostBridge::askLoginType(), std::nullopt);
    // A host that comes later gets none of what was sent before it, only what follows.
    HostBridge::setServices(&host_);
    EXPECT_EQ(HostBridge::askLoginType(), 9);
    EXPECT_TRUE(HostMessages::hideArrow());
    EXPECT_EQ(host_.messages, std::vector<std::string>{"hide_arrow"});
}

TEST_F(HostMessagesTest, WithoutAProfileTheDefaultChannelSendsNothing)
{
    // TearDown finalises the profile again, so finalizeStatic has to bear a second call.
    Profile::finalizeStatic();
    EXPECT_FALSE(HostMessages::showArrow());
    EXPECT_FALSE(HostMessages::exitGame());
    EXPECT_TRUE(host_.messages.empty());
}

}  // namespace
