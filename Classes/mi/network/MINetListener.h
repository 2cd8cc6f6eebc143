#pragma once

class MIProtocol;

// What the network poll needs from the screen it runs for (a main layer). Every call comes on
// the game thread. The hook names and results match the layer's own network hooks, so a main
// layer implements this by forwarding to them.
class MINetListener {
public:
    virtual ~MINetListener() = default;

    virtual int onReceiveNetResponse(MIProtocol* protocol) = 0;
    virtual int onReceiveNetNotify(MIProtocol* protocol) = 0;
    virtual int onNetStatusChanged(int event, MIProtocol* protocol) = 0;

    // Shows the "waiting for the server" popup for `protocol` (none while connecting) with a
    // limit of `ticks` poll intervals; ignored when one is already shown.
    virtual void showConnectingLayer(MIProtocol* protocol, int ticks) = 0;
    // Removes the connecting popup, if one is shown, and forgets it.
    virtual void removeConnectingLayer() = 0;
    // Responses reach onReceiveNetResponse only while the listener's screen is running.
    virtual bool isNetListenerRunning() const = 0;
};
