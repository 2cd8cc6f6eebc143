/*
 * Drains the shared client's event queue on the game thread, passing arrived protocols to the
 * listener's response or notification call and other events to its status call. If the last-alive
 * time is then a minute old, it queues a keep-alive and counts it as unanswered until a protocol
 * or connected event resets the count.
 */
#include "engine/base/Log.h"
#include "mi/network/MISocket.h"

void MISocket::handleNetwork(MINetListener* listener)
{
    if (!listener) return;
    // Held for the whole poll: decoding a response drops the shared client.
    engine::RefPtr<MISocket> client(sharedSocket());
    if (!client) return;

    while (engine::RefPtr<MISocketEvent> event = client->takeEvent()) {
        const int kind = event->getType();
        MIProtocol* protocol = event->getProtocol();
        if (kind == MISocketEvent::KIND_PROTOCOL) {
            if (protocol) {
                protocol->decode();
                if (protocol->getType() == MIProtocol::TYPE_RESPONSE) {
                    listener->removeConnectingLayer();
                    // A response marked as timed out is still decoded and still counts as a sign
                    // of life, but the listener does not receive it.
                    if (listener->isNetListenerRunning() && !protocol->getIsTimeout()) {
                        listener->onReceiveNetResponse(protocol);
                    }
                } else {
                    listener->onReceiveNetNotify(protocol);
                }
            }
            client->setLastAliveTime(now());
            client->setTimeoutTimes(0);
        } else {
            if (kind == MISocketEvent::KIND_CONNECTED) {
                client->setLastAliveTime(now());
                client->setTimeoutTimes(0);
            } else {
                listener->removeConnectingLayer();
            }
            listener->onNetStatusChanged(kind, protocol);
        }
    }

    const std::int64_t lastAlive = client->getLastAliveTime();
    // timeout() is asked last because it posts a network error when it returns true.
    if (lastAlive != 0 && now() - lastAlive >= KEEP_ALIVE_INTERVAL_MS && !client->timeout()) {
        client->send(engine::makeRef<MIProtocolKeepAlive>(), listener, false);
        client->setLastAliveTime(now());
        client->setTimeoutTimes(client->getTimeoutTimes() + 1);
    }
}
