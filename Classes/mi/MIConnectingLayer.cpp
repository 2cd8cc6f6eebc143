#include "mi/MIConnectingLayer.h"

#include "engine/base/Log.h"
#include "mi/MIMainLayer.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocket.h"

bool MIConnectingLayer::init(int ticks, MIMainLayer* owner)
{
    if (!initAsSubLayer(nullptr)) return false;
    if (owner) owner->setConnectingLayer(this);
    tickLimit_ = ticks;
    schedule(&MIConnectingLayer::networkTick, MIMainLayer::NETWORK_FRAME);
    return true;
}

void MIConnectingLayer::onNetworkTick(int) {}

void MIConnectingLayer::networkTick(float)
{
    ++ticksElapsed_;
    if (ticksElapsed_ <= tickLimit_ || noTimeout_) {
        onNetworkTick(ticksElapsed_);
        return;
    }
    // Reported once: the popup stays until the poll has handled the event.
    if (timeoutReported_) return;
    timeoutReported_ = true;
    if (MISocket* client = MISocket::sharedSocket()) {
        client->reportRequestTimeout(protocol_.get());
        return;
    }
    // Without a client no event will come to close the popup, and it swallows every touch.
    if (protocol_) protocol_->setIsTimeout(true);
    engine::log("connecting popup timed out with no network client");
    if (auto* owner = dynamic_cast<MIMainLayer*>(getParent())) {
        owner->removeConnectingLayer();
    } else {
        removeFromParentAndCleanup(true);
    }
}
