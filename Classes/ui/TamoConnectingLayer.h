#pragma once

#include "mi/MIConnectingLayer.h"

// The game's "waiting for the server" popup: a dark band across the screen with a spinner.
// "loading_status.png" must already be loaded; the popup declares nothing of its own.
class TamoConnectingLayer : public MIConnectingLayer {
public:
    TamoConnectingLayer() = default;

    using MIConnectingLayer::init;
    bool init(int ticks, MIMainLayer* owner) override;
    void onNetworkTick(int tick) override;
    // A request without a protocol never times out.
    void setProtocol(MIProtocol* protocol) override;
};
