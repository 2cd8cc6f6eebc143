/*
 * Runs the network poll for the layer on screen, from the end of the enter transition until exit,
 * and keeps track of two special children, the blocking and the connecting popup. Both are plain
 * pointers, so the removal overrides clear them, and the show and hide methods rely on that.
 */
#include "mi/MIMainLayer.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "mi/MI.h"
#include "mi/MIConnectingLayer.h"
#include "mi/MIPopupLayer.h"
#include "mi/network/MISocket.h"

bool MIMainLayer::init()
{
    MI::s_zOrder = 0;
    if (!MILayer::init()) return false;
    setZOrder(0);
    setKeypadEnabled(true);
    return true;
}

void MIMainLayer::onEnterTransitionDidFinish()
{
    MILayer::onEnterTransitionDidFinish();
    schedule(&MIMainLayer::handleNetwork, NETWORK_FRAME);
}

void MIMainLayer::onExit()
{
    MILayer::onExit();
    unschedule(&MIMainLayer::handleNetwork);
}

void MIMainLayer::removeChild(engine::Node* child, bool cleanup)
{
    // Cleared before the base call, which may destroy the child and leave the pointer dangling.
    if (child && child == static_cast<engine::Node*>(blockingLayer_)) blockingLayer_ = nullptr;
    if (child && child == static_cast<engine::Node*>(connectingLayer_)) connectingLayer_ = nullptr;
    MILayer::removeChild(child, cleanup);
}

void MIMainLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    blockingLayer_ = nullptr;
    connectingLayer_ = nullptr;
    MILayer::removeAllChildrenWithCleanup(cleanup);
}

void MIMainLayer::showBlockingLayer()
{
    // Removing the old popup first keeps repeated calls from stacking blockers. It also resets the
    // pointer, so a failed create leaves the layer unblocked.
    if (blockingLayer_) removeChild(blockingLayer_, true);
    MIPopupLayer* blocking = MIPopupLayer::create(this);
    if (!blocking) return;
    addChild(blocking);
    blockingLayer_ = blocking;
}

void MIMainLayer::hideBlockingLayer()
{
    if (blockingLayer_) removeChild(blockingLayer_, true);
}

engine::Menu* MIMainLayer::createMenu(std::initializer_list<engine::MenuItem*> items)
{
    engine::Menu* menu = engine::Menu::create();
    for (engine::MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    menu->setPosition(0.f, 0.f);
    // With the current z-order at 0 the menu lands at 99.
    addChild(menu, MI::currentZOrder() + 99);
    return menu;
}

engine::Scene* MIMainLayer::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(this);
    return scene;
}

void MIMainLayer::handleNetwork(float)
{
    MISocket::handleNetwork(this);
}

void MIMainLayer::showConnectingLayer(MIProtocol* protocol, int ticks)
{
    // The popup registers itself through setConnectingLayer during its init, so nothing is stored
    // here.
    if (MI* mi = MI::sharedMI()) mi->showConnectingLayer(this, protocol, ticks);
}

void MIMainLayer::removeConnectingLayer()
{
    if (connectingLayer_) removeChild(connectingLayer_, true);
}
