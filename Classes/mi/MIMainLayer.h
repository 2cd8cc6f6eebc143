#pragma once

#include <initializer_list>

#include "mi/MILayer.h"
#include "mi/network/MINetListener.h"

namespace engine {
class Menu;
class MenuItem;
class Scene;
}  // namespace engine

class MIConnectingLayer;
class MIPopupLayer;

// The one full-screen layer of a scene. Its initialisation resets the popup z-order counter;
// while it is on screen it polls the network client every NETWORK_FRAME seconds.
class MIMainLayer : public MILayer, public MINetListener {
public:
    static constexpr float NETWORK_FRAME = 0.3f;

    MIMainLayer() = default;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Forgets the blocking or connecting layer when it is removed.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Children of this layer, remembered without an extra reference.
    virtual MIPopupLayer* getBlockingLayer() const { return blockingLayer_; }
    virtual void setBlockingLayer(MIPopupLayer* layer) { blockingLayer_ = layer; }
    virtual MIConnectingLayer* getConnectingLayer() const { return connectingLayer_; }
    virtual void setConnectingLayer(MIConnectingLayer* layer) { connectingLayer_ = layer; }

    // A plain popup that swallows every touch until hideBlockingLayer.
    void showBlockingLayer();
    void hideBlockingLayer();
    bool isBlocking() const { return blockingLayer_ != nullptr; }

    // A menu of the items at (0, 0), added just below the next popup (counter + 99).
    engine::Menu* createMenu(std::initializer_list<engine::MenuItem*> items);
    // A new scene holding this layer.
    engine::Scene* createScene();
    // The network poll (MISocket::handleNetwork for this layer).
    void handleNetwork(float dt);

    // The network poll's view of this layer.
    int onReceiveNetResponse(MIProtocol* protocol) override { return MILayer::onReceiveNetResponse(protocol); }
    int onReceiveNetNotify(MIProtocol* protocol) override { return MILayer::onReceiveNetNotify(protocol); }
    int onNetStatusChanged(int event, MIProtocol* protocol) override
    {
        return MILayer::onNetStatusChanged(event, protocol);
    }
    void showConnectingLayer(MIProtocol* protocol, int ticks) override;
    void removeConnectingLayer() override;
    bool isNetListenerRunning() const override { return isRunning(); }

private:
    MIPopupLayer* blockingLayer_ = nullptr;
    MIConnectingLayer* connectingLayer_ = nullptr;
};
