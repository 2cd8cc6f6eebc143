/*
 * Filters outgoing messages by channel: each function compares the current channel id, and either
 * returns false without sending or hands a fixed text to the bridge.
 */
#include "platform/HostMessages.h"

#include "platform/HostBridge.h"
#include "platform/HostChannel.h"

namespace {

bool sendOnPointerChannels(const char* text)
{
    if (!HostChannel::drawsPointer(HostChannel::current())) return false;
    HostBridge::sendMessage(text);
    return true;
}

}  // namespace

bool HostMessages::showArrow()
{
    return sendOnPointerChannels("show_arrow");
}

bool HostMessages::hideArrow()
{
    return sendOnPointerChannels("hide_arrow");
}

bool HostMessages::keyGuideShowed()
{
    return sendOnPointerChannels("key_guide_showed");
}

bool HostMessages::exitGame()
{
    // Channel 9 draws the pointer but fails this test, so its caller gets false.
    if (!HostChannel::exitsThroughHost(HostChannel::current())) return false;
    HostBridge::sendMessage("exit_game");
    return true;
}
