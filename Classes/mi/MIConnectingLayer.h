#pragma once

#include "engine/base/RefPtr.h"
#include "mi/MIPopupLayer.h"
#include "mi/network/MIProtocol.h"

class MIMainLayer;

// The popup shown while a request waits for its response. It counts network frames; past its
// limit the request is reported as timed out, and the owner's network poll removes the popup
// when it handles that event.
class MIConnectingLayer : public MIPopupLayer {
public:
    MIConnectingLayer() = default;

    using MIPopupLayer::init;
    // Popup initialisation, registration with `owner`, and the tick every network frame.
    virtual bool init(int ticks, MIMainLayer* owner);
    // Each tick within the limit (or every tick without a timeout).
    virtual void onNetworkTick(int tick);
    virtual MIProtocol* getProtocol() const { return protocol_.get(); }
    virtual void setProtocol(MIProtocol* protocol) { protocol_.reset(protocol); }

    void networkTick(float dt);

    int getTickLimit() const { return tickLimit_; }
    int getTicksElapsed() const { return ticksElapsed_; }
    bool getNoTimeout() const { return noTimeout_; }
    void setNoTimeout(bool noTimeout) { noTimeout_ = noTimeout; }

private:
    engine::RefPtr<MIProtocol> protocol_;
    int tickLimit_ = 0;
    int ticksElapsed_ = 0;
    bool noTimeout_ = false;
    bool timeoutReported_ = false;
};
